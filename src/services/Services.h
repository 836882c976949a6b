#pragma once
// Creates the service objects that live for the whole run (analytics, adverts,
// the main-thread executor) when the scene that normally holds them has not.
#include <string>

namespace spindle {

struct ServiceOptions {
    std::string dataDir;
    std::string remoteConfig;             // empty: <dataDir>/remote_config.json
    std::string ads;                      // ad network settings, "fill=0.8,latency=1.5"
    std::string games;                    // games service settings, "fail=1,latency=0.5"
    std::string consentRegion = "other";  // "eea": the consent form is required
    std::string review;                   // review service settings, "fail=1,launchfail=1"
    bool recordWebAddresses = false;      // headless: web addresses are recorded, not opened
    bool offline = false;
};

class Services {
public:
    // Configures the platform stand-ins (call once, before the first scene).
    static void Configure(const ServiceOptions& options);
    // Adds the service objects if they are missing (idempotent).
    static void EnsureCreated();
    // Points scene changes at the ads facade and the shared loading curtain.
    static void InstallSceneChangeHooks();
};

}  // namespace spindle
