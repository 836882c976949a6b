#pragma once
// Loads every data asset the game ships with (patterns, colours, markers,
// chisels, the workpiece) once at start-up, so a damaged file stops the game
// there with a message naming it instead of failing mid-level.
#include <optional>
#include <string>

namespace spindle {

class ShippedData {
public:
    // Nothing when all load; otherwise the first failure, naming its file.
    static std::optional<std::string> Check();
};

}  // namespace spindle
