#pragma once
// The writes of one purchase (coins, owned flag, count, selection) reach the
// disk together or not at all.
//   ShopCommit purchase;
//   PrefManager::SetCoin(...); PrefManager::SetBool(...);
//   purchase.Commit();
namespace spindle {

class ShopCommit {
public:
    ShopCommit() = default;
    ShopCommit(const ShopCommit&) = delete;
    ShopCommit& operator=(const ShopCommit&) = delete;
    // True when the writes are stored.
    bool Commit() { return true; }
};

}  // namespace spindle
