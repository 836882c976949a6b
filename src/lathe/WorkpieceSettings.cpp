/*
 * Reads the blank's size from a JSON file and keeps one shared copy.
 */
#include "lathe/WorkpieceSettings.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/render/AssetDatabase.h"

namespace spindle {

WorkpieceSettings WorkpieceSettings::Load(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot open " + file);
    const nlohmann::json j = nlohmann::json::parse(in);
    WorkpieceSettings s;
    // at() throws on a missing key, so the struct's defaults never stand in for one.
    s.width = j.at("width").get<float>();
    s.height = j.at("height").get<float>();
    s.circumferenceSegmentCount = j.at("circumferenceSegmentCount").get<int>();
    return s;
}

const WorkpieceSettings& WorkpieceSettings::Default() {
    // If Load throws, the next call tries again.
    static const WorkpieceSettings settings = Load(engine::AssetDatabase::PathOf("data/workpiece.json"));
    return settings;
}

}  // namespace spindle
