#pragma once
// The resource war's design table, as far as the login road and the bread tick read it: the war's options (the
// opening level, the bread cap and the seconds per bread). Members this build does not read are kept as read.
#include <cstdint>
#include <memory>
#include <string>

#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"
#include "platform/amf/Fields.h"
#include "platform/amf/Typed.h"

namespace vt {

class ResourceWarData : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.resourcewar.ResourceWarData";
    int32_t openLevel = 0;
    int32_t breadMax = 0;
    int32_t timePerBread = 0;
    void fields(amf::Fields& f) override {
        f("openLevel", openLevel);
        f("breadMax", breadMax);
        f("timePerBread", timePerBread);
    }
    bool amfDynamic() const override { return true; }
};

class ResourceWarContainer : public DesignDataContainer, public ISingletonManager {
public:
    static inline const std::string ALIAS = "vt.resourcewar.ResourceWarContainer";
    std::shared_ptr<ResourceWarData> resourceWarData = std::make_shared<ResourceWarData>();

    // The table read from its file; an empty one (options all 0) before that.
    static std::shared_ptr<ResourceWarContainer> instance();
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override;
    static void registerClassAliases();

    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("resourceWarData", resourceWarData);
    }
    bool amfDynamic() const override { return true; }
};

}  // namespace vt
