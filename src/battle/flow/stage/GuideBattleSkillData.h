#pragma once
// GuideBattleSkillData: the tutorial's hint inside a battle (trigger action 19): what the hint asks of the player
// (its type), its bubble, and for a ground hint the battlefield point. The tutorial registers the class; the
// battle reads it to show the hint and to do what the player was guided to.
#include <cstdint>
#include <memory>
#include <string>

#include "app/ui/GuideUiData.h"
#include "core/data/Data.h"
#include "platform/amf/Fields.h"

namespace vt {

class GuideBattleSkillData : public DesignData {
public:
    static inline const std::string ALIAS = "vt.guide.GuideBattleSkillData";
    static constexpr int32_t TYPE_LEADER_SKILL = 1;
    static constexpr int32_t TYPE_CHOOSE_MANUAL_HERO = 2;
    static constexpr int32_t TYPE_CLICK_GROUND = 3;
    static constexpr int32_t TYPE_CHANGE_HERO = 4;

    int32_t type = 0;
    std::string guideName;
    std::string guideTxt;
    std::string guideRes;
    int32_t handType = 0;
    double x = 0;
    double y = 0;
    int32_t groundX = 0;
    int32_t groundY = 0;

    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("type", type);
        f("guideName", guideName);
        f("guideTxt", guideTxt);
        f("guideRes", guideRes);
        f("handType", handType);
        f("x", x);
        f("y", y);
        f("groundX", groundX);
        f("groundY", groundY);
    }
    bool amfDynamic() const override { return true; }

    // A new bubble record of this hint, as a pointer (circle).
    GuideUiDataPtr readUIData() const {
        auto d = std::make_shared<GuideUiData>();
        d->guideName = guideName;
        d->guideTxt = guideTxt;
        d->guideRes = guideRes;
        d->handType = handType;
        d->x = x;
        d->y = y;
        d->isCircle = true;
        return d;
    }
};
using GuideBattleSkillDataPtr = std::shared_ptr<GuideBattleSkillData>;

}  // namespace vt
