#pragma once
// One marker of the painting stage: the pen object it puts in the player's
// hand, its brush size in screen pixels, and whether it is usable without
// unlocking. Loaded from assets/data/markers.json and shared read-only.
//
// A marker object holds its nib up: the object's origin is where the finger
// is, the nib's tip MARKER_TIP_HEIGHT world units above it, and the pen runs
// down from the tip past the finger. Its child "Tint" shows the paint colour
// on the nib, the band and the cap (TintMarker).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/math/Math.h"

namespace spindle {

struct MarkerInfo {
    // Height of the nib's tip above a marker object's origin, in world units.
    static constexpr float MARKER_TIP_HEIGHT = 2.15f;
    // Length of a pen in world units.
    static constexpr float MARKER_LENGTH = 2.5f;

    std::string name;       // the asset's name, e.g. "marker_2"
    std::string makerName;  // shown to the player
    engine::Prefab markerTemplate;
    int markerSize = 50;  // brush size in screen pixels
    bool isFree = false;
    std::string image;      // the pen picture (also the marker button's picture)
    std::string tintImage;  // white where the paint colour shows on the pen

    // A template that builds the pen from its two pictures.
    static engine::Prefab MakeTemplate(const std::string& name, const std::string& image, const std::string& tintImage);
    // Shows `color` on the marker's nib, band and cap.
    static void TintMarker(engine::GameObject* marker, const engine::Color& color);
};

}  // namespace spindle
