#include "play/ColorTable.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/render/AssetDatabase.h"
#include "engine/storage/JsonReader.h"

namespace spindle {

namespace {

engine::Color ReadColor(const nlohmann::json& j, const char* key) {
    // A missing key means white; a key that is present but does not parse as a colour is an error.
    if (!j.contains(key)) return engine::Color::White();
    engine::Color c;
    if (!engine::Color::TryParseHtml(j.at(key).get<std::string>(), c))
        throw std::runtime_error(std::string("bad colour in ") + key + ": " + j.at(key).dump());
    return c;
}

}  // namespace

const ColorInfo* ColorTable::GetColorInfo(int idx) const {
    if (idx < 0 || idx >= Count()) return nullptr;
    return colorInfoList[static_cast<size_t>(idx)].get();
}

const ColorInfo* ColorTable::FindColorWithName(const std::string& name) const {
    for (const auto& c : colorInfoList)
        if (c->name == name) return c.get();
    return nullptr;
}

ColorTable ColorTable::Load(const std::string& file) {
    const nlohmann::json doc = engine::JsonReader::ReadAsset(file);
    ColorTable table;
    for (const auto& j : doc.at("colors")) {
        auto info = std::make_shared<ColorInfo>();
        info->name = j.at("name").get<std::string>();
        info->startColor = ReadColor(j, "start");
        info->endColor = ReadColor(j, "end");
        info->isFree = j.value("isFree", false);
        info->texture = ColorInfo::MakeSwatch(info->startColor, info->endColor);
        info->texture->SetName(info->name);
        table.colorInfoList.push_back(std::move(info));
    }
    return table;
}

const ColorTable& ColorTable::Default() {
    // Loaded once; if loading throws, the next call tries again.
    static const ColorTable table = Load(engine::AssetDatabase::PathOf("data/colors.json"));
    return table;
}

}  // namespace spindle
