#include "platform/device/Permissions.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace spindle::platform {

namespace fs = std::filesystem;

Permissions& Permissions::Get() {
    static Permissions p;
    return p;
}

void Permissions::Configure(const std::string& dataDir) {
    std::lock_guard<std::mutex> g(lock_);
    dataDir_ = dataDir;
    answers_.clear();
    std::ifstream in(fs::path(dataDir) / "permissions.json");
    if (!in) return;
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) return;
    for (const auto& [k, v] : doc.items())
        if (v.is_boolean()) answers_[k] = v.get<bool>();
}

void Permissions::SetPresenter(PermissionPresenter* p) {
    std::lock_guard<std::mutex> g(lock_);
    presenter_ = p;
}

bool Permissions::HasUserAuthorizedPermission(const std::string& permission) const {
    std::lock_guard<std::mutex> g(lock_);
    const auto it = answers_.find(permission);
    return it != answers_.end() && it->second;
}

void Permissions::Save() const {
    if (dataDir_.empty()) return;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [k, v] : answers_) doc[k] = v;
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    const fs::path tmp = fs::path(dataDir_) / "permissions.json.tmp";
    std::ofstream(tmp) << doc.dump();
    fs::rename(tmp, fs::path(dataDir_) / "permissions.json", ec);
}

void Permissions::RequestUserPermission(const std::string& permission, std::function<void(bool)> done) {
    PermissionPresenter* p;
    std::optional<bool> known;
    {
        std::lock_guard<std::mutex> g(lock_);
        p = presenter_;
        if (const auto it = answers_.find(permission); it != answers_.end()) known = it->second;
    }
    if (known || !p) {
        const bool granted = known.value_or(false);
        if (done) worker_.Deliver([done, granted] { done(granted); });
        return;
    }
    p->PresentPermission(permission, [this, permission, done](bool granted) {
        {
            std::lock_guard<std::mutex> g(lock_);
            answers_[permission] = granted;
            Save();
        }
        if (done) worker_.Deliver([done, granted] { done(granted); });
    });
}

}  // namespace spindle::platform
