// The activity dungeons (group 13): the refresh of the player's group records (1013005), answered from the
// activity table and the stored records (the login record's activityList). The server decides which groups are
// open: every group with stages is; the day's fights and double fights start again at the server's day boundary.
#include <algorithm>

#include "HandlerTable.h"
#include "ZoneServer.h"
#include "features/activity/ActivityContainer.h"
#include "features/activity/ActivityMessages.h"
#include "features/campaign/storyline/StorylineContainer.h"

namespace vt::zone {

namespace {

constexpr int64_t DAY_MS = 86'400'000;

std::shared_ptr<DUserActivityGroupInfo> storedRecord(DUserInfo& u, const std::string& groupId) {
    if (!u.activityList) u.activityList.emplace();
    for (auto& r : *u.activityList)
        if (r && r->groupId == groupId) return r;
    auto r = std::make_shared<DUserActivityGroupInfo>();
    r->groupId = groupId;
    u.activityList->push_back(r);
    return r;
}

void onRefresh(ZoneRequest& req) {
    auto u = req.user();
    auto answer = std::make_shared<SActivityRefreshUserData>();
    answer->infoList.emplace();
    if (!u) {
        req.reply(answer);
        return;
    }
    auto& account = req.session().account;
    const int64_t today = req.server().nowMs() / DAY_MS;
    const bool newDay = account && account->dailyMarks["activity"] != today;
    if (account) account->dailyMarks["activity"] = today;
    for (const auto& g : ActivityContainer::instance()->readGroupList()) {
        auto r = storedRecord(*u, g->id);
        r->isOpen = g->instanceList && !g->instanceList->empty();
        if (newDay) r->dailyTimes = r->doubleTimes = 0;
        answer->infoList->push_back(r);
    }
    req.markChanged();
    req.reply(answer);
}

}  // namespace

const FeatureHandlers& activityHandlers() {
    static const FeatureHandlers h{
        "activity",
        {{CActivityRefreshUserData::MSG_NUM, &onRefresh}},
        -1,
        nullptr,
        [] {
            StorylineContainer::registerClassAliases();  // the stages nest the story's stage records
            ActivityContainer::registerClassAliases();
            registerActivityMessageClasses();
        },
    };
    return h;
}

}  // namespace vt::zone
