#include "platform/games/LocalGamesService.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace spindle::platform {

namespace {
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
uint32_t HashText(const std::string& s) {
    uint32_t h = 2166136261U;
    for (unsigned char c : s) h = (h ^ c) * 16777619U;
    return h;
}
float Unit(uint32_t x) { return static_cast<float>(Mix(x) & 0xFFFFFF) / 16777216.0f; }

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (db) sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return stmt_ != nullptr; }
    Statement& Bind(int i, const std::string& v) {
        sqlite3_bind_text(stmt_, i, v.c_str(), -1, SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int i, int64_t v) {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Statement& Bind(int i, double v) {
        sqlite3_bind_double(stmt_, i, v);
        return *this;
    }
    bool Step() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
    bool Run() {
        if (!stmt_) return false;
        const int rc = sqlite3_step(stmt_);
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }
    std::string Text(int col) const {
        const auto* t = sqlite3_column_text(stmt_, col);
        return t ? reinterpret_cast<const char*>(t) : "";
    }
    int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
    double Real(int col) const { return sqlite3_column_double(stmt_, col); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players(id TEXT PRIMARY KEY, name TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, player TEXT NOT NULL, value INTEGER NOT NULL,"
    " seq INTEGER NOT NULL, PRIMARY KEY(board, player));"
    "CREATE TABLE IF NOT EXISTS achievements(id TEXT PRIMARY KEY, percent REAL NOT NULL, completed INTEGER NOT "
    "NULL);";
}  // namespace

GamesSettings LocalGamesService::ParseSettings(const std::string& text) {
    GamesSettings s;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto eq = item.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = item.substr(0, eq);
        const float v = std::strtof(item.c_str() + eq + 1, nullptr);
        if (key == "fail")
            s.failSignIn = v != 0;
        else if (key == "latency")
            s.latency = std::clamp(v, 0.0f, 30.0f);
        else if (key == "rivals")
            s.rivals = std::clamp(static_cast<int>(v), 0, 1000);
    }
    return s;
}

LocalGamesService::LocalGamesService() : worker_([this] { WorkerLoop(); }) {}

LocalGamesService::~LocalGamesService() {
    {
        std::lock_guard<std::mutex> g(lock_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    CloseDb();
}

void LocalGamesService::Configure(const std::string& dataDir, const GamesSettings& settings) {
    std::lock_guard<std::mutex> g(lock_);
    settings_ = settings;
    signedIn_ = false;
    // The worker opens the new file on its next job.
    jobs_.push_front({0, [this, dataDir] {
                          CloseDb();
                          std::lock_guard<std::mutex> g2(lock_);
                          dataDir_ = dataDir;
                      }});
    wake_.notify_all();
}

void LocalGamesService::Post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> g(lock_);
        const double due = Now() + settings_.latency;
        auto at = std::upper_bound(jobs_.begin(), jobs_.end(), due, [](double d, const Job& j) { return d < j.due; });
        jobs_.insert(at, {due, std::move(job)});
    }
    wake_.notify_all();
}

void LocalGamesService::WorkerLoop() {
    std::unique_lock<std::mutex> l(lock_);
    while (!stop_) {
        if (jobs_.empty()) {
            wake_.wait(l);
            continue;
        }
        const double wait = jobs_.front().due - Now();
        if (wait > 0) {
            wake_.wait_for(l, std::chrono::duration<double>(wait));
            continue;
        }
        auto job = std::move(jobs_.front().fn);
        jobs_.pop_front();
        l.unlock();
        job();
        l.lock();
    }
}

bool LocalGamesService::OpenDb() {
    if (db_) return true;
    std::string dir;
    {
        std::lock_guard<std::mutex> g(lock_);
        dir = dataDir_;
    }
    std::error_code ec;
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    const std::string path = (std::filesystem::path(dir.empty() ? "." : dir) / "games.db").string();
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        std::fprintf(stderr, "games service: cannot open %s\n", path.c_str());
        CloseDb();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    if (!Exec(kSchema)) {
        CloseDb();
        return false;
    }
    Statement add(db_, "INSERT OR IGNORE INTO players(id, name) VALUES(?, ?)");
    add.Bind(1, std::string(PLAYER_ID)).Bind(2, std::string(PLAYER_NAME)).Run();
    return true;
}

void LocalGamesService::CloseDb() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool LocalGamesService::Exec(const char* sql) {
    char* err = nullptr;
    const bool ok = sqlite3_exec(db_, sql, nullptr, nullptr, &err) == SQLITE_OK;
    if (!ok) std::fprintf(stderr, "games service: %s\n", err ? err : "error");
    sqlite3_free(err);
    return ok;
}

std::string LocalGamesService::RivalName(uint32_t seed, int index) {
    static const char* const kFirst[] = {"Maple",  "Oak",    "Ash",   "Birch", "Cedar", "Elm",  "Rowan",  "Hazel",
                                         "Walnut", "Cherry", "Alder", "Beech", "Yew",   "Pine", "Willow", "Larch"};
    static const char* const kLast[] = {"Turner", "Carver", "Chips", "Spinner", "Shavings", "Grain", "Knot", "Spindle"};
    const uint32_t base = seed * 7919U + static_cast<uint32_t>(index) * 104729U;
    std::string name = std::string(kFirst[Mix(base + 1) % 16]) + " " + kLast[Mix(base + 2) % 8];
    // A number keeps the names apart, as on a real service.
    return name + " " + std::to_string(1 + index);
}

std::vector<std::pair<std::string, int64_t>> LocalGamesService::RivalField(const GamesSettings& s,
                                                                           const std::string& leaderboardId) {
    std::vector<std::pair<std::string, int64_t>> field;
    const uint32_t boardSeed = s.seed ^ HashText(leaderboardId);
    for (int i = 0; i < s.rivals; ++i) {
        char id[32];
        std::snprintf(id, sizeof(id), "rival_%03d", i + 1);
        // Most players sit in the lower ranks; a few reach the top.
        const float u = Unit(boardSeed + static_cast<uint32_t>(i) * 2654435761U);
        field.emplace_back(id, static_cast<int64_t>(std::floor(9.99f * std::pow(u, 2.2f))));
    }
    return field;
}

void LocalGamesService::SeedLeaderboard(const std::string& board) {
    Statement count(db_, "SELECT COUNT(*) FROM scores WHERE board = ? AND player <> ?");
    count.Bind(1, board).Bind(2, std::string(PLAYER_ID));
    if (count.Step() && count.Int(0) > 0) return;
    GamesSettings s;
    {
        std::lock_guard<std::mutex> g(lock_);
        s = settings_;
    }
    Exec("BEGIN");
    int64_t seq = 0;
    for (const auto& [id, value] : RivalField(s, board)) {
        const int index = std::atoi(id.c_str() + 6) - 1;
        Statement p(db_, "INSERT OR IGNORE INTO players(id, name) VALUES(?, ?)");
        p.Bind(1, id).Bind(2, RivalName(s.seed, index)).Run();
        Statement sc(db_, "INSERT OR IGNORE INTO scores(board, player, value, seq) VALUES(?, ?, ?, ?)");
        sc.Bind(1, board).Bind(2, id).Bind(3, value).Bind(4, seq++).Run();
    }
    Exec("COMMIT");
}

void LocalGamesService::Authenticate(std::function<void(SignInStatus)> done) {
    Post([this, done = std::move(done)] {
        bool fail;
        {
            std::lock_guard<std::mutex> g(lock_);
            fail = settings_.failSignIn;
        }
        const bool ok = !fail && OpenDb();
        {
            std::lock_guard<std::mutex> g(lock_);
            signedIn_ = ok;
        }
        if (done) Deliver([done, ok] { done(ok ? SignInStatus::Success : SignInStatus::InternalError); });
    });
}

bool LocalGamesService::IsAuthenticated() const {
    std::lock_guard<std::mutex> g(lock_);
    return signedIn_;
}

std::string LocalGamesService::UserId() const { return IsAuthenticated() ? PLAYER_ID : ""; }

std::string LocalGamesService::UserDisplayName() const { return IsAuthenticated() ? PLAYER_NAME : ""; }

void LocalGamesService::ReportProgress(const std::string& achievementId, double percent,
                                       std::function<void(bool)> done) {
    Post([this, achievementId, percent, done = std::move(done)] {
        bool ok = IsAuthenticated() && OpenDb() && std::isfinite(percent);
        if (ok) {
            const double p = std::clamp(percent, 0.0, 100.0);
            Statement st(db_,
                         "INSERT INTO achievements(id, percent, completed) VALUES(?1, ?2, ?2 >= 100) "
                         "ON CONFLICT(id) DO UPDATE SET percent = MAX(percent, ?2), "
                         "completed = MAX(completed, ?2 >= 100)");
            ok = st.Bind(1, achievementId).Bind(2, p).Run();
        }
        if (done) Deliver([done, ok] { done(ok); });
    });
}

void LocalGamesService::LoadAchievements(std::function<void(std::vector<AchievementState>)> done) {
    Post([this, done = std::move(done)] {
        std::vector<AchievementState> out;
        if (IsAuthenticated() && OpenDb()) {
            Statement st(db_, "SELECT id, percent, completed FROM achievements ORDER BY id");
            while (st.Step()) out.push_back({st.Text(0), st.Real(1), st.Int(2) != 0});
        }
        if (done) Deliver([done, out = std::move(out)] { done(out); });
    });
}

void LocalGamesService::ReportScore(int64_t score, const std::string& board, std::function<void(bool)> done) {
    Post([this, score, board, done = std::move(done)] {
        bool ok = IsAuthenticated() && OpenDb() && !board.empty();
        if (ok) {
            SeedLeaderboard(board);
            // A later equal score ranks behind those who got there first.
            Statement st(db_,
                         "INSERT INTO scores(board, player, value, seq) VALUES(?1, ?2, ?3, "
                         "(SELECT COALESCE(MAX(seq), 0) + 1 FROM scores WHERE board = ?1)) "
                         "ON CONFLICT(board, player) DO UPDATE SET value = excluded.value, seq = excluded.seq "
                         "WHERE excluded.value > scores.value");
            ok = st.Bind(1, board).Bind(2, std::string(PLAYER_ID)).Bind(3, score).Run();
        }
        if (done) Deliver([done, ok] { done(ok); });
    });
}

void LocalGamesService::LoadScores(const std::string& board, int rowCount,
                                   std::function<void(LeaderboardScoreData)> done) {
    Post([this, board, rowCount, done = std::move(done)] {
        LeaderboardScoreData data;
        if (IsAuthenticated() && OpenDb() && rowCount > 0) {
            SeedLeaderboard(board);
            Statement st(db_, "SELECT player, value FROM scores WHERE board = ? ORDER BY value DESC, seq, player");
            st.Bind(1, board);
            data.valid = st.Ok();
            int rank = 0;
            while (st.Step()) {
                LeaderboardScore s{st.Text(0), st.Int(1), ++rank};
                if (s.userId == PLAYER_ID) data.playerScore = s;
                if (rank <= rowCount) data.scores.push_back(std::move(s));
            }
        }
        if (done) Deliver([done, data = std::move(data)] { done(data); });
    });
}

void LocalGamesService::LoadUsers(const std::vector<std::string>& ids,
                                  std::function<void(std::vector<UserProfile>)> done) {
    Post([this, ids, done = std::move(done)] {
        std::vector<UserProfile> out;
        if (IsAuthenticated() && OpenDb()) {
            for (const auto& id : ids) {
                Statement st(db_, "SELECT id, name FROM players WHERE id = ?");
                st.Bind(1, id);
                if (st.Step()) out.push_back({st.Text(0), st.Text(1)});
            }
        }
        if (done) Deliver([done, out = std::move(out)] { done(out); });
    });
}

}  // namespace spindle::platform
