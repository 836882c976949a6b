#pragma once
// The "tarn_level_end" report every stage sends when the one before it ends.
#include <string>

namespace spindle {

struct LevelEvents {
    // rank, step_name, item_id, offer_type, accuracy_type, accuracy_value, time.
    static void LogLevelEnd(const std::string& stepName, const std::string& accuracyType, int accuracyValue,
                            double seconds);
    // "normal" for a normal order, "best_offer" for a VIP one.
    static std::string OfferType();
    // The current pattern's id in decimal ("0" with none).
    static std::string ItemId();
};

}  // namespace spindle
