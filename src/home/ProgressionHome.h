#pragma once
// Puts the progression panels into the home scene: the collection shelves,
// the calendar, the tips jar, the rank-up announcement and the rank rewards.
namespace spindle {

struct ProgressionHome {
    // Registers the home extension; call once at start-up.
    static void Register();
};

}  // namespace spindle
