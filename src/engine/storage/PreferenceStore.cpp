#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace engine {

namespace fs = std::filesystem;

namespace {
// A function-local static is built on first use, so it does not depend on the order in which other
// globals are initialised.
std::unique_ptr<PreferenceStore>& DefaultStore() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

int g_injectedFailure = 0;

int Primary(int code) { return code & 0xff; }

int Exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? SQLITE_OK : Primary(sqlite3_extended_errcode(db));
}

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";

fs::path Folder(const std::string& path) {
    const fs::path dir = fs::path(path).parent_path();
    return dir.empty() ? fs::path(".") : dir;
}

std::string Reason(int code, const std::string& path) {
    switch (code) {
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            if (std::error_code ec; !fs::is_directory(Folder(path), ec)) return "the data folder cannot be created";
            if (::access(Folder(path).c_str(), W_OK) != 0) return "the data folder is read-only";
            return code == SQLITE_CANTOPEN ? "the save file cannot be opened" : "the save file is read-only";
        case SQLITE_IOERR: {
            // A write into a full disk can come back as an I/O error.
            struct statvfs fsInfo {};
            if (::statvfs(Folder(path).c_str(), &fsInfo) == 0 &&
                static_cast<unsigned long long>(fsInfo.f_bavail) * fsInfo.f_bsize < 64 * 1024)
                return "the disk is full";
            return "the disk reported an error";
        }
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "the save file is in use by another program";
        default: return "the save file cannot be written";
    }
}

// A path inside a file: URI.
std::string UriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%')
            out += "%25";
        else if (c == '?')
            out += "%3f";
        else if (c == '#')
            out += "%23";
        else
            out += c;
    }
    return out;
}
}  // namespace

PreferenceStore::PreferenceStore(const std::string& path) : path_(path) {
    int code = OpenWritable();
    if (code == SQLITE_OK) return;
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
        // Unreadable: keep the old file for inspection and start afresh.
        std::error_code ec;
        const std::string aside = path_ + ".corrupt-" + std::to_string(std::time(nullptr));
        fs::rename(path_, aside, ec);
        if (!ec) {
            fs::remove(path_ + "-wal", ec);
            fs::remove(path_ + "-shm", ec);
            std::fprintf(stderr, "preferences at %s were unreadable; moved to %s\n", path_.c_str(), aside.c_str());
            recovered_ = true;
            code = OpenWritable();
            if (code == SQLITE_OK) return;
        }
    } else {
        LoadReadOnlySnapshot();
    }
    SetFailure(code);
}

int PreferenceStore::OpenWritable() {
    CloseDb();
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        CloseDb();
        return code == SQLITE_OK ? SQLITE_ERROR : code;
    };
    if (rc != SQLITE_OK) return fail(Primary(rc));
    sqlite3_busy_timeout(db_, 2000);
    if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY);
    // NORMAL in WAL mode: a commit survives the process being killed.
    for (const char* sql : {"PRAGMA journal_mode=WAL;", "PRAGMA synchronous=NORMAL;", kSchema})
        if ((rc = Exec(db_, sql)) != SQLITE_OK) return fail(rc);
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &check, nullptr) != SQLITE_OK)
        return fail(Primary(sqlite3_extended_errcode(db_)));
    rc = sqlite3_step(check);
    const bool ok = rc == SQLITE_ROW && sqlite3_column_text(check, 0) &&
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok) return fail(rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_CORRUPT : Primary(rc));
    auto prep = [&](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v2(db_, sql, -1, out, nullptr) == SQLITE_OK;
    };
    const char* upsert =
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;";
    if (!prep("SELECT type, value FROM prefs WHERE key = ?1;", &selectStmt_) || !prep(upsert, &upsertStmt_) ||
        !prep("DELETE FROM prefs WHERE key = ?1;", &deleteStmt_))
        return fail(Primary(sqlite3_extended_errcode(db_)));
    return SQLITE_OK;
}

void PreferenceStore::CloseDb() {
    for (sqlite3_stmt** s : {&selectStmt_, &upsertStmt_, &deleteStmt_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void PreferenceStore::LoadReadOnlySnapshot() {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    // A folder that cannot be written cannot hold the WAL index either; the
    // immutable form reads the main file alone.
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        sqlite3* db = nullptr;
        const std::string uri = "file:" + UriPath(path_) + query;
        sqlite3_stmt* s = nullptr;
        bool ok = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
                  sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs;", -1, &s, nullptr) == SQLITE_OK;
        int rc = SQLITE_ERROR;
        while (ok && (rc = sqlite3_step(s)) == SQLITE_ROW) {
            Op op;
            op.key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            op.type = sqlite3_column_int(s, 1);
            op.i = sqlite3_column_int64(s, 2);
            op.f = sqlite3_column_double(s, 2);
            if (const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 2)))
                op.s.assign(t, static_cast<size_t>(sqlite3_column_bytes(s, 2)));
            snapshot_[op.key] = std::move(op);
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        if (ok && rc == SQLITE_DONE) return;
        snapshot_.clear();
    }
}

PreferenceStore::~PreferenceStore() {
    Flush();
    CloseDb();
}

const PreferenceStore::Op* PreferenceStore::Unwritten(const std::string& key) const {
    for (const auto* list : {&staged_, &pending_})
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            if (it->type == kClearAll || it->key == key) return &*it;
    return nullptr;
}

// The newest unwritten op, else the database (or the snapshot read when it
// could not be opened).
std::optional<PreferenceStore::Op> PreferenceStore::Current(const std::string& key) const {
    if (const Op* op = Unwritten(key)) {
        if (op->type == kDelete || op->type == kClearAll) return std::nullopt;
        return *op;
    }
    if (!db_) {
        auto it = snapshot_.find(key);
        if (it == snapshot_.end()) return std::nullopt;
        return it->second;
    }
    sqlite3_reset(selectStmt_);
    sqlite3_bind_text(selectStmt_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<Op> found;
    if (sqlite3_step(selectStmt_) == SQLITE_ROW) {
        Op& op = found.emplace();
        op.type = sqlite3_column_int(selectStmt_, 0);
        op.i = sqlite3_column_int64(selectStmt_, 1);
        op.f = sqlite3_column_double(selectStmt_, 1);
        if (const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(selectStmt_, 1)))
            op.s.assign(t, static_cast<size_t>(sqlite3_column_bytes(selectStmt_, 1)));
    }
    sqlite3_reset(selectStmt_);
    return found;
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t def) const {
    const auto v = Current(key);
    if (!v || v->type != kInt) return def;
    // A value written by something else may not fit: held at the ends, not cut.
    return static_cast<int32_t>(std::clamp<int64_t>(v->i, INT32_MIN, INT32_MAX));
}

float PreferenceStore::GetFloat(const std::string& key, float def) const {
    const auto v = Current(key);
    return v && v->type == kFloat ? static_cast<float>(v->f) : def;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& def) const {
    const auto v = Current(key);
    return v && v->type == kString ? v->s : def;
}

bool PreferenceStore::HasKey(const std::string& key) const { return Current(key).has_value(); }

void PreferenceStore::Push(Op op) {
    if (txDepth_ > 0) {
        staged_.push_back(std::move(op));
        return;
    }
    pending_.push_back(std::move(op));
    Flush();
}

void PreferenceStore::SetInt(const std::string& key, int32_t v) { Push({key, kInt, v, 0, {}}); }
void PreferenceStore::SetFloat(const std::string& key, float v) { Push({key, kFloat, 0, v, {}}); }
void PreferenceStore::SetString(const std::string& key, const std::string& v) { Push({key, kString, 0, 0, v}); }
void PreferenceStore::DeleteKey(const std::string& key) { Push({key, kDelete, 0, 0, {}}); }
void PreferenceStore::DeleteAll() { Push({{}, kClearAll, 0, 0, {}}); }

int PreferenceStore::WriteOps(const std::vector<Op>& ops) {
    if (g_injectedFailure != SQLITE_OK) return g_injectedFailure;
    int rc = Exec(db_, "BEGIN IMMEDIATE;");
    if (rc != SQLITE_OK) return rc;
    for (const Op& op : ops) {
        if (op.type == kClearAll) {
            rc = Exec(db_, "DELETE FROM prefs;");
        } else {
            sqlite3_stmt* s = op.type == kDelete ? deleteStmt_ : upsertStmt_;
            sqlite3_reset(s);
            sqlite3_bind_text(s, 1, op.key.c_str(), static_cast<int>(op.key.size()), SQLITE_TRANSIENT);
            if (op.type != kDelete) {
                sqlite3_bind_int(s, 2, op.type);
                if (op.type == kInt)
                    sqlite3_bind_int64(s, 3, op.i);
                else if (op.type == kFloat)
                    sqlite3_bind_double(s, 3, op.f);
                else
                    sqlite3_bind_text(s, 3, op.s.c_str(), static_cast<int>(op.s.size()), SQLITE_TRANSIENT);
            }
            rc = sqlite3_step(s) == SQLITE_DONE ? SQLITE_OK : Primary(sqlite3_extended_errcode(db_));
            sqlite3_reset(s);
        }
        if (rc != SQLITE_OK) break;
    }
    if (rc == SQLITE_OK) rc = Exec(db_, "COMMIT;");
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK;");
    return rc;
}

bool PreferenceStore::Flush() {
    if (pending_.empty()) return true;
    int rc = db_ ? SQLITE_OK : OpenWritable();
    // Every unwritten op goes in one SQLite transaction, so each group the
    // caller committed together lands whole or not at all.
    if (rc == SQLITE_OK) rc = WriteOps(pending_);
    if (rc != SQLITE_OK) {
        SetFailure(rc);
        return false;
    }
    pending_.clear();
    snapshot_.clear();
    SetFailure(SQLITE_OK);
    return true;
}

void PreferenceStore::SetFailure(int code) {
    const std::string reason = code == SQLITE_OK ? std::string() : Reason(code, path_);
    if (reason == failure_) return;
    failure_ = reason;
    if (reason.empty())
        std::fprintf(stderr, "preferences at %s are written again\n", path_.c_str());
    else
        std::fprintf(stderr, "preferences at %s cannot be written (%s); kept in memory and retried\n", path_.c_str(),
                     reason.c_str());
    WriteStatusChanged.Invoke(failure_);
}

void PreferenceStore::InjectWriteFailure(int sqliteCode) { g_injectedFailure = sqliteCode; }

PreferenceStore::Transaction::Transaction(PreferenceStore& store) : store_(store), mark_(store.staged_.size()) {
    ++store_.txDepth_;
}

PreferenceStore::Transaction::~Transaction() { Rollback(); }

bool PreferenceStore::Transaction::Commit() {
    if (done_) return store_.pending_.empty();
    done_ = true;
    if (--store_.txDepth_ > 0) return true;
    for (Op& op : store_.staged_) store_.pending_.push_back(std::move(op));
    store_.staged_.clear();
    return store_.Flush();
}

void PreferenceStore::Transaction::Rollback() {
    if (done_) return;
    done_ = true;
    if (store_.staged_.size() > mark_) store_.staged_.resize(mark_);
    --store_.txDepth_;
}

PreferenceStore& PreferenceStore::Default() {
    if (!DefaultStore()) throw std::logic_error("preference store not opened");
    return *DefaultStore();
}
bool PreferenceStore::HasDefault() { return DefaultStore() != nullptr; }
void PreferenceStore::OpenDefault(const std::string& path) { DefaultStore() = std::make_unique<PreferenceStore>(path); }
void PreferenceStore::CloseDefault() { DefaultStore().reset(); }

}  // namespace engine
