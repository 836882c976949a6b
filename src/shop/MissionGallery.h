#pragma once
// Showcase scenes of the mission panel and the leaderboard on the workshop
// backdrop, with the home's coin counter and its mission and leaderboard
// buttons (`spindle --scene MissionGallery`, frames at 60 per second):
//   MissionGallery: the panel with claimable rows and the badge (frame ~90),
//     claim all pressed at frame 150, coins landed and badge gone by ~260.
//   LeaderboardGallery: the board with the player's row (frame ~200).
//   UsernameGallery: the name editor over the board (frame ~120).
// A data folder without a balance first gets a little progress so that rows
// are claimable and the player has a rank.
#include <string>

namespace engine {
class Transform;
}

namespace spindle {

class MissionGallery {
public:
    static constexpr const char* kSceneName = "MissionGallery";
    static constexpr const char* kLeaderboardScene = "LeaderboardGallery";
    static constexpr const char* kUsernameScene = "UsernameGallery";
    // Registers the three scenes.
    static void Register();

    // The home screen's mission button with its badge and wiggle, centred at
    // `pos` (reference pixels from the bottom centre) under `parent`.
    static engine::Transform* BuildMissionButton(engine::Transform* parent, float x, float y);
};

}  // namespace spindle
