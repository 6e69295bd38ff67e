#pragma once
// The event records the equipment screens raise (each a DisplayEvent whose id is the event name).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/base/DisplayEvent.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

// A hero chosen in the hero list of the armor (501) or trinket (502) tab.
class EquipHeroSelectEvent : public DisplayEvent {
public:
    using DisplayEvent::DisplayEvent;
    std::shared_ptr<HeroUiData> hero;
    int32_t type = 501;
};

// A trinket slot tab chosen.
class TrinketChangeEvent : public DisplayEvent {
public:
    using DisplayEvent::DisplayEvent;
    int32_t type = 0;
};

class TrinketEvent : public DisplayEvent {
public:
    using DisplayEvent::DisplayEvent;
    TrinketUiDataPtr data;
    std::string heroId;
};

// The material-sources button of the armor evolve screen.
class ArmorQuickBattleEvent : public DisplayEvent {
public:
    using DisplayEvent::DisplayEvent;
    RewardUiDataPtr itemData;
    std::vector<RewardUiDataPtr> allItemData;
    EquipUiDataPtr equipUiData;
};

class EquipEvent : public DisplayEvent {
public:
    using DisplayEvent::DisplayEvent;
    EquipUiDataPtr data;
    std::string heroId;
    int32_t param = 0;  // sub-tab: 0 strengthen, 1 evolve
};

class TrinketTransferEvent : public DisplayEvent {
public:
    using DisplayEvent::DisplayEvent;
    std::string heroId;
    TrinketUiDataPtr trinketData;   // worn
    TrinketUiDataPtr materialData;  // from the bag
};

class TrinketStrengthenEvent : public DisplayEvent {
public:
    using DisplayEvent::DisplayEvent;
    std::string heroId;
    TrinketUiDataPtr trinketData;
    TrinketUiDataPtr materialData;
};

// The auto-sell button of a trinket slot's bag.
class TrinketSellEvent : public DisplayEvent {
public:
    using DisplayEvent::DisplayEvent;
    int32_t type = 0;
};

class TrinketPolishEvent : public DisplayEvent {
public:
    using DisplayEvent::DisplayEvent;
    std::string heroId;
    TrinketUiDataPtr targetData;  // worn
    int32_t targetPolishIndex = -1;
    TrinketUiDataPtr removeData;  // from the bag
};

}  // namespace vt
