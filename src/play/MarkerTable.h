#pragma once
// The catalogue of markers, in the order the tool panel shows them.
#include <memory>
#include <string>
#include <vector>

#include "play/MarkerInfo.h"

namespace spindle {

class MarkerTable {
public:
    // Element `idx`; nullptr when out of range.
    const MarkerInfo* GetMarkerInfo(int idx) const;
    int Count() const { return static_cast<int>(markerInfos.size()); }
    // The first marker whose asset name is `name`, or nullptr.
    const MarkerInfo* FindMarkerWithName(const std::string& name) const;

    // Reads a marker file ({"markers": [{"name", "makerName", "markerSize",
    // "isFree", "image", "tint"}]}); throws std::runtime_error when the file
    // cannot be read or an entry is malformed.
    static MarkerTable Load(const std::string& file);
    // The game's markers from the asset folder, loaded on first use.
    static const MarkerTable& Default();

private:
    std::vector<std::shared_ptr<const MarkerInfo>> markerInfos;
};

}  // namespace spindle
