#pragma once
// The phone's device services that the game touches directly: the short
// vibration and the network reachability. A backend provides them; the local
// one (the default) records vibrations instead of shaking anything and is
// online unless told otherwise (--offline, or the toggle key).
#include <memory>

namespace spindle {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

// What a device backend must provide.
class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;
    // The device's short standard vibration.
    virtual void Vibrate() = 0;
    virtual NetworkReachability InternetReachability() const = 0;
};

// Desktop stand-in: counts vibrations and reports a switchable network.
class LocalDevice : public DeviceBackend {
public:
    void Vibrate() override { ++vibrations_; }
    NetworkReachability InternetReachability() const override {
        return offline_ ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    int Vibrations() const { return vibrations_; }
    void SetOffline(bool offline) { offline_ = offline; }
    bool Offline() const { return offline_; }

private:
    int vibrations_ = 0;
    bool offline_ = false;
};

class Device {
public:
    static void Vibrate() { Backend().Vibrate(); }
    static NetworkReachability InternetReachability() { return Backend().InternetReachability(); }
    static DeviceBackend& Backend();
    // Replaces the backend (a phone build, tests); nullptr restores a fresh local one.
    static void SetBackend(std::unique_ptr<DeviceBackend> backend);
    // The local backend when it is the one in use, else nullptr.
    static LocalDevice* Local();
};

}  // namespace spindle
