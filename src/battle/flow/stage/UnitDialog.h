#pragma once
// UnitDialog: one line of dialogue, for triggers and scripted scenes; bustSide 2 shows it on the enemy side.
#include <cstdint>
#include <memory>
#include <string>

#include "core/data/Data.h"
#include "platform/amf/Fields.h"

namespace vt {

class UnitDialog : public DesignData {
public:
    static inline const std::string ALIAS = "vt.storyline.instance.UnitDialog";
    std::string actorName;
    std::string text;
    std::string bustId;
    int32_t bustSide = 1;
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("actorName", actorName);
        f("text", text);
        f("bustId", bustId);
        f("bustSide", bustSide);
    }
    bool amfDynamic() const override { return true; }
};
using UnitDialogPtr = std::shared_ptr<UnitDialog>;

}  // namespace vt
