#pragma once
// The artifact screens' view records (besides ArtifactUiData, which the hero view carries, and the rune card
// ArtifactRuneUiData of the widgets) and their UI event records. Plain records: the module fills them, the
// screens draw them, events carry what the raiser showed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/base/DisplayEvent.h"
#include "widgets/cards/ArtifactRuneUiData.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

using HeroUiDataPtr = std::shared_ptr<HeroUiData>;
using ArtifactUiDataPtr = std::shared_ptr<ArtifactUiData>;
using ArtifactRuneUiDataPtr = std::shared_ptr<ArtifactRuneUiData>;
using RewardUiDataList = std::vector<RewardUiDataPtr>;

// A hole without a rune. The view states are one below the record's hole states (1 open, 2 can open, 3 closed).
class ArtifactRuneOpenUiData : public ListItemData {
public:
    static constexpr int32_t CAN_INSERTED = 0, NOT_OPEN = 1, NOT_REACH = 2;
    int32_t runeHoleState = NOT_REACH;
    std::string description;  // closed holes: the design hole's text
    int32_t needCash = 0;     // openable holes: the price
};
using ArtifactRuneOpenUiDataPtr = std::shared_ptr<ArtifactRuneOpenUiData>;
// One entry per hole in hole order: an ArtifactRuneUiData (a rune inlaid) or an ArtifactRuneOpenUiData.
using RuneHoleList = std::vector<ListItemDataPtr>;

class ArtifactStrengthenUiData {
public:
    int32_t nextStrengthenLevel = 0;
    double nextAddPercent = 0;
    RewardUiDataList consumeList;
    RewardUiDataList protectConsumeList;
    bool isWillFail = false;  // the attempt's row offers protection
    bool isProtect = false;   // the choice of the last strengthen request
};
using ArtifactStrengthenUiDataPtr = std::shared_ptr<ArtifactStrengthenUiData>;

class ArtifactAdvancedUiData {
public:
    std::string description;
    RewardUiDataList consumeList;
    std::string res;  // picture of the advanced artifact
    int32_t advancedLevel = 1;  // after this advance
    int32_t strengthNeedLevel = 0;
    int32_t heroStrengthNeedLevel = 0;
    int32_t heroStarNeedLevel = 0;
};
using ArtifactAdvancedUiDataPtr = std::shared_ptr<ArtifactAdvancedUiData>;

class ArtifactDevelopEvent : public DisplayEvent {
public:
    explicit ArtifactDevelopEvent(const std::string& type, HeroUiDataPtr h = nullptr)
        : DisplayEvent(type), hero(std::move(h)) {}
    HeroUiDataPtr hero;
};

class ArtifactStrengthenEvent : public DisplayEvent {
public:
    explicit ArtifactStrengthenEvent(const std::string& type, HeroUiDataPtr h = nullptr, bool protect = false)
        : DisplayEvent(type), hero(std::move(h)), isProtect(protect) {}
    HeroUiDataPtr hero;
    bool isProtect = false;
};

class ArtifactOpenRuneHoleEvent : public DisplayEvent {
public:
    explicit ArtifactOpenRuneHoleEvent(const std::string& type, HeroUiDataPtr h = nullptr, int32_t hole = 0)
        : DisplayEvent(type), hero(std::move(h)), holeIndex(hole) {}
    HeroUiDataPtr hero;
    int32_t holeIndex = 0;
};

class ArtifactRuneEvent : public DisplayEvent {
public:
    explicit ArtifactRuneEvent(const std::string& type, ArtifactRuneUiDataPtr r = nullptr, int32_t hole = 0)
        : DisplayEvent(type), runeData(std::move(r)), holeIndex(hole) {}
    ArtifactRuneUiDataPtr runeData;
    int32_t holeIndex = 0;
};

class ArtifactRuneCompoundEvent : public DisplayEvent {
public:
    explicit ArtifactRuneCompoundEvent(const std::string& type, ArtifactRuneUiDataPtr r = nullptr)
        : DisplayEvent(type), rune(std::move(r)) {}
    ArtifactRuneUiDataPtr rune;
};

}  // namespace vt
