#pragma once
// Things the player bot does at home between two levels (open the shop, claim
// a reward, look at the missions...), registered by the parts of the game
// that own those screens. They run in order once the return sequence is over
// and before the bot presses Play; each must leave the home as it found it
// (its panels closed, the navigation up).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace spindle::bot {

class PlayerBot;

struct HomeErrands {
    // `levelIndex` is the 0-based number of the level about to be ordered, or
    // -1 on the visit home after the last level: then only look (screenshots),
    // change nothing (no purchase, sale or claim), as no level reports it.
    using Errand = std::function<engine::Routine(PlayerBot& bot, int levelIndex)>;
    // Adds (or, under the same name, replaces) an errand.
    static void Add(const std::string& name, Errand errand);
    static const std::vector<std::pair<std::string, Errand>>& All();
};

}  // namespace spindle::bot
