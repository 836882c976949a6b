#pragma once
// Persistent key-value store of 32-bit ints, floats and strings in SQLite
// (WAL mode). Every write is committed before the call returns, so a crash or
// kill loses nothing that was set. A corrupt database is moved aside and a
// fresh one started.
#include <cstdint>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
public:
    // Opens (or creates) the database at `path`.
    explicit PreferenceStore(const std::string& path);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A value stored under another type reads as the default.
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Kept for callers that expect an explicit save; writes are already durable.
    void Save() {}

    const std::string& Path() const { return path_; }
    // True when the file found at start-up was unreadable and was moved aside.
    bool RecoveredFromCorruption() const { return recovered_; }

    // The process-wide store the game uses (opened by the app at start-up).
    static PreferenceStore& Default();
    static void OpenDefault(const std::string& path);
    static void CloseDefault();

private:
    enum Type { kInt = 1, kFloat = 2, kString = 3 };
    bool Open();
    void Write(const std::string& key, int type, const void* value);
    sqlite3_stmt* Select(const std::string& key, int type) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* selectStmt_ = nullptr;
    sqlite3_stmt* upsertInt_ = nullptr;
    sqlite3_stmt* upsertFloat_ = nullptr;
    sqlite3_stmt* upsertText_ = nullptr;
    bool recovered_ = false;
};

}  // namespace engine
