#pragma once
// The pet screens' event records: they carry view records, from which the dragon module reads the pet index,
// the gem slot and the gem's design id.
#include <cstdint>
#include <memory>
#include <string>

#include "display/base/DisplayEvent.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class RoziviPetEvent : public DisplayEvent {
public:
    explicit RoziviPetEvent(const std::string& type, RoziviPetUiDataPtr pet = nullptr)
        : DisplayEvent(type), roziviPet(std::move(pet)) {}
    RoziviPetUiDataPtr roziviPet;
};

class ItemGemDevelopEvent : public DisplayEvent {
public:
    explicit ItemGemDevelopEvent(const std::string& type, RoziviPetUiDataPtr pet = nullptr, int32_t slot = 0)
        : DisplayEvent(type), roziviPet(std::move(pet)), index(slot) {}
    RoziviPetUiDataPtr roziviPet;
    int32_t index = 0;
};

class ItemGetGemEvent : public DisplayEvent {
public:
    explicit ItemGetGemEvent(const std::string& type, ItemPetGemUiDataPtr gem = nullptr)
        : DisplayEvent(type), gemData(std::move(gem)) {}
    ItemPetGemUiDataPtr gemData;
};

}  // namespace vt
