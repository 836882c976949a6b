#include "bot/ProgressionErrands.h"

#include <filesystem>
#include <functional>
#include <system_error>

#include "bot/HomeErrands.h"
#include "bot/PlayerBot.h"
#include "data/PieceExport.h"
#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "home/CollectionPanel.h"
#include "home/CollectionStore.h"
#include "home/DailyRewardPanel.h"
#include "home/HomeUiController.h"
#include "home/ItemCollectionSell.h"
#include "home/TipJarRules.h"
#include "home/TipPanel.h"

namespace spindle::bot {

namespace {

constexpr int PATIENCE = 900;

engine::Ref<engine::Selectable> Sel(const engine::Ref<engine::Button>& b) {
    return engine::Ref<engine::Selectable>(b.Get());
}

bool CollectionOpen() {
    CollectionPanel* c = CollectionPanel::Instance();
    return c && c->IsOpen();
}

// Taps the first piece shown on the current shelf so its buttons come up;
// *piece is left empty when there is none or its buttons did not show.
engine::Routine RevealFirstPiece(PlayerBot& bot, engine::Ref<ItemCollectionSell>* piece, int* place) {
    *piece = engine::Ref<ItemCollectionSell>();
    CollectionPanel* c = CollectionPanel::Instance();
    if (!c) co_return;
    const int first = CollectionStore::FirstSlotOf(c->curShelfIndex);
    for (int at = first; at < first + 5; ++at) {
        ItemCollectionSell* sell = c->SellAt(at);
        if (!sell || !c->IsPieceShown(at)) continue;
        const engine::Ref<ItemCollectionSell> ref(sell);
        std::function<bool()> shown = [ref] { return ref && ref->IsSellShown(); };
        bool revealed = false;
        co_await bot.TapSelectable(Sel(sell->showBtn), 120, nullptr);
        co_await bot.WaitUntil(shown, 120, &revealed);
        if (revealed && ref) {
            *piece = ref;
            *place = at;
        }
        co_return;
    }
}

engine::Routine SellOne(PlayerBot& bot) {
    engine::Ref<ItemCollectionSell> ref;
    int place = -1;
    co_await RevealFirstPiece(bot, &ref, &place);
    if (!ref) co_return;
    bot.Screenshot("collection_sell");
    co_await bot.TapSelectable(Sel(ref->sellBtn), 120, nullptr);
    std::function<bool()> gone = [place] {
        CollectionPanel* p = CollectionPanel::Instance();
        return !p || !p->IsPieceShown(place);
    };
    bool sold = false;
    co_await bot.WaitUntil(gone, 300, &sold);
    if (sold) bot.NoteSold(place);
}

// The first piece on the shelf is exported once a run (while the exports
// folder is still empty); check_autoplay reads the files back.
engine::Routine ExportOne(PlayerBot& bot) {
    std::error_code ec;
    const std::filesystem::path folder(PieceExport::DefaultFolder());
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_empty(folder, ec)) co_return;
    engine::Ref<ItemCollectionSell> ref;
    int place = -1;
    co_await RevealFirstPiece(bot, &ref, &place);
    if (!ref) co_return;
    std::function<bool()> written = [ref] { return !ref || ref->lastExport.has_value(); };
    co_await bot.TapSelectable(Sel(ref->exportBtn), 120, nullptr);
    co_await bot.WaitUntil(written, 300, nullptr);
    co_await bot.Wait(20);
    bot.Screenshot("collection_export");
    // Tapping the piece again puts its buttons away.
    if (ref && ref->IsSellShown()) co_await bot.TapSelectable(Sel(ref->showBtn), 120, nullptr);
}

// A kept piece opens the collection: its presentation plays out, the first
// piece of a run is exported, and every third level (and on the first
// piece's sell tutorial) a piece is sold.
engine::Routine Collection(PlayerBot& bot, int levelIndex) {
    if (!CollectionOpen()) co_return;
    std::function<bool()> effect = [] {
        CollectionPanel* c = CollectionPanel::Instance();
        return !c || !c->isShowingNewItem || (c->newItemEffect && c->newItemEffect->ActiveSelf());
    };
    bool presenting = false;
    co_await bot.WaitUntil(effect, PATIENCE, &presenting);
    if (CollectionPanel* c = CollectionPanel::Instance(); presenting && c && c->isShowingNewItem) {
        co_await bot.Wait(30);
        bot.Screenshot("collection_new_piece");
    }
    std::function<bool()> presented = [] {
        CollectionPanel* c = CollectionPanel::Instance();
        return !c || !c->isShowingNewItem;
    };
    co_await bot.WaitUntil(presented, PATIENCE, nullptr);
    co_await bot.Wait(30);
    bot.Screenshot("collection");
    // The export's tap on the piece ends the sell tutorial too: noted before.
    const bool tutorial = Utility::IS_SHOWING_COLLECTION_TUTORIAL;
    co_await ExportOne(bot);
    if (levelIndex >= 0 && (levelIndex % 3 == 2 || tutorial)) co_await SellOne(bot);
    CollectionPanel* c = CollectionPanel::Instance();
    if (!c) co_return;
    std::function<bool()> closed = [] { return !CollectionOpen(); };
    for (int tries = 0; tries < 3 && CollectionOpen(); ++tries) {
        co_await bot.TapSelectable(Sel(c->homeBtn), 300, nullptr);
        co_await bot.WaitUntil(closed, 120, nullptr);
        c = CollectionPanel::Instance();
        if (!c) break;
    }
}

// The calendar shows on the first home visit of a new day: take the gift.
engine::Routine DailyGift(PlayerBot& bot, int levelIndex) {
    HomeUiController* home = HomeUiController::Instance();
    auto* daily = home ? dynamic_cast<DailyRewardPanel*>(home->dailyRewardPanel.Get()) : nullptr;
    if (!daily || !daily->Showing()) co_return;
    co_await bot.Wait(40);
    bot.Screenshot("daily_reward");
    const engine::Ref<DailyRewardPanel> ref(daily);
    std::function<bool()> closed = [ref] { return !ref || !ref->Showing(); };
    // Looking only (the last visit): close it and leave the day due.
    const auto& button = levelIndex < 0 ? daily->closeBtn : daily->claimBtn;
    co_await bot.TapSelectable(Sel(button), 300, nullptr);
    co_await bot.WaitUntil(closed, PATIENCE, nullptr);
}

// A full jar is opened through its rewarded advert.
engine::Routine TipsJar(PlayerBot& bot, int levelIndex) {
    HomeUiController* home = HomeUiController::Instance();
    if (levelIndex < 0 || !home || !TipJarRules::IsFull() || !home->tipContainerObj) co_return;
    const engine::Ref<engine::GameObject> jar = home->tipContainerObj;
    auto* tip = dynamic_cast<TipPanel*>(home->tipPanel.Get());
    if (!tip) co_return;
    const engine::Ref<TipPanel> ref(tip);
    std::function<bool()> open = [ref] { return ref && ref->Showing(); };
    bool opened = false;
    co_await bot.Tap(jar, 120, nullptr);
    co_await bot.WaitUntil(open, 120, &opened);
    if (!opened) co_return;
    co_await bot.Wait(20);
    bot.Screenshot("tips_full");
    std::function<bool()> paid = [ref] { return !ref || !ref->Showing(); };
    const engine::Ref<engine::GameObject> openBtn(ref->openBtn ? ref->openBtn->gameObject() : nullptr);
    co_await bot.TapUntil(openBtn, paid, 4, nullptr);
    if (ref && ref->Showing() && ref->closeBtn) co_await bot.TapSelectable(Sel(ref->closeBtn), 120, nullptr);
}

}  // namespace

void RegisterProgressionErrands() {
    HomeErrands::Add("daily_reward", DailyGift);
    HomeErrands::Add("collection", Collection);
    HomeErrands::Add("tips_jar", TipsJar);
}

}  // namespace spindle::bot
