#include "platform/device/Device.h"

namespace spindle {

namespace {
std::unique_ptr<DeviceBackend>& Slot() {
    static std::unique_ptr<DeviceBackend> backend = std::make_unique<LocalDevice>();
    return backend;
}
}  // namespace

DeviceBackend& Device::Backend() { return *Slot(); }

void Device::SetBackend(std::unique_ptr<DeviceBackend> backend) {
    Slot() = backend ? std::move(backend) : std::make_unique<LocalDevice>();
}

LocalDevice* Device::Local() { return dynamic_cast<LocalDevice*>(Slot().get()); }

}  // namespace spindle
