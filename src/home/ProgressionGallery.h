#pragma once
// The "ProgressionGallery" scene: the tips jar, the calendar and the rank
// panels over the workshop, taking turns (frames at 60 per second):
//   jar at 990 coins (~60), jar full (~200), paying out (~260), calendar on
//   day 3 (~560), rank rewards at 30 products (~720), rank-up (~880).
// It sets the stored values it shows: run it with a scratch --data-dir.
namespace spindle {

class ProgressionGallery {
public:
    static constexpr const char* kSceneName = "ProgressionGallery";
    static void Build();
    // "CollectionGallery": the collection over the pieces kept in the data
    // folder: the latest piece's shelf (~60), a piece's sell and export
    // buttons (~150), the export's toast (~200 to ~370), swiping (~380), the next shelf (~420).
    static constexpr const char* kCollectionSceneName = "CollectionGallery";
    static void BuildCollection();
};

}  // namespace spindle
