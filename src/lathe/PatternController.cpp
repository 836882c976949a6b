#include "lathe/PatternController.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>

#include "data/DataManager.h"
#include "data/Utility.h"
#include "engine/core/Random.h"

namespace spindle {

namespace {

// "3 7 12" -> {3, 7, 12}; nothing at all when any piece is not a number (the
// empty string is one empty piece, so it fails too).
std::optional<std::vector<int>> ParseCompleted(const std::string& text) {
    std::vector<int> ids;
    size_t start = 0;
    while (true) {
        // Each space ends a piece, so a doubled or trailing space makes an empty piece and rejects
        // the whole text.
        const size_t end = text.find(' ', start);
        const std::string_view piece(text.data() + start, (end == std::string::npos ? text.size() : end) - start);
        int value = 0;
        const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The end pointer check catches pieces such as "12x", where from_chars succeeds but stops
        // early; numbers too large for int are caught through ec.
        if (piece.empty() || ec != std::errc() || ptr != piece.data() + piece.size()) return std::nullopt;
        ids.push_back(value);
        if (end == std::string::npos) return ids;
        start = end + 1;
    }
}

}  // namespace

void PatternController::OnInit() {
    // Must come before LoadData, which reaches the backup lists through this pointer.
    if (!backupPattern) backupPattern = &BackupPattern::Default();
    LoadData();
}

const BackupPattern& PatternController::Backup() const {
    // Set in OnInit; missing only when the pattern assets failed to load.
    if (!backupPattern) throw std::runtime_error("the pattern assets are not loaded");
    return *backupPattern;
}

PatternController::Pool PatternController::NormalPool() {
    return {remaingNormalPatterns, Backup().backupNormalPatterns, &DataManager::CompletedNormalPatterns,
            &DataManager::SetCompletedNormalPatterns};
}

PatternController::Pool PatternController::VipPool() {
    return {remainingVipPatterns, Backup().backupVipPatterns, &DataManager::CompletedVipPatterns,
            &DataManager::SetCompletedVipPatterns};
}

void PatternController::LoadData() {
    LoadPool(NormalPool());
    LoadPool(VipPool());
}

void PatternController::LoadPool(const Pool& pool) {
    pool.remaining.clear();
    const auto completed = ParseCompleted(pool.read());
    if (!completed) {
        Refill(pool);
        return;
    }
    for (const auto& p : pool.backup)
        if (std::find(completed->begin(), completed->end(), p->id) == completed->end())
            pool.remaining.push_back(p.get());
    // With all ids completed there would be nothing to hand out, so a new round begins at once.
    if (pool.remaining.empty()) Refill(pool);
}

void PatternController::Refill(const Pool& pool) {
    pool.remaining.clear();
    for (const auto& p : pool.backup) pool.remaining.push_back(p.get());
    pool.write("");
}

// The list is rebuilt from what is no longer remaining, in backup order and not in order of
// completion. With backup ids 1, 2, 3 and only 2 remaining it writes "1 3".
void PatternController::StoreCompleted(const Pool& pool) {
    std::string text;
    for (const auto& p : pool.backup) {
        const bool left = std::any_of(pool.remaining.begin(), pool.remaining.end(),
                                      [&](const PatternShape* r) { return r->id == p->id; });
        if (left) continue;
        if (!text.empty()) text += ' ';
        text += std::to_string(p->id);
    }
    pool.write(text);
}

std::vector<PatternShape*> PatternController::GetRandomNormalPatterns(int amount) {
    if (static_cast<int>(Backup().backupNormalPatterns.size()) < amount)
        throw std::runtime_error("The number of normal pattern is not sufficient");
    if (static_cast<int>(remaingNormalPatterns.size()) < amount) Refill(NormalPool());
    std::vector<PatternShape*> candidates = remaingNormalPatterns;
    std::vector<PatternShape*> picked;
    for (int i = 0; i < amount; ++i) {
        const int idx = engine::Random::Range(0, static_cast<int>(candidates.size()));
        picked.push_back(candidates[static_cast<size_t>(idx)]);
        candidates.erase(candidates.begin() + idx);
    }
    return picked;
}

PatternShape* PatternController::GetRandomVipPattern() {
    if (remainingVipPatterns.empty()) Refill(VipPool());
    if (remainingVipPatterns.empty()) return nullptr;  // no VIP patterns at all
    return remainingVipPatterns[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(remainingVipPatterns.size())))];
}

PatternShape* PatternController::GetPatternById(bool isNormal, int id) const {
    const auto& pool = isNormal ? remaingNormalPatterns : remainingVipPatterns;
    for (PatternShape* p : pool)
        if (p->id == id) return p;
    return nullptr;
}

PatternShape* PatternController::GetPatternById(int id) const {
    // Normal patterns are searched first, so an id remaining in both pools gives the normal one.
    if (PatternShape* p = GetPatternById(true, id)) return p;
    return GetPatternById(false, id);
}

void PatternController::RemovePattern(const PatternShape* pattern) {
    if (!pattern) return;
    // The global flag picks the pool, not the pattern itself, so it must still have the value the
    // pattern was chosen under.
    const Pool pool = Utility::IS_USING_NORMAL_PATTERN ? NormalPool() : VipPool();
    auto removeIt = [&] {
        // Compared by id, so a different object with the same id also matches; an id that isn't
        // there leaves the list unchanged.
        auto it = std::find_if(pool.remaining.begin(), pool.remaining.end(),
                               [&](const PatternShape* p) { return p->id == pattern->id; });
        if (it != pool.remaining.end()) pool.remaining.erase(it);
    };
    removeIt();
    if (!pool.remaining.empty()) {
        StoreCompleted(pool);
        return;
    }
    Refill(pool);
    // The pattern just finished is held out of the new round so it can't come up again straight
    // away. This is in memory only: Refill has already saved, and the next LoadData brings the
    // pattern back.
    removeIt();
}

}  // namespace spindle
