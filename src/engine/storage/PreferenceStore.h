#pragma once
// Persistent key-value store of 32-bit ints, floats and strings in SQLite
// (WAL mode). Every write is committed before the call returns, so a kill
// loses nothing that was set; a Transaction commits several writes at once or
// none of them. A write the disk refuses (full, read-only) is kept in memory,
// read back as if stored, and retried by Flush until it lands; WriteFailure
// says why in words for the player. A corrupt database is moved aside and a
// fresh one started; one that cannot be opened for writing is read and kept in
// memory until it can.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
public:
    // Opens (or creates) the database at `path`. Never throws for a bad file
    // or folder: the store then works in memory and reports the failure.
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
    // Writes whatever an earlier failure left in memory; true when nothing is
    // left unwritten. The game calls it now and then while writes fail.
    bool Flush();
    void Save() { Flush(); }

    // Several writes as one: they are seen by reads at once but reach the disk
    // together on Commit, or not at all if the transaction ends uncommitted.
    // Transactions nest: an inner one joins the outer one (its Rollback undoes
    // only its own writes) and the outermost Commit writes them all.
    //   engine::PreferenceStore::Transaction tx(store);
    //   store.SetInt("coins", c); store.SetInt("level", l);
    //   if (!tx.Commit()) ...  // kept in memory, retried; WriteFailure() says why
    class Transaction {
    public:
        explicit Transaction(PreferenceStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // True when the writes are on disk (for an inner one: handed to the
        // outer one). False: they stay in memory as one unit and are retried.
        bool Commit();
        // Drops this transaction's writes; also what ending uncommitted does.
        void Rollback();

    private:
        PreferenceStore& store_;
        size_t mark_;
        bool done_ = false;
    };

    // Empty while writes succeed; otherwise why the last one failed, in words
    // for the player ("the disk is full").
    const std::string& WriteFailure() const { return failure_; }
    // Raised when writes start failing (with the reason) and when they recover
    // (with an empty text).
    Event<const std::string&> WriteStatusChanged;

    const std::string& Path() const { return path_; }
    // True when the file found at start-up was unreadable and was moved aside.
    bool RecoveredFromCorruption() const { return recovered_; }

    // Tests: every disk write fails with this SQLite result code until it is
    // set back to 0 (SQLITE_FULL for a full disk, SQLITE_READONLY, ...).
    static void InjectWriteFailure(int sqliteCode);

    // The process-wide store the game uses (opened by the app at start-up).
    static PreferenceStore& Default();
    static bool HasDefault();
    static void OpenDefault(const std::string& path);
    static void CloseDefault();

private:
    enum Type { kDelete = 0, kInt = 1, kFloat = 2, kString = 3, kClearAll = 4 };
    struct Op {
        std::string key;
        int type = kDelete;
        int64_t i = 0;
        double f = 0;
        std::string s;
    };
    int OpenWritable();
    void CloseDb();
    void LoadReadOnlySnapshot();
    void Push(Op op);
    // The newest unwritten op for `key` (or a clear-all), or null.
    const Op* Unwritten(const std::string& key) const;
    std::optional<Op> Current(const std::string& key) const;
    int WriteOps(const std::vector<Op>& ops);
    void SetFailure(int code);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* selectStmt_ = nullptr;
    sqlite3_stmt* upsertStmt_ = nullptr;
    sqlite3_stmt* deleteStmt_ = nullptr;
    bool recovered_ = false;
    int txDepth_ = 0;
    std::vector<Op> staged_;              // writes of the open transaction
    std::vector<Op> pending_;             // committed by the caller, not yet on disk
    std::map<std::string, Op> snapshot_;  // the file's rows while it cannot be opened for writing
    std::string failure_;
};

}  // namespace engine
