// The school events (group 1041), decided on the stored player from the school table. A period of the table
// runs each day from its startTime to its endTime ("HH:MM" of the server's clock, UTC); while one runs, each
// refresh (every refreshTime minutes, and when the period starts) places between minAmount and maxAmount of
// its normal events and, with specialProbability, one special event, each open for its design endTime in
// minutes. The state lives in the player's record (the login record's schoolInfo), so it outlives a restart.
// A choice is checked against that state and the design record, settles its cost, grants its answer's
// rewards once (the event is completed by the same transaction) and raises the school task counter. Refusals
// are the school codes (1041005); a choice the event's kind cannot take is an unsuccessful 1041004.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "HandlerTable.h"
#include "StageFights.h"
#include "TaskCounters.h"
#include "ZoneServer.h"
#include "app/base/Constant.h"
#include "features/school/SchoolContainer.h"
#include "features/school/SchoolMessages.h"
#include "features/school/SchoolModule.h"
#include "model/tables/BonusContainer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Random.h"

namespace vt::zone {

namespace {

constexpr int64_t MINUTE_MS = 60'000, DAY_MS = 86'400'000;
// These three cost types are balances of the player; ownedOf and take look up any other type in
// the materials map.
constexpr int32_t TYPE_MONEY = 100, TYPE_CASH = 200, TYPE_ENERGY = 300;
using Code = SSchoolCodeResponse;

// Minutes after midnight of "HH:MM"; none for another form.
std::optional<int64_t> minutesOf(const std::string& hhmm) {
    const auto colon = hhmm.find(':');
    // Both sides of the colon must hold something: ":30" and "12:" are rejected, as is a text
    // without a colon.
    if (colon == std::string::npos || colon == 0 || colon + 1 >= hhmm.size()) return std::nullopt;
    const std::string h = hhmm.substr(0, colon), m = hhmm.substr(colon + 1);
    auto digits = [](const std::string& s) {
        // One or two digits only, so std::stoi below can neither throw nor overflow. A second
        // colon, as in "1:2:3", fails here too.
        return s.size() <= 2 && std::all_of(s.begin(), s.end(), [](unsigned char ch) { return std::isdigit(ch) != 0; });
    };
    if (!digits(h) || !digits(m)) return std::nullopt;
    const int64_t hours = std::stoi(h), minutes = std::stoi(m);
    // "24:00" is accepted as 1440, the end of the day, which lets a period run until midnight;
    // "24:01" is not.
    if (hours > 24 || minutes > 59 || hours * 60 + minutes > 24 * 60) return std::nullopt;
    return hours * 60 + minutes;
}

struct RunningPeriod {
    SchoolDataPtr data;
    std::string key;  // the period and its day: each day's period is a period of its own
    int64_t endMs = 0;
};

// Returns the first period in table order that contains now, so of two overlapping periods the
// earlier entry wins. A period with an unreadable time, or an end not after its start, is skipped;
// none can therefore span midnight.
std::optional<RunningPeriod> runningPeriod(int64_t now) {
    // Start of the UTC day. The doubled modulo keeps the remainder from going negative for times
    // before 1970. For now = 129,600,000 the remainder is 43,200,000 and the day starts at
    // 86,400,000.
    const int64_t day = now - ((now % DAY_MS) + DAY_MS) % DAY_MS;
    for (const auto& p : SchoolContainer::instance()->readSchoolDatas()) {
        auto from = minutesOf(p->startTime), to = minutesOf(p->endTime);
        if (!from || !to || *to <= *from) continue;
        const int64_t start = day + *from * MINUTE_MS, end = day + *to * MINUTE_MS;
        // The start belongs to the period and the end does not: 12:00 to 14:00 runs at 12:00 sharp
        // but no longer at 14:00.
        if (now < start || now >= end) continue;
        const auto t = runtime::Calendar::utc(now);
        // The month is counted from 0, hence the + 1. On 5 March 2024 the key is the period's id
        // followed by "_20240305".
        return RunningPeriod{p, p->id + "_" + std::to_string(t.year * 10000 + (t.month + 1) * 100 + t.day), end};
    }
    return std::nullopt;
}

// Up to n of the ids that the table knows, drawn without repetition.
std::vector<std::string> draw(std::vector<std::string> ids, size_t n) {
    auto table = SchoolContainer::instance();
    // Unknown ids go before the shuffle and the cut, so they cannot use up one of the n places.
    ids.erase(std::remove_if(ids.begin(), ids.end(), [&](const std::string& id) { return !table->readEventData(id); }),
              ids.end());
    SchoolModule::shuffle(ids);
    if (ids.size() > n) ids.resize(n);
    return ids;
}

// Builds an open event. A design endTime of 30 closes it 30 minutes from now; without a positive
// one it stays open until the moment the caller passes, which is the next refresh.
std::shared_ptr<DSchoolEventInfo> placed(const std::string& id, int64_t now, int64_t until) {
    auto e = std::make_shared<DSchoolEventInfo>();
    e->id = id;
    const auto d = SchoolContainer::instance()->readEventData(id);
    const int64_t open = d && d->endTime > 0 ? now + d->endTime * MINUTE_MS : until;
    e->endTime = static_cast<double>(open);
    e->status = Constant::SCHOOL_EVENT_STATUS_COMMON;
    return e;
}

// Only an open event can become missed; a completed one keeps its status. The closing moment
// itself already counts as past.
void markPast(DSchoolEventInfo& e, int64_t now) {
    if (e.status == Constant::SCHOOL_EVENT_STATUS_COMMON && e.endTime <= static_cast<double>(now))
        e.status = Constant::SCHOOL_EVENT_STATUS_MISSD;
}

// The event of the state with that id, list first; null when none.
DSchoolEventInfo* findEvent(DSchoolInfo& s, const std::string& id) {
    // The pointer is borrowed from the state. A refresh may replace the events, so it must be
    // fetched after the refresh and not be kept beyond the request.
    for (auto& e : s.eventInfoList)
        if (e && e->id == id) return e.get();
    return s.specialEvent && s.specialEvent->id == id ? s.specialEvent.get() : nullptr;
}

// Tells how much of the cost's kind the player holds, without changing anything. A missing type or
// id, or a negative count, reads as 0.
int64_t ownedOf(const DUserInfo& u, const RewardData& cost) {
    switch (cost.type) {
        case TYPE_MONEY: return static_cast<int64_t>(u.money);
        case TYPE_CASH: return u.cash;
        case TYPE_ENERGY: return u.energy;
        default: {
            auto kind = u.materials.find(std::to_string(cost.type));
            if (kind == u.materials.end()) return 0;
            auto it = kind->second.find(cost.rewardDataID);
            return it == kind->second.end() ? 0 : std::max(it->second, 0);
        }
    }
}

// Takes `amount` of the cost's kind; false (nothing taken) when the player has less.
bool take(ZoneRequest& req, DUserInfo& u, const RewardData& cost, int64_t amount) {
    // Nothing to take is a success. onExecute relies on this when the player owns none of a good
    // and pays for all of it in cash.
    if (amount <= 0) return true;
    switch (cost.type) {
        case TYPE_MONEY: return req.charge(Currency::Money, amount, SchoolModule::REASON);
        case TYPE_CASH: return req.charge(Currency::Cash, amount, SchoolModule::REASON);
        case TYPE_ENERGY: return req.charge(Currency::Energy, amount, SchoolModule::REASON);
        default: {
            auto& kind = u.materials[std::to_string(cost.type)];
            auto it = kind.find(cost.rewardDataID);
            if (it == kind.end() || it->second < amount) return false;
            // The check above has shown that amount does not exceed the 32-bit stock, so the cast
            // loses nothing.
            it->second -= static_cast<int32_t>(amount);
            if (it->second <= 0) kind.erase(it);
            req.markChanged();
            return true;
        }
    }
}

DRewardInfoPtr rewardInfo(int32_t type, const std::string& id, int64_t amount) {
    auto r = std::make_shared<DRewardInfo>();
    r->type = type;
    r->rewardDataID = id;
    r->amount = static_cast<double>(amount);
    return r;
}

// Both handlers get the state through here, so ended periods are cleared and expired events marked
// before a request is judged. It is null only without a player, as refreshSchool creates a missing
// record. The player is marked changed even if the request is then refused, because the refresh
// may have rewritten the state.
std::shared_ptr<DSchoolInfo> stateOf(ZoneRequest& req) {
    auto u = req.user();
    if (!u) return nullptr;
    refreshSchool(req.server(), *u);
    req.markChanged();
    return u->schoolInfo;
}

// Records that the guide was passed and sends back the whole state; this works outside the periods
// too.
void onGuide(ZoneRequest& req) {
    auto s = stateOf(req);
    if (!s) return req.refuse(Code::SCHOOL_EVENT_NOT_OPEN, "no player");
    s->passGuide = true;
    auto answer = std::make_shared<SSchoolEventResponse>();
    answer->schoolInfo = s;
    req.reply(answer);
}

// Each kind of event picks its answer and settles its cost in the switch; completion, rewards and
// the task counter are common to all and come after it.
void onExecute(ZoneRequest& req) {
    auto msg = req.as<CSchoolExecuteEventRequest>();
    auto u = req.user();
    auto s = stateOf(req);
    if (!msg || !u || !s) return req.refuse(Code::EVENT_NOT_EXIST, "no request");
    if (!s->schoolTimeId) return req.refuse(Code::SCHOOL_EVENT_NOT_OPEN, "no school period runs");
    DSchoolEventInfo* event = findEvent(*s, msg->eventId);
    auto d = SchoolContainer::instance()->readEventData(msg->eventId);
    // The event must be in the player's own state, known to the table and still open. A completed
    // event fails this test, which is what keeps its rewards from being granted twice.
    if (!event || !d || event->status != Constant::SCHOOL_EVENT_STATUS_COMMON)
        return req.refuse(Code::EVENT_NOT_EXIST, "event " + msg->eventId + " is not open");

    auto answer = std::make_shared<SSchoolExecuteEventResponse>();
    answer->eventId = msg->eventId;
    // Replies with isSuccess false instead of a refusal code. The event's status is not touched,
    // so the player can choose again while it is open.
    auto unsuccessful = [&](const std::string& why) {
        req.server().log("#" + std::to_string(req.session().connection) + " school event " + msg->eventId +
                         " not done: " + why);
        req.markRefused();
        answer->isSuccess = false;
        req.reply(answer);
    };
    AnswerDataPtr chosen;
    switch (d->type) {
        case Constant::SCHOOL_EVENT_TYPE_DIALOGUE:
            chosen = msg->param ? d->answer(*msg->param) : nullptr;
            if (!chosen) return unsuccessful("no such answer");
            break;
        case Constant::SCHOOL_EVENT_TYPE_CONSUME: {
            chosen = d->getCostAnswer();
            auto cost = chosen ? chosen->firstCost() : nullptr;
            if (!cost) return unsuccessful("no cost in the design");
            // A negative amount in the design counts as 0, which makes the event free.
            const int64_t need = std::max(cost->amountMax, 0);
            const int64_t owned = ownedOf(*u, *cost);
            int64_t taken = need, cash = 0;
            if (owned < need) {
                // Missing goods can be made up with cash, but missing cash cannot.
                if (cost->type == TYPE_CASH) return req.refuse(Code::CONSUME_NOT_ENOUGH, "cash");
                // Prices of money and energy are filed under the type number, those of items under
                // the item's id.
                const std::string key = cost->type == TYPE_MONEY || cost->type == TYPE_ENERGY
                                            ? std::to_string(cost->type) : cost->rewardDataID;
                const auto options = SchoolContainer::instance()->options;
                auto price = options ? options->getPrice(key) : nullptr;
                if (!price || price->amount <= 0) return req.refuse(Code::CONSUME_NOT_ENOUGH, "no price for " + key);
                // The player gives all he holds and pays cash for the rest: with 10 needed and 4
                // owned, 4 are taken and the missing 6 are priced by cashForMissing.
                taken = owned;
                cash = SchoolModule::cashForMissing(need - owned, price->amount, price->price);
            }
            if (!take(req, *u, *cost, taken)) return req.refuse(Code::CONSUME_NOT_ENOUGH, "cost");
            if (cash > 0 && !req.charge(Currency::Cash, cash, SchoolModule::REASON))
                return req.refuse(Code::CONSUME_NOT_ENOUGH, "cash for the missing cost");
            if (taken > 0) answer->consumeList.push_back(rewardInfo(cost->type, cost->rewardDataID, taken));
            if (cash > 0) answer->consumeList.push_back(rewardInfo(TYPE_CASH, "", cash));
            break;
        }
        case Constant::SCHOOL_EVENT_TYPE_DISPATCH_HERO: {
            chosen = d->readNeedDispatchAnswer();
            const std::string hero = chosen ? chosen->readNeedOwnHeroId() : std::string();
            // The hero only has to be owned and is not used up. An empty id, from a design without
            // such an answer, counts as not owned.
            const bool owns = !hero.empty() && std::any_of(u->allHeroes.begin(), u->allHeroes.end(),
                                                           [&](const auto& h) { return h && h->dataId == hero; });
            if (!owns) return req.refuse(Code::HERO_NOT_EXIST, "hero " + hero + " not owned");
            break;
        }
        case Constant::SCHOOL_EVENT_TYPE_FINGER_PLAY: {
            // The hand is sent as a single character: "2" becomes 2. A missing or longer parameter
            // becomes 0 and is turned down below.
            const int32_t hand = msg->param && msg->param->size() == 1 ? msg->param->front() - '0' : 0;
            if (hand < 1 || hand > 3) return unsuccessful("no such hand");
            // The server's hand is 1 to 3; the inner min keeps it there even if the draw reached
            // 1.
            const int32_t other = 1 + std::min(2, static_cast<int32_t>(std::floor(runtime::Random::next() * 3)));
            // Scissors (1) cut paper (3), stone (2) blunts scissors, paper wraps stone.
            const int32_t diff = ((hand - other) % 3 + 3) % 3;
            // The result doubles as the answer's key in the design: "1" for a win, "2" for a loss,
            // "3" for a draw.
            const char* result = diff == 0 ? "3" : diff == 1 ? "1" : "2";
            chosen = d->answer(result);
            answer->param[SSchoolExecuteEventResponse::FINGER_RESULT] = amf::Value(std::string(result));
            answer->param[SSchoolExecuteEventResponse::USER_FINGER] = amf::Value(hand);
            answer->param[SSchoolExecuteEventResponse::COMP_FINGER] = amf::Value(other);
            break;
        }
        default: return unsuccessful("unknown kind " + std::to_string(d->type));
    }
    event->status = Constant::SCHOOL_EVENT_STATUS_COMPLETED;
    // Only finger play can arrive here without an answer, when the design has none for the result;
    // the event is then completed without a reward.
    if (chosen)
        for (const auto& r : chosen->rewardList)
            if (r)
                if (auto granted = grantDesignReward(req, *r, SchoolModule::REASON)) answer->rewardList.push_back(granted);
    raiseTask(req, BonusContainer::BONUS_TYPE_SCHOOLTHINGSTIMES);
    req.markChanged();
    answer->isSuccess = true;
    answer->schoolInfo = s;
    req.reply(answer);
}

void registerClasses() {
    registerSchoolMessages();
    SchoolContainer::registerTypes();
}

}  // namespace

// Has three outcomes: without a running period the events are cleared, at a new period or a due
// refresh they are drawn anew, and otherwise only expired ones are marked. It works from the clock
// and the stored state, so calling it on each request is enough.
void refreshSchool(ZoneServer& server, DUserInfo& u) {
    if (!u.schoolInfo) u.schoolInfo = std::make_shared<DSchoolInfo>();
    auto& s = *u.schoolInfo;
    const int64_t now = server.nowMs();
    auto period = runningPeriod(now);
    if (!period) {
        s.schoolTimeId.reset();
        s.eventInfoList.clear();
        s.specialEvent.reset();
        s.nextRefreshTime = 0;
        return;
    }
    // The key contains the day, so the same period on the next day draws again. A state without a
    // key differs from any key and draws at once.
    if (s.schoolTimeId != period->key || static_cast<double>(now) >= s.nextRefreshTime) {
        const auto& p = *period->data;
        // The refresh is counted from now and cut at the period's end: at 13:50, with 30 minutes
        // and an end at 14:00, it falls on 14:00. Without a refreshTime one draw serves the whole
        // period.
        const int64_t refreshAt = p.refreshTime > 0 ? std::min(now + p.refreshTime * MINUTE_MS, period->endMs) : period->endMs;
        // A maximum below the minimum is raised to it, which gives a fixed count.
        const int32_t lo = std::max(p.minAmount, 0), hi = std::max(p.maxAmount, lo);
        // Each count from lo to hi has an equal share of the draw: for 2 to 4, a draw of 0.5 gives
        // floor(1.5) = 1 and so 3 events. The min guards the upper end.
        const int32_t count = lo + std::min(hi - lo, static_cast<int32_t>(std::floor(runtime::Random::next() * (hi - lo + 1))));
        s.schoolTimeId = period->key;
        s.eventInfoList.clear();
        for (const auto& id : draw(p.normalEvents, static_cast<size_t>(count))) s.eventInfoList.push_back(placed(id, now, refreshAt));
        s.specialEvent.reset();
        // Each refresh rolls anew for the special event, and the previous one is dropped even when
        // the roll fails.
        if (runtime::Random::next() < p.specialProbability) {
            auto special = draw(p.specialEvents, 1);
            if (!special.empty()) s.specialEvent = placed(special.front(), now, refreshAt);
        }
        s.nextRefreshTime = static_cast<double>(refreshAt);
        return;
    }
    for (auto& e : s.eventInfoList)
        if (e) markPast(*e, now);
    if (s.specialEvent) markPast(*s.specialEvent, now);
}

const FeatureHandlers& schoolHandlers() {
    static const FeatureHandlers f{
        .name = "school",
        .handlers = {{CSchoolGuideRequest::MSG_NUM, &onGuide}, {CSchoolExecuteEventRequest::MSG_NUM, &onExecute}},
        .group = 41,
        .refusal = &codeRefusal<SSchoolCodeResponse>,
        .registerClasses = &registerClasses,
    };
    return f;
}

}  // namespace vt::zone
