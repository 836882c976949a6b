#pragma once
// The "ShopGallery" scene: the workshop with its decorations and the shop's
// screens over it, taking turns (60 frames a second; each step 2 seconds,
// frame ranges of step k are 120k .. 120k + 119):
//   0 the workshop as stored, 1-4 the table, curtain, flower-pot and toy tabs,
//   5 the bundles' tab, 6 a purchase confirmation, 7 the coin flight and the
//   workshop with the bought table (shop closed), 8 the hilt shop, 9 the
//   hilt shop after buying a skin, 10 the not-enough-coins panel,
//   11 the advert-unlock offer.
// The data folder is used as it is: run it on a fresh --data-dir.
namespace spindle {

class ShopGallery {
public:
    static constexpr const char* kSceneName = "ShopGallery";
    static constexpr float STEP_SECONDS = 2.0f;
    // The scene builder (registered under kSceneName).
    static void Build();
};

}  // namespace spindle
