#pragma once
// Puts the mission panel, the mission button's badge and the leaderboard into
// the home scene, points the missions' "go" buttons at the orders and the
// shop, and lets the rank-up announcement hand over to the leaderboard.
namespace spindle {

struct MissionsAtHome {
    // Registers the home extension and the hooks (once, at start-up).
    static void Install();
};

}  // namespace spindle
