#pragma once
// One row of the leaderboard: position (the first three on their own
// ribbons), medal and name; the player's own row glows and shows the name
// chosen on this device.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shop/ItemLeaderboardData.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace spindle {

class ItemLeaderboard : public engine::Component {
public:
    // Scene-set.
    engine::Ref<engine::Text> nameTxt, ordinalNumberTxt;
    engine::Ref<engine::Image> ordinalNumberImg, bgImg, medalImg;
    engine::Ref<engine::GameObject> effect1, effect2, effect3;  // the player's highlight
    std::shared_ptr<engine::Sprite> ordinalNumberSpriteRank1, ordinalNumberSpriteRank2, ordinalNumberSpriteRank3,
        ordinalNumberSpriteNormal;
    std::shared_ptr<engine::Sprite> bgSpriteRank1, bgSpriteRank2, bgSpriteRank3, bgSpriteNormal;
    // The rank medals, by rank index (the home screen's rank sprites).
    std::vector<std::shared_ptr<engine::Sprite>> rankSprites;

    ItemLeaderboardData itemLeaderboardData;

    void SetUpData(const ItemLeaderboardData& data);
    void UpdateNameTxt(const std::string& name);
    // "NA" for no position, else the number.
    void UpdateRankTxt(int rank);
    // The text a rank shows.
    static std::string RankText(int rank);
};

}  // namespace spindle
