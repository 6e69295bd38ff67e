#pragma once
// The effects of one skill effect group of an action, at most one per effect type
// ("vt.battle.unit.InfoEffectGroup").
#include <map>
#include <memory>
#include <string>

#include "battle/view/unit/InfoEffect.h"

namespace vt {

class InfoEffectGroup : public amf::Typed {
public:
    static constexpr const char* ALIAS = "vt.battle.unit.InfoEffectGroup";

    std::string id;
    std::map<std::string, InfoEffectPtr> mapInfoEff;

    // Null when absent.
    InfoEffectPtr readEffect(const std::string& type) const;
    // Stored under its type, replacing an earlier effect of that type.
    void addEffect(const InfoEffectPtr& infoEff);
    void dispose();
    void fields(amf::Fields& f) override;
};

using InfoEffectGroupPtr = std::shared_ptr<InfoEffectGroup>;

}  // namespace vt
