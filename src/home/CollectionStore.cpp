#include "home/CollectionStore.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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

namespace {

constexpr const char* ASIDE_PREFIX = ".sold-";

void Step(const char* step) {
    if (CollectionStore::stepHook) CollectionStore::stepHook(step);
}

// ".sold-<slot>-<sale>" in the models folder: a piece taken off its shelf by sale number `sale`.
fs::path AsidePath(int slot, int sale) {
    return fs::path(engine::Paths::PersistentDataPath()) / "model" /
           (ASIDE_PREFIX + std::to_string(slot) + "-" + std::to_string(sale));
}

bool ParseAside(const std::string& name, int& slot, int& sale) {
    if (name.rfind(ASIDE_PREFIX, 0) != 0) return false;
    const std::string rest = name.substr(std::string(ASIDE_PREFIX).size());
    const size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 >= rest.size()) return false;
    const auto digits = [](const std::string& t) {
        return !t.empty() && t.size() < 10 &&
               std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string a = rest.substr(0, dash), b = rest.substr(dash + 1);
    if (!digits(a) || !digits(b)) return false;
    slot = std::stoi(a);
    sale = std::stoi(b);
    return true;
}

// Pays sale `sale` of `slot` and records it as paid, in one commit.
int Pay(int slot, int sale) {
    const int price = CollectionStore::PriceOf(slot);
    PrefManager::Transaction tx;
    PrefManager::SetCoin(static_cast<int>(std::min<long long>(INT_MAX, 0LL + PrefManager::Coin() + price)));
    PrefManager::SetInt(CollectionStore::KEY_LAST_PAID_SALE, sale);
    tx.Commit();
    return price;
}

}  // namespace

std::optional<int> CollectionStore::Sell(int slot) {
    if (slot < 0 || slot >= Utility::ITEM_COLLECTION_COUNT) return std::nullopt;
    const fs::path folder = ModelExporter::SlotFolderPath(slot);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return std::nullopt;
    // Out of the shelves first: a rename is all or nothing, so from here on the
    // place is free and the piece can no longer be sold. The folder's new name
    // carries the sale's number, so a death before the payment is paid at the
    // next start, and one after it is not paid again.
    const int sale = PrefManager::GetInt(KEY_LAST_PAID_SALE, 0) + 1;
    const fs::path aside = AsidePath(slot, sale);
    fs::remove_all(aside, ec);
    fs::rename(folder, aside, ec);
    if (ec) return std::nullopt;
    Step("aside");
    const int price = Pay(slot, sale);
    Step("paid");
    fs::remove_all(aside, ec);  // a leftover goes at the next start
    return price;
}

void CollectionStore::RecoverAtStart() {
    const fs::path models = fs::path(engine::Paths::PersistentDataPath()) / "model";
    std::error_code ec;
    if (!fs::is_directory(models, ec)) return;
    struct Aside {
        int sale, slot;
        fs::path path;
    };
    std::vector<Aside> asides;
    for (const auto& entry : fs::directory_iterator(models, ec)) {
        int slot = 0, sale = 0;
        if (ParseAside(entry.path().filename().string(), slot, sale)) asides.push_back({sale, slot, entry.path()});
    }
    std::sort(asides.begin(), asides.end(), [](const Aside& a, const Aside& b) { return a.sale < b.sale; });
    for (const Aside& a : asides) {
        if (a.sale > PrefManager::GetInt(KEY_LAST_PAID_SALE, 0) && a.slot < Utility::ITEM_COLLECTION_COUNT) {
            const int price = Pay(a.slot, a.sale);
            std::fprintf(stderr, "collection: the sale of slot %d was paid after an interruption (%d coins)\n", a.slot,
                         price);
        }
        fs::remove_all(a.path, ec);
    }
}

}  // namespace spindle
