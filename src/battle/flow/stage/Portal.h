#pragma once
// Portal: a spawn point of a block: its activation condition, the area units appear in (scene coordinates, or
// with its x range relative to the visible screen) and its spawn entries in order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/stage/PortalCondition.h"
#include "battle/flow/stage/PortalSubject.h"
#include "display/geom/MPoint.h"
#include "display/geom/MRect.h"

namespace vt {

class Portal : public DesignData {
public:
    static inline const std::string ALIAS = "vt.storyline.instance.Portal";
    static constexpr int32_t LOCATION_REF_SCENE = 0;
    static constexpr int32_t LOCATION_REF_SCREEN = 1;
    PortalConditionPtr condition;
    std::shared_ptr<MRect> location;
    int32_t locationRef = LOCATION_REF_SCENE;
    std::vector<PortalSubjectPtr> refreshList;

    // A random point of the area; offsetX is the scene x of the visible screen's left edge (screen-relative
    // areas only). y is drawn first.
    MPoint randomRefreshPt(double offsetX) const;

    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("condition", condition);
        f("location", location);
        f("locationRef", locationRef);
        f("refreshList", refreshList);
    }
    bool amfDynamic() const override { return true; }
};
using PortalPtr = std::shared_ptr<Portal>;

}  // namespace vt
