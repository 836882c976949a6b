#pragma once
// The "ProgressionGallery" scene: the tips jar, the calendar and the rank
// panels over the workshop, taking turns (frames at 60 per second):
//   jar at 990 coins (~60), jar full (~200), jar paid out (~420), calendar on
//   day 3 (~560), rank rewards list (~740), rank-up (~900).
// It sets the stored values it shows: run it with a scratch --data-dir.
namespace spindle {

class ProgressionGallery {
public:
    static constexpr const char* kSceneName = "ProgressionGallery";
    static void Build();
};

}  // namespace spindle
