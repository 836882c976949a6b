#pragma once
// The bot's errands at home for the missions and the leaderboard: it opens
// the mission panel when a reward waits, claims all of the daily tab and one
// achievement, and now and then looks at the leaderboard. What it claims goes
// to stderr ("bot: missions: claim all ...").
namespace spindle::bot {

struct MissionErrands {
    // Adds the errands to HomeErrands (idempotent).
    static void Register();
};

}  // namespace spindle::bot
