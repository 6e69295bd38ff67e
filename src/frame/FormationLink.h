#pragma once
// How a fighting mode has the player confirm a formation before its fight. The formation feature implements it
// and the program installs that, so the modes reach the formation screen without including its feature; until
// one is installed nothing opens and neither callback runs.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Installed.h"
#include "core/base/Utility.h"
#include "platform/amf/Value.h"

namespace vt {

// Hero ids by slot, none for an empty slot.
using TacticalHeroIds = std::vector<std::optional<std::string>>;

class FormationLink : public Installed<FormationLink> {
public:
    // The formation of the modes that keep no formation of their own.
    static constexpr const char* SLOTS_DEFAULT = "slots_default";

    // Called with the start argument (undefined when none was given).
    using StartFn = std::function<void(const amf::Value& param)>;
    // Called with the hero ids by slot of the formation just saved, or none.
    using ReturnFn = std::function<void(const std::optional<TacticalHeroIds>& heroIds)>;

    // Opens the formation screen on the stored formation tcId: the start button calls cbStart, leaving cbReturn.
    virtual void showPanel(const std::string& tcId, StartFn cbStart, ReturnFn cbReturn,
                           const amf::Value& paramStart = {}, bool showStartBtn = true, bool isSlotEnabled = true) {
        (void)cbStart, (void)cbReturn, (void)paramStart, (void)showStartBtn, (void)isSlotEnabled;
        Utility::debug(std::string("vt::FormationLink"), "showPanel, no formation screen for " + tcId);
    }
    // The recommended and the current fighting strength shown on the open screen.
    virtual void setFightingInfo(int32_t recommend, int32_t curr) { (void)recommend, (void)curr; }
    // The screen's layout: 0 common, 1 team fight, 2 arena; set before showPanel.
    virtual void setPanelType(int32_t type) { (void)type; }
    // Whether leaving the open screen by its back button stores the formation (it does unless told otherwise
    // after showPanel).
    virtual void setSaveOnCancel(bool save) { (void)save; }
};

}  // namespace vt
