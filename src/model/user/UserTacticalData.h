#pragma once
// A formation: six hero slots (three teams of a lead in the even slot and a substitute in the odd one) and
// three pet slots, one per team; the saved-formation record 2012001 and another player's formation 2012002.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "model/hero/Hero.h"
#include "model/user/UserRozivi.h"

namespace vt {

class DUserTacticalInfo : public amf::Typed {
public:
    std::string id;
    std::optional<std::vector<std::optional<std::string>>> heroIdSlots;  // null entries for empty slots
    std::optional<std::vector<amf::Value>> roziviPetIdxSlots;             // pet index per pet slot; -1: none
    void fields(amf::Fields& f) override {
        f("id", id);
        f("heroIdSlots", heroIdSlots);
        f("roziviPetIdxSlots", roziviPetIdxSlots);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

// Another player's formation in full (2012002): hero records by slot, pet records by pet slot, and that
// player's dragon level and whole pet list, from which its heroes' attributes are built.
class DUserTacticalDetailInfo : public amf::Typed {
public:
    std::string id;
    std::optional<std::vector<std::shared_ptr<DHeroInfo>>> heroSlots;       // null entries for empty slots
    std::optional<std::vector<std::shared_ptr<DRoziviPetInfo>>> roziviPetSlots;
    int32_t roziviLevel = 0;
    std::optional<std::vector<std::shared_ptr<DRoziviPetInfo>>> roziviPets;  // null where not owned
    void fields(amf::Fields& f) override {
        f("id", id);
        f("heroSlots", heroSlots);
        f("roziviPetSlots", roziviPetSlots);
        f("roziviLevel", roziviLevel);
        f("roziviPets", roziviPets);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class UserTacticalData {
public:
    static constexpr int32_t MAX_NUM_HERO_SLOTS = 6;
    static constexpr int32_t MAX_NUM_PET_SLOTS = 3;

    std::string id;
    int32_t roziviLevel = 0;
    std::vector<UserRoziviPetPtr> roziviPets;
    std::vector<HeroPtr> heroSlots;            // null or past the end: an empty slot
    std::vector<UserRoziviPetPtr> roziviPetSlots;

    // Fills one of the current player's own formations: heroes and pets resolved through the current record.
    void initByMsgInfo(const DUserTacticalInfo& info);
    // Fills another player's formation: its pets first, then heroes made from the records (no owner) whose
    // attributes include this formation's dragon level and pets; each hero carries its team's pet. A list the
    // record lacks leaves the formation's own list as it was.
    void initByMsgDetailInfo(const DUserTacticalDetailInfo& info);
    // Puts the current player's pets into the pet slots and onto the heroes of each team.
    void recordRoziviPets(const std::optional<std::vector<amf::Value>>& idx);
    // Copies the slot lists (new lists, the same heroes and pets) and the dragon level into the target.
    std::shared_ptr<UserTacticalData> clone(std::shared_ptr<UserTacticalData> target) const;
    // The ids of the placed heroes in slot order, empty slots skipped (a compact list, not indexed by slot).
    std::vector<std::string> readHeroIds() const;
    // The sum of every placed hero's fighting number, substitutes included; cut to 32 bits.
    int32_t fightingNumber() const;
    bool isEmpty() const;
    HeroPtr slot(size_t i) const { return i < heroSlots.size() ? heroSlots[i] : nullptr; }
    void setSlot(size_t i, HeroPtr h);
};
using UserTacticalDataPtr = std::shared_ptr<UserTacticalData>;

}  // namespace vt
