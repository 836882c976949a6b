#pragma once
// The blank of the play scene (assets/data/workpiece.json): its length along
// the axis, its radius and the segments around it. The patterns and the
// camera are sized to it.
#include <string>

namespace spindle {

struct WorkpieceSettings {
    float width = 1.0f;
    float height = 1.0f;
    int circumferenceSegmentCount = 50;

    static WorkpieceSettings Load(const std::string& file);
    // From the asset folder, loaded on first use.
    static const WorkpieceSettings& Default();
};

}  // namespace spindle
