#pragma once
// The two pattern pools (normal and VIP): hands out random patterns the player
// has not completed yet and stores which ones were completed, so every
// pattern comes round once before any repeats. One instance for the run.
// Completed lists are DataManager's (ids in decimal, single spaces).
// Lifecycle: Awake (the single instance loads the pools).
#include <string>
#include <vector>

#include "lathe/BackupPattern.h"
#include "ui/Singleton.h"

namespace spindle {

class PatternController : public Singleton<PatternController> {
public:
    // `backup` must outlive the controller; null means the game's own lists.
    explicit PatternController(const BackupPattern* backup = nullptr) : backupPattern(backup) {}

    // Rebuilds both pools from the backup lists and the completed lists.
    void LoadData();
    // `amount` distinct normal patterns in pick order; throws std::runtime_error
    // "The number of normal pattern is not sufficient" when the pool is smaller.
    std::vector<PatternShape*> GetRandomNormalPatterns(int amount);
    PatternShape* GetRandomVipPattern();
    // The first remaining pattern of that pool with the id, or nullptr.
    PatternShape* GetPatternById(bool isNormal, int id) const;
    PatternShape* GetPatternById(int id) const;
    // Marks `pattern` completed in the pool the level used.
    void RemovePattern(const PatternShape* pattern);

    PatternShape* CurPatternShape() const { return curPatternShape; }
    void SetCurPatternShape(PatternShape* p) { curPatternShape = p; }
    const std::vector<PatternShape*>& RemaingNormalPatterns() const { return remaingNormalPatterns; }
    const std::vector<PatternShape*>& RemainingVipPatterns() const { return remainingVipPatterns; }

protected:
    void OnInit() override;

private:
    struct Pool {
        std::vector<PatternShape*>& remaining;
        const std::vector<std::shared_ptr<PatternShape>>& backup;
        std::string (*read)();
        void (*write)(const std::string&);
    };
    Pool NormalPool();
    Pool VipPool();
    void LoadPool(const Pool& pool);
    void Refill(const Pool& pool);
    void StoreCompleted(const Pool& pool);

    const BackupPattern& Backup() const;
    const BackupPattern* backupPattern;
    PatternShape* curPatternShape = nullptr;
    std::vector<PatternShape*> remaingNormalPatterns;
    std::vector<PatternShape*> remainingVipPatterns;
};

}  // namespace spindle
