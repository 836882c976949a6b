#include "data/KeptPieceStore.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/FileIO.h"
#include "data/ModelExporter.h"
#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/storage/JsonReader.h"
#include "engine/storage/Paths.h"

namespace spindle {

namespace fs = std::filesystem;

namespace {

// The keys one keep writes, by kind; a record names no others.
std::vector<std::string> IntKeys(int slot) {
    return {PrefManager::KEY_CUR_LEVEL, PrefManager::KEY_KEPT_ITEMS_COUNT, PrefManager::KEY_CUR_KEPT_OBJ_INDEX,
            PrefManager::Key(PrefManager::KEY_ITEM_COLLECTION_PRICE, slot),
            PrefManager::Key(PrefManager::KEY_ITEM_COLLECTION_ID, slot)};
}
std::vector<std::string> StringKeys() {
    return {KeyManager::KeyCompletedNormalPatterns, KeyManager::KeyCompletedVipPatterns,
            KeptPieceStore::KEY_LAST_KEEP_ID};
}

void Step(const char* step) {
    if (KeptPieceStore::stepHook) KeptPieceStore::stepHook(step);
}

std::string FileName(const char* relativePath) { return fs::path(relativePath).filename().string(); }

std::string NewKeepId(int slot) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return std::to_string(ms) + "-" + std::to_string(slot);
}

// Applies a record's values in one transaction; false when it is not one.
bool Apply(const nlohmann::json& record, int slot) {
    if (!record.is_object() || !record.contains("ints") || !record.contains("strings")) return false;
    PrefManager::Transaction tx;
    for (const std::string& key : IntKeys(slot))
        if (record["ints"].contains(key) && record["ints"][key].is_number_integer())
            PrefManager::SetInt(key, record["ints"][key].get<int>());
    for (const std::string& key : StringKeys())
        if (record["strings"].contains(key) && record["strings"][key].is_string())
            PrefManager::SetString(key, record["strings"][key].get<std::string>());
    return tx.Commit();
}

}  // namespace

std::string KeptPieceStore::StagingFolder() { return engine::Paths::PersistentDataPath() + "/model/.staging"; }

void KeptPieceStore::Stage(const engine::Mesh& mesh, engine::Texture& texture,
                           std::function<void(bool ok, const std::string& error)> onReady) {
    Discard();
    const std::string folder = StagingFolder();
    const std::string meshText = ModelExporter::MeshToString(mesh, ModelExporter::MESH_SECTION_SEPARATOR);
    if (!FileIO::WriteAtomically(folder + "/" + FileName(ModelExporter::MeshRelativePath(0).c_str()), meshText)) {
        Discard();
        onReady(false, "the piece could not be written to disk");
        return;
    }
    Step("mesh");
    // The exporter writes relative to the data folder.
    const std::string rel = "/model/.staging/" + FileName(ModelExporter::TextureRelativePath(0).c_str());
    ModelExporter::SaveRendererTextureToFile(texture, rel, true, [onReady](bool written) {
        if (written)
            Step("texture");
        else
            Discard();
        onReady(written, written ? std::string() : "its paint could not be written to disk");
    });
}

bool KeptPieceStore::Place(int slot, std::string* error) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        Discard();
        return false;
    };
    const fs::path staging = StagingFolder();
    std::error_code ec;
    for (const std::string& rel : {ModelExporter::MeshRelativePath(0), ModelExporter::TextureRelativePath(0)})
        if (!fs::is_regular_file(staging / FileName(rel.c_str()), ec)) return fail("the piece is incomplete");
    nlohmann::json record;
    record["ints"] = nlohmann::json::object();
    record["strings"] = nlohmann::json::object();
    PrefManager::SetString(KEY_LAST_KEEP_ID, NewKeepId(slot));
    for (const std::string& key : IntKeys(slot)) record["ints"][key] = PrefManager::GetInt(key);
    for (const std::string& key : StringKeys()) record["strings"][key] = PrefManager::GetString(key);
    if (!FileIO::WriteAtomically((staging / RECORD_FILE).string(), record.dump()))
        return fail("the piece could not be written to disk");
    Step("record");
    const fs::path target = ModelExporter::SlotFolderPath(slot);
    if (fs::exists(target, ec)) {
        if (ModelExporter::HoldsPiece(slot)) return fail("its place on the shelf is taken");
        // What is left there is no piece (its mesh is gone or unreadable): clear it away.
        const fs::path aside = target.parent_path() / (".broken-" + std::to_string(slot));
        fs::remove_all(aside, ec);
        fs::rename(target, aside, ec);
        fs::remove_all(aside, ec);
        if (fs::exists(target, ec)) return fail("its place on the shelf is taken");
    }
    fs::rename(staging, target, ec);
    if (ec) return fail("the piece could not be moved onto the shelf");
    FileIO::SyncFolder(target.parent_path());
    Step("placed");
    return true;
}

void KeptPieceStore::Placed(int slot) {
    Step("committed");
    std::error_code ec;
    fs::remove(fs::path(ModelExporter::SlotFolderPath(slot)) / RECORD_FILE, ec);
}

void KeptPieceStore::Discard() {
    std::error_code ec;
    fs::remove_all(StagingFolder(), ec);
}

void KeptPieceStore::RecoverAtStart() {
    std::error_code ec;
    if (fs::exists(StagingFolder(), ec)) {
        std::fprintf(stderr, "kept piece: an unfinished keep was removed\n");
        Discard();
    }
    for (int slot = 0; slot < Utility::ITEM_COLLECTION_COUNT; ++slot) {
        const std::string file = (fs::path(ModelExporter::SlotFolderPath(slot)) / RECORD_FILE).string();
        if (!fs::exists(file, ec)) continue;
        std::string why;
        const auto record = engine::JsonReader::ReadFile(file, {64 * 1024, 8}, &why);
        const bool committed =
            record && record->contains("strings") && (*record)["strings"].is_object() &&
            (*record)["strings"].value(KEY_LAST_KEEP_ID, std::string()) == PrefManager::GetString(KEY_LAST_KEEP_ID);
        if (!committed && record && Apply(*record, slot))
            std::fprintf(stderr, "kept piece: slot %d recorded after an interrupted keep\n", slot);
        if (committed || (record && PrefManager::GetString(KEY_LAST_KEEP_ID) ==
                                        (*record)["strings"].value(KEY_LAST_KEEP_ID, std::string())))
            Placed(slot);
    }
}

}  // namespace spindle
