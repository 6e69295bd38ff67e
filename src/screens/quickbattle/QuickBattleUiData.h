#pragma once
// One stage row of the quick-battle block, and the event a host raises for a button press on it.
#include <cstdint>
#include <memory>
#include <string>

#include "display/base/DisplayEvent.h"
#include "platform/amf/Value.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

class QuickBattleUiData : public ListItemData {
public:
    std::string instanceId;
    std::string chapterId;
    int32_t idx = 0;
    std::string instanceName;
    int32_t star = 0;
    std::string res;  // the row shows the small picture res + "s"
    bool isOpen = false;
    bool isEelite = false;
    bool isReset = false;
    int32_t resetTime = 0;
    int32_t lastTime = 0;
    int32_t maxTime = 0;
    int32_t energy = 0;
    int32_t oneQuickNeedEnergy = 0;
    int32_t tenQuickNeedEnergy = 0;
    amf::Value param{amf::Null{}};
};

using QuickBattleUiDataPtr = std::shared_ptr<QuickBattleUiData>;

class QuickBattleEvent : public DisplayEvent {
public:
    static constexpr int32_t TYPE_FIGHT = 0;
    static constexpr int32_t TYPE_QUICK_BATTLE = 1;
    static constexpr int32_t TYPE_TEN_QUICK_BATTLE = 2;
    static constexpr int32_t TYPE_RESET = 3;

    explicit QuickBattleEvent(const std::string& type) : DisplayEvent(type) {}
    QuickBattleUiDataPtr battleData;
    std::shared_ptr<ListItemData> materialData;  // what the host was looking for (a reward or hero view record)
    int32_t type = TYPE_FIGHT;
};

}  // namespace vt
