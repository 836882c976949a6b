#pragma once
// The phone's device services that the game touches directly: the short
// vibration and the network reachability. A backend provides them; the local
// one (the default) records vibrations instead of shaking anything and reports
// the connection of the local network stand-in (--offline, F9 in a window).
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

// Desktop stand-in: counts vibrations; the network is the one the advertising
// stand-in uses, so every part of the game sees the same connection.
class LocalDevice : public DeviceBackend {
public:
    void Vibrate() override { ++vibrations_; }
    NetworkReachability InternetReachability() const override;
    int Vibrations() const { return vibrations_; }
    void SetOffline(bool offline);
    bool Offline() const;

private:
    int vibrations_ = 0;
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
