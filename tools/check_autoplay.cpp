// check_autoplay LINES --levels N [--good-percent P] [--min-good K] [--data-dir DIR]
//
// Checks the JSON lines of `spindle --autoplay N`: every level finished after
// being ordered at the home's order panel (an order it makes), the
// accuracy reached P % (default 80) on at least K levels (default 2), the
// coins moved exactly as the results screen's reward table says, and every
// kept piece reads back through the collection shelf's reader (a mesh with
// triangles and a texture with paint on it). A run that kept a piece has
// exported one from the shelf: the .glb and .stl in the data folder's
// exports/ hold what their headers say, and match the kept mesh while it is
// still on the shelf. Prints a summary; exits 1 with the problems on stderr.
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <system_error>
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
    // The cut-offs use the whole percent, but the amount in between is scaled by the raw accuracy.
    // nearbyint rounds halves to the even number in the default rounding mode: an offer of 30 at
    // 0.75 gives 22.5, which pays 22.
    const int p = spindle::Utility::AccuracyPercent(accuracy);
    if (p <= 30) return 0;
    if (p >= 100) return offer;
    return static_cast<int>(std::nearbyint(static_cast<float>(offer) * accuracy));
}

// Maps an action to the number of times it pays the reward. The -1 keeps an unknown action apart
// from the ones that rightly pay nothing, and main tests for it before multiplying.
int Paid(const std::string& action) {
    if (action == "claim") return 1;
    if (action == "claimx3") return 3;
    if (action == "keep" || action == "next") return 0;
    return -1;
}

// A kept slot as the shelf reads it; empty when it reads back whole.
std::string CheckKept(int slot) {
    // GetMesh may give back null, so the pointer is tested before the counts. The first failure is
    // returned as the reason, and main puts the slot number in front of it.
    const auto mesh = spindle::ModelImporter::GetMesh(spindle::ModelExporter::MeshRelativePath(slot),
                                                      spindle::ModelExporter::MESH_SECTION_SEPARATOR);
    if (!mesh || mesh->VertexCount() == 0 || mesh->Triangles().empty()) return "the mesh does not read";
    const auto texture = spindle::ModelImporter::GetTexture2D(spindle::ModelExporter::TextureRelativePath(slot));
    if (!texture) return "the texture does not read";
    // A texel counts as painted as soon as its alpha is above zero, whatever its colour.
    size_t painted = 0;
    for (int y = 0; y < texture->Height(); ++y)
        for (int x = 0; x < texture->Width(); ++x)
            if (texture->GetPixel(x, y).a > 0.0f) ++painted;
    // Printed before the verdict, so a texture with 0 painted texels still shows its size.
    // Triangles() holds three indices per triangle, hence the division.
    std::printf("kept slot %d: %zu vertices, %zu triangles, texture %dx%d with %zu painted texels\n", slot,
                mesh->VertexCount(), mesh->Triangles().size() / 3, texture->Width(), texture->Height(), painted);
    return painted > 0 ? "" : "the texture carries no paint";
}

uint32_t U32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return v;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Exported {
    size_t glbBytes = 0, stlBytes = 0, vertices = 0, triangles = 0, stlTriangles = 0;
};

// The export of `slot` in `folder`, read back by its headers; empty `why` when whole.
Exported ReadExport(const std::filesystem::path& folder, int slot, std::string& why) {
    Exported e;
    const std::string base = "piece_" + std::to_string(slot);
    const std::string glb = ReadAll(folder / (base + ".glb"));
    const std::string stl = ReadAll(folder / (base + ".stl"));
    e.glbBytes = glb.size();
    e.stlBytes = stl.size();
    if (glb.size() < 20 || glb.compare(0, 4, "glTF") != 0 || U32(glb, 4) != 2 || U32(glb, 8) != glb.size()) {
        why = base + ".glb is missing or not a glTF 2.0 binary of its stated length";
        return e;
    }
    const uint32_t jsonLength = U32(glb, 12);
    if (U32(glb, 16) != 0x4E4F534Au || 20 + static_cast<size_t>(jsonLength) > glb.size()) {
        why = base + ".glb does not start with its JSON chunk";
        return e;
    }
    const json gltf = json::parse(glb.substr(20, jsonLength), nullptr, false);
    try {
        const json& primitive = gltf.at("meshes").at(0).at("primitives").at(0);
        const json& accessors = gltf.at("accessors");
        e.vertices = accessors.at(primitive.at("attributes").at("POSITION").get<size_t>()).at("count").get<size_t>();
        e.triangles = accessors.at(primitive.at("indices").get<size_t>()).at("count").get<size_t>() / 3;
    } catch (const std::exception&) {
        why = base + ".glb has no mesh with positions and indices";
        return e;
    }
    if (stl.size() < 84 || stl.size() != 84 + 50 * static_cast<size_t>(U32(stl, 80))) {
        why = base + ".stl is missing or not a binary STL of its stated triangle count";
        return e;
    }
    e.stlTriangles = U32(stl, 80);
    if (e.vertices == 0 || e.triangles == 0 || e.stlTriangles == 0) why = base + " exported an empty mesh";
    return e;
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
    if (!dataDir.empty() && !lastKeep.empty()) {
        // Exports of pieces this run kept (the bot exports one per data folder).
        const std::filesystem::path folder = std::filesystem::path(dataDir) / "exports";
        int exported = 0;
        for (const auto& [slot, at] : lastKeep) {
            if (slot < 0 || !std::filesystem::exists(folder / ("piece_" + std::to_string(slot) + ".glb"))) continue;
            ++exported;
            std::string why;
            const Exported e = ReadExport(folder, slot, why);
            if (!why.empty()) {
                problems.push_back("export of slot " + std::to_string(slot) + ": " + why);
                continue;
            }
            std::printf(
                "exported slot %d: glb %zu bytes (%zu vertices, %zu triangles), stl %zu bytes (%zu triangles)\n", slot,
                e.glbBytes, e.vertices, e.triangles, e.stlBytes, e.stlTriangles);
            // Exported from the piece now on the shelf (not one sold before the
            // place was used again): the export holds its mesh.
            std::error_code ec;
            const auto meshTime = std::filesystem::last_write_time(
                spindle::ModelExporter::FullPath(spindle::ModelExporter::MeshRelativePath(slot)), ec);
            if (ec || soldAfterLastKeep.count(slot) ||
                meshTime > std::filesystem::last_write_time(folder / ("piece_" + std::to_string(slot) + ".glb")))
                continue;
            const auto mesh = spindle::ModelImporter::GetMesh(spindle::ModelExporter::MeshRelativePath(slot),
                                                              spindle::ModelExporter::MESH_SECTION_SEPARATOR);
            if (mesh && (mesh->VertexCount() != e.vertices || mesh->Triangles().size() / 3 != e.triangles))
                problems.push_back("export of slot " + std::to_string(slot) + " holds " + std::to_string(e.vertices) +
                                   " vertices, " + std::to_string(e.triangles) + " triangles; the kept mesh " +
                                   std::to_string(mesh->VertexCount()) + ", " +
                                   std::to_string(mesh->Triangles().size() / 3));
            if (e.stlTriangles > e.triangles)
                problems.push_back("export of slot " + std::to_string(slot) +
                                   ": the STL has more triangles than the mesh");
        }
        if (exported == 0) problems.push_back("a piece was kept but none was exported from the shelf");
    }
    if (good < std::min(minGood, levels))
        problems.push_back("only " + std::to_string(good) + " of " + std::to_string(lines.size()) + " levels reached " +
                           std::to_string(goodPercent) + "%");
    for (const auto& p : problems) std::fprintf(stderr, "check_autoplay: %s\n", p.c_str());
    if (!problems.empty()) return 1;
    std::printf("check_autoplay: %zu levels ok, %d at %d%% or more\n", lines.size(), good, goodPercent);
    return 0;
}
