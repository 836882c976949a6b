#include "shop/ItemLeaderboard.h"

#include <algorithm>
#include <climits>

#include "data/NumberText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/EditUsernamePanel.h"

namespace spindle {

void ItemLeaderboard::SetUpData(const ItemLeaderboardData& data) {
    itemLeaderboardData = data;
    for (const auto& fx : {effect1, effect2, effect3})
        if (fx) fx->SetActive(data.IsPlayer);
    UpdateNameTxt(data.IsPlayer ? EditUsernamePanel::StoredName() : data.Username);
    if (medalImg && !rankSprites.empty()) {
        const int last = static_cast<int>(rankSprites.size()) - 1;
        medalImg->SetSprite(rankSprites[static_cast<size_t>(std::clamp(data.MedalIndex, 0, last))]);
    }
    UpdateRankTxt(data.Rank);
    const auto& bg = data.Rank == 1   ? bgSpriteRank1
                     : data.Rank == 2 ? bgSpriteRank2
                     : data.Rank == 3 ? bgSpriteRank3
                                      : bgSpriteNormal;
    const auto& ordinal = data.Rank == 1   ? ordinalNumberSpriteRank1
                          : data.Rank == 2 ? ordinalNumberSpriteRank2
                          : data.Rank == 3 ? ordinalNumberSpriteRank3
                                           : ordinalNumberSpriteNormal;
    if (bgImg && bg) bgImg->SetSprite(bg);
    if (ordinalNumberImg && ordinal) ordinalNumberImg->SetSprite(ordinal);
}

void ItemLeaderboard::UpdateNameTxt(const std::string& name) {
    if (nameTxt) nameTxt->SetText(name);
}

std::string ItemLeaderboard::RankText(int rank) {
    return rank <= 0 || rank == INT_MAX ? "NA" : NumberText::FormatInt(rank);
}

void ItemLeaderboard::UpdateRankTxt(int rank) {
    if (ordinalNumberTxt) ordinalNumberTxt->SetText(RankText(rank));
}

}  // namespace spindle
