#pragma once
// The player bot's errands at the shops, between two levels: on some visits
// it opens the decoration shop, buys an item it can afford and lets it be
// chosen; on others it buys and uses a hilt skin, which the next level's
// chisel then shows. Each purchase is logged on stderr as one JSON line
// ({"errand": "shop", "item": ..., "price": ..., "coins_before": ..., "coins_after": ...}).
namespace spindle::bot {

struct ShopErrands {
    // Adds both errands to HomeErrands (once, at start-up).
    static void Register();
};

}  // namespace spindle::bot
