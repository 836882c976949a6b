#include "ui/SaveStatusNotice.h"

#include "engine/math/Math.h"
#include "engine/storage/PreferenceStore.h"
#include "ui/ToastMessage.h"

namespace spindle {

namespace {
bool g_told = false;
float g_sinceRetry = 0;
}  // namespace

std::string SaveStatusNotice::Message(const std::string& reason) { return "Progress cannot be saved: " + reason; }

bool SaveStatusNotice::Told() { return g_told; }

void SaveStatusNotice::Tick(float dt) {
    if (!engine::PreferenceStore::HasDefault()) return;
    auto& store = engine::PreferenceStore::Default();
    if (store.WriteFailure().empty()) {
        g_told = false;
        g_sinceRetry = 0;
        return;
    }
    if ((g_sinceRetry += dt) >= RETRY_SECONDS) {
        g_sinceRetry = 0;
        if (store.Flush()) {
            g_told = false;
            return;
        }
    }
    // Shown once there is somewhere to show it; long enough to be read.
    if (!g_told)
        if (ToastMessage* toast = ToastMessage::Instance()) {
            toast->ShowToast(Message(store.WriteFailure()), engine::Color(1.0f, 0.85f, 0.4f, 1.0f), 28, 4.0f);
            g_told = true;
        }
}

}  // namespace spindle
