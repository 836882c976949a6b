// check_autoplay LINES --levels N [--good-percent P] [--min-good K] [--data-dir DIR]
//
// Checks the JSON lines of `spindle --autoplay N`: every level finished after
// being ordered at the home's order panel (an order it makes), the
// accuracy reached P % (default 80) on at least K levels (default 2), the
// coins moved exactly as the results screen's reward table says, and every
// kept piece reads back through the collection shelf's reader (a mesh with
// triangles and a texture with paint on it). Prints a summary; exits 1 with
// the problems on stderr.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/ModelExporter.h"
#include "data/ModelImporter.h"
#include "data/Utility.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/storage/Paths.h"

namespace {

using nlohmann::json;

// The results screen's reward for an offer at an accuracy (coins a claim pays once).
int Reward(int offer, float accuracy) {
    const int p = spindle::Utility::AccuracyPercent(accuracy);
    if (p <= 30) return 0;
    if (p >= 100) return offer;
    return static_cast<int>(std::nearbyint(static_cast<float>(offer) * accuracy));
}

int Paid(const std::string& action) {
    if (action == "claim") return 1;
    if (action == "claimx3") return 3;
    if (action == "keep" || action == "next") return 0;
    return -1;
}

// A kept slot as the shelf reads it; empty when it reads back whole.
std::string CheckKept(int slot) {
    const auto mesh = spindle::ModelImporter::GetMesh(spindle::ModelExporter::MeshRelativePath(slot),
                                                      spindle::ModelExporter::MESH_SECTION_SEPARATOR);
    if (!mesh || mesh->VertexCount() == 0 || mesh->Triangles().empty()) return "the mesh does not read";
    const auto texture = spindle::ModelImporter::GetTexture2D(spindle::ModelExporter::TextureRelativePath(slot));
    if (!texture) return "the texture does not read";
    size_t painted = 0;
    for (int y = 0; y < texture->Height(); ++y)
        for (int x = 0; x < texture->Width(); ++x)
            if (texture->GetPixel(x, y).a > 0.0f) ++painted;
    std::printf("kept slot %d: %zu vertices, %zu triangles, texture %dx%d with %zu painted texels\n", slot,
                mesh->VertexCount(), mesh->Triangles().size() / 3, texture->Width(), texture->Height(), painted);
    return painted > 0 ? "" : "the texture carries no paint";
}

}  // namespace

int main(int argc, char** argv) {
    std::string linesPath, dataDir;
    int levels = -1, goodPercent = 80, minGood = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--levels")
            levels = std::atoi(value().c_str());
        else if (a == "--good-percent")
            goodPercent = std::atoi(value().c_str());
        else if (a == "--min-good")
            minGood = std::atoi(value().c_str());
        else if (a == "--data-dir")
            dataDir = value();
        else
            linesPath = a;
    }
    if (linesPath.empty() || levels < 0) {
        std::fprintf(stderr,
                     "usage: check_autoplay LINES --levels N [--good-percent P] [--min-good K] [--data-dir DIR]\n");
        return 2;
    }
    if (!dataDir.empty()) engine::Paths::SetOverride(dataDir);

    std::vector<std::string> problems;
    std::vector<json> lines;
    std::ifstream in(linesPath);
    for (std::string raw; std::getline(in, raw);) {
        if (raw.empty() || raw[0] != '{') continue;
        try {
            lines.push_back(json::parse(raw));
        } catch (const std::exception& e) { problems.push_back(std::string("a line that is not JSON: ") + e.what()); }
    }
    if (static_cast<int>(lines.size()) != levels)
        problems.push_back("expected " + std::to_string(levels) + " level lines, got " + std::to_string(lines.size()));

    int good = 0;
    // A slot's last keep counts; one sold at home after it must be gone (a
    // later keep may take the place again).
    std::map<int, size_t> lastKeep;
    std::set<int> soldAfterLastKeep;
    for (size_t i = 0; i < lines.size(); ++i) {
        for (const auto& slot : lines[i].value("sold_slots", json::array())) soldAfterLastKeep.insert(slot.get<int>());
        if (lines[i].value("action", "") == "keep") {
            const int slot = lines[i].value("kept_slot", -1);
            lastKeep[slot] = i;
            soldAfterLastKeep.erase(slot);
        }
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const json& lv = lines[i];
        const std::string name = "level " + std::to_string(lv.value("level", static_cast<int>(i) + 1));
        auto problem = [&](const std::string& what) { problems.push_back(name + ": " + what); };
        if (!lv.value("finished", false)) {
            problem("did not finish (stuck in " + lv.value("stuck_in", std::string("?")) + ")");
            continue;
        }
        const float accuracy = static_cast<float>(lv.at("accuracy").get<double>());
        const int p = spindle::Utility::AccuracyPercent(accuracy);
        if (p != lv.at("accuracy_percent").get<int>())
            problem("accuracy " + std::to_string(accuracy) + " is " + std::to_string(p) + "%, the line says " +
                    std::to_string(lv.at("accuracy_percent").get<int>()) + "%");
        if (p >= goodPercent) ++good;
        const std::string action = lv.at("action");
        const int factor = Paid(action);
        if (factor < 0) {
            problem("unknown action " + action);
            continue;
        }
        const int expected = factor * Reward(lv.at("offer").get<int>(), accuracy);
        const int paid = lv.at("coins_after").get<int>() - lv.at("coins_before").get<int>();
        if (paid != expected)
            problem(action + " at " + std::to_string(p) + "% of an offer of " +
                    std::to_string(lv.at("offer").get<int>()) + " should pay " + std::to_string(expected) + ", paid " +
                    std::to_string(paid));
        // Errands at home (sales, purchases, claims) move the balance between
        // levels; what home showed on arrival must be what the level left.
        const int arrived =
            lv.value("coins_at_home", -1) >= 0 ? lv.at("coins_at_home").get<int>() : lv.at("coins_before").get<int>();
        if (i > 0 && lines[i - 1].value("finished", false) && arrived != lines[i - 1].at("coins_after").get<int>())
            problem("home showed " + std::to_string(arrived) + " coins, the level before ended with " +
                    std::to_string(lines[i - 1].at("coins_after").get<int>()));
        for (const char* stage : {"order", "turning", "grinding", "painting", "evaluating"})
            if (lv.at("stage_frames").value(stage, 0) <= 0) problem(std::string("no frames in ") + stage);
        // Every level is ordered at the home's order panel: normal orders pay
        // 100, 150 or 200, the best order 400 to 500.
        const int offer = lv.at("offer").get<int>();
        const bool offerOk =
            lv.value("vip", false) ? offer >= 400 && offer <= 500 : offer == 100 || offer == 150 || offer == 200;
        if (!offerOk) problem("an order of " + std::to_string(offer) + " coins the order panel never makes");
        const int slot = lv.at("kept_slot").get<int>();
        if (action == "keep" && (lastKeep[slot] != i || soldAfterLastKeep.count(slot))) {
            // Sold at home later (or kept over again): the last of it is checked.
            if (lastKeep[slot] == i && !dataDir.empty() &&
                std::filesystem::exists(spindle::ModelExporter::SlotFolderPath(slot)))
                problem("kept slot " + std::to_string(slot) + " was sold but is still on the shelf");
        } else if (action == "keep") {
            if (slot < 0)
                problem("kept without a slot");
            else if (dataDir.empty())
                problem("kept into slot " + std::to_string(slot) + " but no --data-dir to read it from");
            else if (const std::string why = CheckKept(slot); !why.empty())
                problem("kept slot " + std::to_string(slot) + ": " + why);
        } else if (slot >= 0) {
            problem("slot " + std::to_string(slot) + " without keeping");
        }
        std::printf("%s: pattern %d, %d%%, %s, coins %d -> %d, %d frames, frame cpu median %.2f ms, p99 %.2f ms\n",
                    name.c_str(), lv.at("pattern").get<int>(), p, action.c_str(), lv.at("coins_before").get<int>(),
                    lv.at("coins_after").get<int>(), lv.at("frames").get<int>(),
                    lv.at("frame_cpu_ms").at("median").get<double>(), lv.at("frame_cpu_ms").at("p99").get<double>());
    }
    if (good < std::min(minGood, levels))
        problems.push_back("only " + std::to_string(good) + " of " + std::to_string(lines.size()) + " levels reached " +
                           std::to_string(goodPercent) + "%");
    for (const auto& p : problems) std::fprintf(stderr, "check_autoplay: %s\n", p.c_str());
    if (!problems.empty()) return 1;
    std::printf("check_autoplay: %zu levels ok, %d at %d%% or more\n", lines.size(), good, goodPercent);
    return 0;
}
