#pragma once
// The operating system's run-time permissions (the game asks for
// "android.permission.POST_NOTIFICATIONS"). On a desktop the stand-in shows
// the system's question through a presenter the game installs and keeps the
// answers in permissions.json in the data folder; a refused permission is
// not asked again, as a phone does after a "Don't allow".
#include <functional>
#include <map>
#include <optional>
#include <mutex>
#include <string>

#include "platform/ServiceWorker.h"

namespace spindle::platform {

class PermissionPresenter {
public:
    virtual ~PermissionPresenter() = default;
    virtual void PresentPermission(const std::string& permission, std::function<void(bool granted)> done) = 0;
};

class Permissions {
public:
    static constexpr const char* POST_NOTIFICATIONS = "android.permission.POST_NOTIFICATIONS";
    static Permissions& Get();

    void Configure(const std::string& dataDir);
    void SetPresenter(PermissionPresenter* p);
    void SetDeliverer(ServiceWorker::Deliverer d) { worker_.SetDeliverer(std::move(d)); }

    bool HasUserAuthorizedPermission(const std::string& permission) const;
    // Asks the player (once); `done(granted)` through the deliverer.
    void RequestUserPermission(const std::string& permission, std::function<void(bool granted)> done);

private:
    void Save() const;
    mutable std::mutex lock_;
    std::string dataDir_;
    std::map<std::string, bool> answers_;
    PermissionPresenter* presenter_ = nullptr;
    ServiceWorker worker_;
};

}  // namespace spindle::platform
