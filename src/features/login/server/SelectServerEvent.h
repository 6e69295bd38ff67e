#pragma once
// The zone selection screen's tap on a zone: the zone's view record.
#include <memory>
#include <string>

#include "display/base/DisplayEvent.h"
#include "features/login/server/ServerUiData.h"

namespace vt {

class SelectServerEvent : public DisplayEvent {
public:
    explicit SelectServerEvent(const std::string& type, ServerUiDataPtr data = nullptr)
        : DisplayEvent(type), uiData(std::move(data)) {}
    ServerUiDataPtr uiData;
};

}  // namespace vt
