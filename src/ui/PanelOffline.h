#pragma once
// The no-internet overlay: it takes itself away as soon as the device is
// reachable again. Lifecycle: Update.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "platform/device/Device.h"

namespace spindle {

class PanelOffline : public engine::Component {
public:
    void Update() override {
        if (Device::InternetReachability() != NetworkReachability::NotReachable) gameObject()->SetActive(false);
    }
};

}  // namespace spindle
