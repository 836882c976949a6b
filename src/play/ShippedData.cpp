#include "play/ShippedData.h"

#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/render/AssetDatabase.h"
#include "lathe/BackupPattern.h"
#include "lathe/ChiselTable.h"
#include "lathe/WorkpieceSettings.h"
#include "play/ColorTable.h"
#include "play/MarkerTable.h"

namespace spindle {

std::optional<std::string> ShippedData::Check() {
    const std::pair<const char*, std::function<void()>> assets[] = {
        {"data/patterns.json", [] { BackupPattern::Default(); }},
        {"data/colors.json", [] { ColorTable::Default(); }},
        {"data/markers.json", [] { MarkerTable::Default(); }},
        {"data/workpiece.json", [] { WorkpieceSettings::Default(); }},
        {"data/chisel_table.json",
         [] {
             if (ChiselTable::Default().chiselInfos.empty()) throw std::runtime_error("no chisels");
         }},
    };
    for (const auto& [file, load] : assets) {
        try {
            load();
        } catch (const std::exception& e) {
            // The readers name the file themselves; the type errors of the
            // JSON library do not.
            const std::string what = e.what();
            if (what.find(".json") != std::string::npos) return what;
            return engine::AssetDatabase::PathOf(file) + ": " + what;
        }
    }
    return std::nullopt;
}

}  // namespace spindle
