#include "play/MarkerTable.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/render/AssetDatabase.h"
#include "engine/storage/JsonReader.h"

namespace spindle {

const MarkerInfo* MarkerTable::GetMarkerInfo(int idx) const {
    if (idx < 0 || idx >= Count()) return nullptr;
    return markerInfos[static_cast<size_t>(idx)].get();
}

const MarkerInfo* MarkerTable::FindMarkerWithName(const std::string& name) const {
    for (const auto& m : markerInfos)
        if (m->name == name) return m.get();
    return nullptr;
}

MarkerTable MarkerTable::Load(const std::string& file) {
    const nlohmann::json doc = engine::JsonReader::ReadAsset(file);
    MarkerTable table;
    for (const auto& j : doc.at("markers")) {
        auto info = std::make_shared<MarkerInfo>();
        info->name = j.at("name").get<std::string>();
        info->makerName = j.value("makerName", info->name);
        info->markerSize = j.at("markerSize").get<int>();
        if (info->markerSize <= 0) throw std::runtime_error("marker " + info->name + " has no size");
        info->isFree = j.value("isFree", false);
        info->image = j.at("image").get<std::string>();
        info->tintImage = j.value("tint", std::string());
        info->markerTemplate = MarkerInfo::MakeTemplate(info->name, info->image, info->tintImage);
        table.markerInfos.push_back(std::move(info));
    }
    return table;
}

const MarkerTable& MarkerTable::Default() {
    // A failed Load leaves the static uninitialised, so the exception reaches the caller and the
    // next call tries again.
    static const MarkerTable table = Load(engine::AssetDatabase::PathOf("data/markers.json"));
    return table;
}

}  // namespace spindle
