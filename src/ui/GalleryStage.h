#pragma once
// Puts a talking customer and a shower of sparkles on the UiGallery's stage.
namespace spindle {

struct GalleryStage {
    // Registers the extras with UiGallery (call once at start-up).
    static void AddToUiGallery();
};

}  // namespace spindle
