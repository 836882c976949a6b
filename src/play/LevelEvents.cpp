/*
 * Gathers the order's type and pattern id from shared state at the moment of the call and sends
 * them with the caller's step figures as one event.
 */
#include "play/LevelEvents.h"

#include "data/Utility.h"
#include "lathe/PatternController.h"
#include "lathe/PatternShape.h"
#include "services/AnalyticsManager.h"

namespace spindle {

std::string LevelEvents::OfferType() { return Utility::IS_USING_NORMAL_PATTERN ? "normal" : "best_offer"; }

std::string LevelEvents::ItemId() {
    auto* pc = PatternController::Instance();
    // A missing controller and a controller with no pattern both end as null, which gives "0"
    // below.
    const PatternShape* p = pc ? pc->CurPatternShape() : nullptr;
    return std::to_string(p ? p->id : 0);
}

void LevelEvents::LogLevelEnd(const std::string& stepName, const std::string& accuracyType, int accuracyValue,
                              double seconds) {
    // The accuracy is widened to a 64-bit integer and the time stays a double in seconds, so both
    // go out as numbers, while the pattern id goes out as text.
    AnalyticsManager::LogEvent("tarn_level_end", {RankParameter(),
                                                  {"step_name", stepName},
                                                  {"item_id", ItemId()},
                                                  {"offer_type", OfferType()},
                                                  {"accuracy_type", accuracyType},
                                                  {"accuracy_value", static_cast<int64_t>(accuracyValue)},
                                                  {"time", seconds}});
}

}  // namespace spindle
