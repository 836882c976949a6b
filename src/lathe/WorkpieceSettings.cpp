#include "lathe/WorkpieceSettings.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/render/AssetDatabase.h"
#include "engine/storage/JsonReader.h"

namespace spindle {

WorkpieceSettings WorkpieceSettings::Load(const std::string& file) {
    const nlohmann::json j = engine::JsonReader::ReadAsset(file);
    WorkpieceSettings s;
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
