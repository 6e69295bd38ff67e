#pragma once
// The bag's design table: one option record whose tag list is the bag's tabs in display order, each naming the
// item types it lists and the buttons its detail offers. Read once from its file; lookups create nothing, and
// before the file is read the shared instance is an empty table (no tabs).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/DesignInstance.h"

namespace vt {

class BackPackTag : public DesignData {
public:
    std::string name;
    std::vector<int32_t> itemTypeList;  // hero fragments 401 and the item types 601 to 608
    int32_t btnNum = 0;                 // the detail's button mode (PanelBag::TYPE_ITEM_...)
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("name", name);
        f("itemTypeList", itemTypeList);
        f("btnNum", btnNum);
    }
    bool amfDynamic() const override { return true; }
};

class BackPackOption : public amf::Typed {
public:
    std::vector<std::shared_ptr<BackPackTag>> tagList;  // entries may be null in a damaged file
    void fields(amf::Fields& f) override { f("tagList", tagList); }
    bool amfDynamic() const override { return true; }
};

class BackPackContainer : public DesignDataContainer, public ISingletonManager {
public:
    std::shared_ptr<BackPackOption> options;  // as the hero table names its option record
    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("options", options);
    }
    bool amfDynamic() const override { return true; }

    static void registerClassAliases();
    static std::shared_ptr<BackPackContainer> instance() { return DesignInstance<BackPackContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override {
        return DesignInstance<BackPackContainer>::take(inst);
    }

    // The option record; null when the file has none.
    std::shared_ptr<BackPackOption> readBackPackOption() const { return options; }
    // The first tab of that id in the tag list; null when there is none.
    std::shared_ptr<BackPackTag> readBackPackTag(const std::string& id) const;
};

}  // namespace vt
