/*
 * Holds the one active device backend and swaps it on request. The local device stores no
 * connection state: both its getter and its setter go through the advertising network's online
 * flag.
 */
#include "platform/device/Device.h"

#include "platform/ads/AdNetwork.h"

namespace spindle {

namespace {
std::unique_ptr<DeviceBackend>& Slot() {
    // Built on first use, so a caller that never sets a backend gets the local one.
    static std::unique_ptr<DeviceBackend> backend = std::make_unique<LocalDevice>();
    return backend;
}
}  // namespace

NetworkReachability LocalDevice::InternetReachability() const {
    return Offline() ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
}

void LocalDevice::SetOffline(bool offline) { platform::AdNetwork::Get().SetOnline(!offline); }

bool LocalDevice::Offline() const { return !platform::AdNetwork::Get().Online(); }

DeviceBackend& Device::Backend() { return *Slot(); }

void Device::SetBackend(std::unique_ptr<DeviceBackend> backend) {
    // The slot is never left empty, which lets Backend dereference it unchecked. The old backend
    // is destroyed here, so references obtained earlier must not be kept.
    Slot() = backend ? std::move(backend) : std::make_unique<LocalDevice>();
}

LocalDevice* Device::Local() { return dynamic_cast<LocalDevice*>(Slot().get()); }

}  // namespace spindle
