/*
 * Changes scenes through a replaceable table of callbacks, and adds small helpers for text, chisel
 * ownership and comparing point lists. LoadScene reads the one shared hook table, hides the
 * banners, then either requests the change at once or hands the loading panel a callback that
 * requests it. The layers that own the adverts and the panel must fill in their hooks before a
 * scene change if they are to take part in it.
 */
#include "data/Utility.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/PrefManager.h"
#include "engine/core/SceneManager.h"

namespace spindle {

namespace {
Utility::SceneChangeHooks DefaultHooks() {
    Utility::SceneChangeHooks h;
    h.RequestSceneChange = [](const std::string& name) { engine::SceneManager::LoadScene(name); };
    return h;
}

void RequestSceneChange(const std::string& name) {
    const auto& request = Utility::Hooks().RequestSceneChange;
    if (request)
        request(name);
    else
        engine::SceneManager::LoadScene(name);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool Approximately(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}
}  // namespace

Utility::SceneChangeHooks& Utility::Hooks() {
    static SceneChangeHooks hooks = DefaultHooks();
    return hooks;
}

void Utility::ResetHooks() { Hooks() = DefaultHooks(); }

void Utility::LoadScene(const std::string& sceneName, bool isShowLoading, float loadingSpeed) {
    SceneChangeHooks& hooks = Hooks();
    if (hooks.HideAllBannerAds) hooks.HideAllBannerAds();
    // An unset HasLoadingPanel counts as a panel being there; an unset ShowLoadingPanel means
    // there is none.
    const bool hasPanel = hooks.ShowLoadingPanel && (!hooks.HasLoadingPanel || hooks.HasLoadingPanel());
    if (!isShowLoading || !hasPanel) {
        RequestSceneChange(sceneName);
        return;
    }
    // The panel lives in the shared layer and survives the change: it covers
    // the old scene, the change is queued, then it fades out over the new one.
    hooks.ShowLoadingPanel(loadingSpeed, [sceneName] {
        // The name is captured by value because this may run after LoadScene has returned and the
        // caller's string is gone.
        RequestSceneChange(sceneName);
        if (const auto& hide = Hooks().HideLoadingPanel) hide();
    });
}

std::string Utility::ToFormattedString(const DateTime& date) { return date.ToString(); }

// Only ASCII capitals change; inner tabs and other bytes pass through, so " Golden Hand " gives
// "golden_hand".
std::string Utility::ToSnakeCase(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    std::string out;
    out.reserve(end - begin);
    for (size_t i = begin; i < end; ++i) {
        const char c = text[i];
        // Each single space becomes one "_", so runs of spaces keep their length.
        if (c == ' ')
            out += '_';
        else if (c >= 'A' && c <= 'Z')
            out += static_cast<char>(c - 'A' + 'a');
        else
            out += c;
    }
    return out;
}

void Utility::OwnAllChisels() {
    for (int i = 0; i <= MAX_CHISEL_INDEX; ++i)
        PrefManager::SetBool(PrefManager::KeyNoSeparator(PrefManager::KEY_IS_OWNED_CHISEL, i), true);
}

bool Utility::IsTheSameArray(const std::vector<engine::Vector2>* a, const std::vector<engine::Vector2>* b) {
    if (!a && !b) return true;
    // Equal lengths must be settled first, as the loop indexes both lists by the size of a.
    if (!a || !b || a->size() != b->size()) return false;
    for (size_t i = 0; i < a->size(); ++i)
        if (!Approximately((*a)[i].x, (*b)[i].x) || !Approximately((*a)[i].y, (*b)[i].y)) return false;
    return true;
}

}  // namespace spindle
