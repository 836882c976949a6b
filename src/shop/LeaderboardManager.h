#pragma once
// Reports the player's rank (the score of the rank leaderboard) once the
// games-service sign-in has succeeded: the answer to the sign-in comes some
// frames after start-up, so it waits for it rather than reporting signed out.
// Lifecycle: Awake (Singleton), Update (reports once, when signed in).
#include "ui/Singleton.h"

namespace spindle {

class LeaderboardManager : public Singleton<LeaderboardManager> {
public:
    // Whether the rank has been sent this run.
    bool Reported() const { return reported_; }
    // Sends the current rank index; the answer is not needed.
    static void ReportRank();

    void Update() override;

private:
    bool reported_ = false;
};

}  // namespace spindle
