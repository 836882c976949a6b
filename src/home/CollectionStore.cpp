#include "home/CollectionStore.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "data/ModelExporter.h"
#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/storage/Paths.h"

namespace spindle {

namespace fs = std::filesystem;

int CollectionStore::ShelfOf(int slot) {
    int total = 0;
    for (size_t s = 0; s < Utility::CAPACITY_COLLECTION_SHELVES.size(); ++s) {
        total += Utility::CAPACITY_COLLECTION_SHELVES[s];
        if (slot < total) return static_cast<int>(s);
    }
    return static_cast<int>(Utility::CAPACITY_COLLECTION_SHELVES.size()) - 1;
}

int CollectionStore::FirstSlotOf(int shelf) {
    int total = 0;
    for (int s = 0; s < shelf && s < static_cast<int>(Utility::CAPACITY_COLLECTION_SHELVES.size()); ++s)
        total += Utility::CAPACITY_COLLECTION_SHELVES[static_cast<size_t>(s)];
    return total;
}

int CollectionStore::PriceOf(int slot) {
    return std::max(0, PrefManager::GetInt(PrefManager::Key(PrefManager::KEY_ITEM_COLLECTION_PRICE, slot), 0));
}

std::optional<int> CollectionStore::Sell(int slot) {
    if (slot < 0 || slot >= Utility::ITEM_COLLECTION_COUNT) return std::nullopt;
    const fs::path folder = ModelExporter::SlotFolderPath(slot);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return std::nullopt;
    // Out of the shelves first: a rename is all or nothing, so from here on the
    // place is free and the piece can no longer be sold.
    const fs::path aside = fs::path(engine::Paths::PersistentDataPath()) / "model" /
                           (".sold-" + std::to_string(slot) + "-" + std::to_string(::getpid()));
    fs::remove_all(aside, ec);
    fs::rename(folder, aside, ec);
    if (ec) return std::nullopt;
    fs::remove_all(aside, ec);  // a leftover is no slot and is swept away later
    const int price = PriceOf(slot);
    PrefManager::Transaction tx;
    PrefManager::SetCoin(static_cast<int>(std::min<long long>(INT_MAX, 0LL + PrefManager::Coin() + price)));
    tx.Commit();
    return price;
}

}  // namespace spindle
