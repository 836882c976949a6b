/*
 * Keeps typed preferences in one SQLite table, with one row per key that holds the value and a
 * type tag. The constructor opens and checks the file, and if that fails it moves the file aside
 * and tries once more. Getters go through Select, which matches key and type together, and setters
 * go through Write, which replaces any row already under the key. Both reuse statements prepared
 * in Open, so they need a successful Open first. One store can be shared process-wide, between
 * OpenDefault and CloseDefault.
 */
#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <stdexcept>

namespace engine {

namespace {
// A function-local static is built on first use, so it does not depend on the order in which other
// globals are initialised.
std::unique_ptr<PreferenceStore>& DefaultStore() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";
}  // namespace

PreferenceStore::PreferenceStore(const std::string& path) : path_(path) {
    if (Open()) return;
    // Unreadable: keep the old file for inspection and start afresh.
    if (db_) {
        // sqlite3_open can leave a handle behind even when it fails, so it is closed before the
        // file is renamed.
        sqlite3_close(db_);
        db_ = nullptr;
    }
    std::error_code ec;
    // The time in seconds keeps files from separate recoveries apart: "prefs.db" at time 1000
    // becomes "prefs.db.corrupt-1000".
    const std::string aside = path_ + ".corrupt-" + std::to_string(std::time(nullptr));
    std::filesystem::rename(path_, aside, ec);
    // These side files belong to the database just moved; left in place, they would sit beside a
    // new file they do not match. Errors go into ec and are not acted on, since the second Open
    // decides the outcome.
    std::filesystem::remove(path_ + "-wal", ec);
    std::filesystem::remove(path_ + "-shm", ec);
    std::fprintf(stderr, "preferences at %s were unreadable; moved to %s\n", path_.c_str(), aside.c_str());
    recovered_ = true;
    if (!Open()) throw std::runtime_error("cannot open preference store at " + path_);
}

bool PreferenceStore::Open() {
    // SQLite reads the file lazily, so one that is not a database shows up at the statements
    // below, not here.
    if (sqlite3_open(path_.c_str(), &db_) != SQLITE_OK) return false;
    // Waits up to two seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    // NORMAL in WAL mode: a commit survives the process being killed.
    if (!Exec(db_, "PRAGMA journal_mode=WAL;") || !Exec(db_, "PRAGMA synchronous=NORMAL;")) return false;
    if (!Exec(db_, kSchema)) return false;
    sqlite3_stmt* check = nullptr;
    // A sound database yields a single row reading "ok"; any other text is a description of
    // damage.
    bool ok = sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &check, nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok) return false;
    auto prep = [&](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v2(db_, sql, -1, out, nullptr) == SQLITE_OK;
    };
    // The type is replaced along with the value, so a key has one type at a time. After
    // SetInt("a", 5) and SetFloat("a", 1.5f), GetInt("a", 7) finds no row of type 1 and returns 7.
    const char* upsert =
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;";
    return prep("SELECT value FROM prefs WHERE key = ?1 AND type = ?2;", &selectStmt_) && prep(upsert, &upsertInt_) &&
           prep(upsert, &upsertFloat_) && prep(upsert, &upsertText_);
}

PreferenceStore::~PreferenceStore() {
    // Statements go before the connection, because sqlite3_close refuses while any are left.
    // Finalizing a null one does nothing.
    for (sqlite3_stmt* s : {selectStmt_, upsertInt_, upsertFloat_, upsertText_}) sqlite3_finalize(s);
    if (db_) sqlite3_close(db_);
}

// Returns the shared statement standing on the matching row, or null. The row is readable only
// until the next Select, and the caller must not finalize it. The reset comes first because SQLite
// rejects new bindings on a statement that is still on a row.
sqlite3_stmt* PreferenceStore::Select(const std::string& key, int type) const {
    sqlite3_reset(selectStmt_);
    sqlite3_bind_text(selectStmt_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(selectStmt_, 2, type);
    return sqlite3_step(selectStmt_) == SQLITE_ROW ? selectStmt_ : nullptr;
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t def) const {
    sqlite3_stmt* s = Select(key, kInt);
    return s ? static_cast<int32_t>(sqlite3_column_int64(s, 0)) : def;
}

float PreferenceStore::GetFloat(const std::string& key, float def) const {
    sqlite3_stmt* s = Select(key, kFloat);
    return s ? static_cast<float>(sqlite3_column_double(s, 0)) : def;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& def) const {
    sqlite3_stmt* s = Select(key, kString);
    if (!s) return def;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // The byte count is passed on, so text with embedded zero bytes comes back whole. A null
    // column gives an empty string, not the default.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 0))) : std::string();
}

// The pointer's real type must match the tag: int32_t for kInt, float for kFloat, std::string for
// kString. Nothing checks this, and a mismatch would read the wrong memory.
void PreferenceStore::Write(const std::string& key, int type, const void* value) {
    sqlite3_stmt* s = type == kInt ? upsertInt_ : type == kFloat ? upsertFloat_ : upsertText_;
    sqlite3_reset(s);
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on the
    // caller's string.
    sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(s, 2, type);
    if (type == kInt)
        sqlite3_bind_int64(s, 3, *static_cast<const int32_t*>(value));
    else if (type == kFloat)
        sqlite3_bind_double(s, 3, *static_cast<const float*>(value));
    else {
        const auto* str = static_cast<const std::string*>(value);
        sqlite3_bind_text(s, 3, str->c_str(), static_cast<int>(str->size()), SQLITE_TRANSIENT);
    }
    // Autocommit: the row is durable when step returns.
    if (sqlite3_step(s) != SQLITE_DONE)
        std::fprintf(stderr, "preference write of '%s' failed: %s\n", key.c_str(), sqlite3_errmsg(db_));
    sqlite3_reset(s);
}

void PreferenceStore::SetInt(const std::string& key, int32_t v) { Write(key, kInt, &v); }
void PreferenceStore::SetFloat(const std::string& key, float v) { Write(key, kFloat, &v); }
void PreferenceStore::SetString(const std::string& key, const std::string& v) { Write(key, kString, &v); }

// Looks at the key alone, so it is true for a value of any type, even where a getter of another
// type returns its default.
bool PreferenceStore::HasKey(const std::string& key) const {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, "SELECT 1 FROM prefs WHERE key = ?1;", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_finalize(s);
    return found;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1;", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(s);
    sqlite3_finalize(s);
}

// Empties the table but keeps it, so the prepared statements still apply.
void PreferenceStore::DeleteAll() { Exec(db_, "DELETE FROM prefs;"); }

PreferenceStore& PreferenceStore::Default() {
    if (!DefaultStore()) throw std::logic_error("preference store not opened");
    return *DefaultStore();
}
// The new store is built before the old one is replaced, so if the constructor throws, the old one
// stays. On success, references from earlier Default calls dangle.
void PreferenceStore::OpenDefault(const std::string& path) { DefaultStore() = std::make_unique<PreferenceStore>(path); }
void PreferenceStore::CloseDefault() { DefaultStore().reset(); }

}  // namespace engine
