// The tutorial's step save (1036001, no reply): a reached step joins the player's step map, which the zone
// login's record carries back. Only the tutorial's own step ids are kept, so a client can never store a
// progress the tutorial does not have; a save without a player or with an unknown id is logged and dropped.
#include <algorithm>

#include "HandlerTable.h"
#include "ZoneServer.h"
#include "app/base/UiConstant.h"
#include "core/base/Module.h"
#include "features/tutorial/GuideMessages.h"

namespace vt::zone {

namespace {

void onGuideStep(ZoneRequest& req) {
    auto msg = req.as<CGuideStepRequest>();
    auto u = req.user();
    if (!u || !msg) {
        req.server().log("tutorial step without a player or a record");
        return;
    }
    const auto& ids = UiConstant::guideStepIds();
    if (std::find(ids.begin(), ids.end(), msg->guideId) == ids.end()) {
        req.server().log("tutorial step not kept, unknown id: " + msg->guideId.substr(0, 40));
        return;
    }
    if (!msg->bl) return;
    u->guideStep[msg->guideId] = amf::Value(true);
    req.markChanged();
}

void registerClasses() { Module::registerMessageClass<CGuideStepRequest>(CGuideStepRequest::MSG_NUM); }

}  // namespace

const FeatureHandlers& guideHandlers() {
    static const FeatureHandlers f{
        .name = "guide",
        .handlers = {{CGuideStepRequest::MSG_NUM, &onGuideStep}},
        .registerClasses = &registerClasses,
    };
    return f;
}

}  // namespace vt::zone
