#pragma once
// The build-wide switches: one record read from its design file, every switch off until a file sets one. It
// lets one build hide the gift-code and first-top-up buttons, the tutorial or its first battle, and the guest
// warning before a top-up. Readers fetch instance() each time they decide, so a newly read file takes effect
// at the next decision. Fields the client does not read are carried so the file keeps its shape.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/base/ISingletonManager.h"
#include "core/base/OptionalField.h"
#include "core/data/DesignInstance.h"
#include "platform/amf/Fields.h"

namespace vt {

class ProjectSettingContainer : public amf::Typed, public ISingletonManager {
public:
    static constexpr const char* ALIAS = "vt.system.ProjectSettingContainer";

    bool topUpmonthDisable = false;
    bool topUpFirstDisable = false;
    bool guideDisable = false;
    bool giftKeyDisable = false;
    bool guideFight = false;
    bool visitorsNotTopUpDisable = false;
    int32_t antiAddictionAge = 0;
    amf::Value antiAddictionYieldRate{amf::Null{}};
    std::optional<std::string> serviceMail;
    std::optional<std::string> defaultLangue;
    bool disableTopup = false;

    void fields(amf::Fields& f) override {
        f("topUpmonthDisable", topUpmonthDisable);
        f("topUpFirstDisable", topUpFirstDisable);
        f("guideDisable", guideDisable);
        f("giftKeyDisable", giftKeyDisable);
        f("guideFight", guideFight);
        f("visitorsNotTopUpDisable", visitorsNotTopUpDisable);
        f("antiAddictionAge", antiAddictionAge);
        f("antiAddictionYieldRate", antiAddictionYieldRate);
        f("serviceMail", serviceMail);
        f("defaultLangue", defaultLangue);
        f("disableTopup", disableTopup);
    }

    // The shared record; one with every switch off is made on first use when no file has set one.
    static std::shared_ptr<ProjectSettingContainer> instance() { return DesignInstance<ProjectSettingContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override {
        return DesignInstance<ProjectSettingContainer>::take(inst);
    }
    static void registerClassAliases();
    static void resetForTests() { DesignInstance<ProjectSettingContainer>::resetForTests(); }
};

}  // namespace vt
