#pragma once
// The equipment design table, as far as the bag, the trinket grants and the reward views read it: armor designs
// by id (the base map) and trinket designs by id. The equipment operations' tables come with that feature.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/DesignDataContainer.h"
#include "core/DesignInstance.h"
#include "core/ISingletonManager.h"

namespace vt {

class EquipData : public DesignData {
public:
    std::string name;
    std::optional<std::map<std::string, std::string>> icons;
    int32_t type = 0;
    int32_t quality = 0;
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("name", name);
        f("icons", icons);
        f("type", type);
        f("quality", quality);
    }
    bool amfDynamic() const override { return true; }
};

class TrinketData : public DesignData {
public:
    std::string name;
    int32_t limitWearLevel = 0;
    std::optional<std::map<std::string, std::string>> icons;
    int32_t type = 0;  // trinket slot type 0 to 3
    int32_t quality = 0;
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("name", name);
        f("limitWearLevel", limitWearLevel);
        f("icons", icons);
        f("type", type);
        f("quality", quality);
    }
    bool amfDynamic() const override { return true; }
};

class EquipContainer : public DesignDataContainer, public ISingletonManager {
public:
    std::map<std::string, std::shared_ptr<TrinketData>> trinketsDatas;
    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("trinketsDatas", trinketsDatas);
    }
    bool amfDynamic() const override { return true; }

    static std::shared_ptr<EquipContainer> instance() { return DesignInstance<EquipContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<EquipContainer>::take(inst); }

    std::shared_ptr<EquipData> readEquipData(const std::string& id) const { return readDesignDataAs<EquipData>(id); }
    std::shared_ptr<TrinketData> readTrinketData(const std::string& id) const;
};

}  // namespace vt
