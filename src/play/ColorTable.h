#pragma once
// The catalogue of colour choices, in the order the tool panel shows them.
#include <memory>
#include <string>
#include <vector>

#include "play/ColorInfo.h"

namespace spindle {

class ColorTable {
public:
    // Element `idx`; nullptr when out of range.
    const ColorInfo* GetColorInfo(int idx) const;
    int Count() const { return static_cast<int>(colorInfoList.size()); }
    // The first colour named `name`, or nullptr.
    const ColorInfo* FindColorWithName(const std::string& name) const;

    // Reads a colour file ({"colors": [{"name", "start", "end", "isFree"}]},
    // colours as "#RRGGBB" or "#RRGGBBAA"); throws std::runtime_error when the
    // file cannot be read or an entry is malformed.
    static ColorTable Load(const std::string& file);
    // The game's colours from the asset folder, loaded on first use.
    static const ColorTable& Default();

private:
    std::vector<std::shared_ptr<const ColorInfo>> colorInfoList;
};

}  // namespace spindle
