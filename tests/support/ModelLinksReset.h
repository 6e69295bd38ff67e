#pragma once
// Every link of the data model back to its defaults, for fixtures that drop all that a test installed.
#include "model/user/ModelLinks.h"

namespace vt::test {

inline void resetModelLinks() {
    UserScreensLink::install(nullptr);
    ReportsLink::install(nullptr);
    SocietyLink::install(nullptr);
    FeatureRulesLink::install(nullptr);
    ArenaRulesLink::install(nullptr);
    CampaignLink::install(nullptr);
}

}  // namespace vt::test
