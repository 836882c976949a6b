#include "shop/ShopAnalytics.h"

#include <cctype>

#include "services/AnalyticsManager.h"

namespace spindle {

std::string ShopAnalytics::ItemId(ItemShopType type, int index) {
    const std::string n = std::to_string(index + 1);
    if (type == ItemShopType::FLOWER) return "tree_" + n;
    std::string name(ItemShopTypeName(type));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name + "_" + n;
}

std::string ShopAnalytics::RewardId(ItemShopType type, int index) {
    return type == ItemShopType::FLOWER ? std::to_string(index + 1) : ItemId(type, index);
}

void ShopAnalytics::SelectContent(const std::string& screen, const std::string& button) {
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::SelectContent,
                               {RankParameter(), {"screen_name", screen}, {"button_id", button}});
}

void ShopAnalytics::ScreenView(const std::string& screen) {
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::ScreenView, {{"screen_name", screen}});
}

void ShopAnalytics::Reward(const char* event, const std::string& rewardId, const std::string& screen) {
    AnalyticsManager::LogEvent(event, {RankParameter(), {"reward_id", rewardId}, {"screen_name", screen}});
}

void ShopAnalytics::Tutorial(const char* event, const std::string& name) {
    AnalyticsManager::LogEvent(event, {{"tutorial_name", name}});
}

}  // namespace spindle
