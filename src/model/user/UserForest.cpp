/*
 * Keeps the player's action points and area explorations, catching up on elapsed time only when
 * asked. actionPoint() and changeActionPoint() first run check(), which does the daily reset and
 * then credits the points regenerated since lastResumeTime. Explorations are stored per area id,
 * and their opened cells and events share the same text key built from x and y. Limits, prices and
 * area sizes are fetched from FeatureRulesLink at each use, and times are in milliseconds.
 */
#include "model/user/UserForest.h"

#include <algorithm>
#include <cmath>

#include "core/base/Utility.h"
#include "model/tables/DayTime.h"
#include "model/user/ModelLinks.h"

namespace vt {

void UserForest::initByMsg(const DUserForestInfo* info) {
    if (!info) return;
    actionPoint_ = info->actionPoint;
    lastResumeTime = info->lastResumeTime;
    lastResetTime = info->lastResetTime;
    actionPointBuyCount = info->actionPointBuyCount;
    exploreTotalAmount = info->exploreTotalAmount;
}

void UserForest::checkReset() {
    int h, m, s;
    // A reset time that cannot be split into hour, minute and second means no reset at all.
    if (!splitDayTime(FeatureRulesLink::get().forestResetTime(), h, m, s)) return;
    if (Utility::checkDayTimePoint(lastResetTime, h, m, s)) {
        // Moving the reset time to now is what keeps the next check from resetting again for the
        // same time point.
        lastResetTime = Utility::getServerTime();
        actionPointBuyCount = 0;
        for (auto& [id, e] : explores_)
            if (e) e->dailyReset();
    }
}

void UserForest::check() {
    checkReset();
    const int64_t interval = int64_t{FeatureRulesLink::get().forestActionPointResumeTime()} * 1000;
    const double now = Utility::getServerTime();
    // Without an interval nothing regenerates; the credited time follows the clock.
    if (interval <= 0) {
        lastResumeTime = now;
        return;
    }
    // The span is kept in double: the last resume time is the server's, and a far or damaged one has no 64-bit
    // integer. A span that is not a number starts the count again from now.
    const double span = std::trunc(now - lastResumeTime);
    if (!std::isfinite(span)) {
        lastResumeTime = now;
        return;
    }
    const double step = static_cast<double>(interval);
    // Whole intervals toward zero and the exact remainder with the span's sign: a resume time ahead of the clock
    // gains nothing and keeps its place within the interval.
    const double n = std::trunc(span / step);
    // The unused remainder is carried over. With an interval of 300000 ms and a span of 750000,
    // two points are due and the resume time becomes now minus 150000, so half an interval already
    // counts toward the next point.
    lastResumeTime = now - std::fmod(span, step);
    if (n > 0) {
        // Regeneration never lifts the stock above the maximum; the change itself must not check again.
        const int32_t max = FeatureRulesLink::get().forestActionPointMax();
        // A stock already above the maximum, as a gain with overtop can leave it, is kept and not
        // cut down.
        if (actionPoint_ <= max)
            actionPoint_ = static_cast<int32_t>(std::min(static_cast<double>(actionPoint_) + n, static_cast<double>(max)));
    }
}

int32_t UserForest::actionPoint() {
    check();
    return actionPoint_;
}

bool UserForest::changeActionPoint(int32_t change, bool overtop) {
    check();
    // Added in 64 bits, so the sum cannot overflow before it is checked and limited.
    int64_t next = int64_t{actionPoint_} + change;
    if (next < 0) {
        actionPoint_ = 0;
        return false;
    }
    const int32_t max = FeatureRulesLink::get().forestActionPointMax();
    if (change > 0 && !overtop) {
        // With a maximum of 100, a stock of 95 plus 10 stops at 100, while a stock of 120 stays at
        // 120. Both cases still return true.
        if (actionPoint_ > max) next = actionPoint_;
        else if (next > max) next = max;
    }
    actionPoint_ = static_cast<int32_t>(std::min<int64_t>(next, MAX_ACTION_POINT));
    return true;
}

void UserForest::initExplore(const std::string& forestId, const DUserExploreInfo& info) {
    auto e = std::make_shared<UserExplore>();
    e->initByMsg(info);
    explores_[forestId] = e;
}

UserExplorePtr UserForest::readExplore(const std::string& forestId) const {
    auto it = explores_.find(forestId);
    return it == explores_.end() ? nullptr : it->second;
}

int32_t UserForest::remainActionPoingBuy() const {
    return static_cast<int32_t>(int64_t{FeatureRulesLink::get().forestActionPointBuyCount()} - actionPointBuyCount);
}

void UserEvent::initByMsg(const DUserEventInfo& info) {
    type = info.type;
    dataId = info.dataId;
    rewardId = info.rewardId;
    pass = info.pass;
}

std::string forestCellKey(int32_t x, int32_t y) { return std::to_string(x) + "_" + std::to_string(y); }

std::optional<std::pair<int32_t, int32_t>> forestCellOf(const std::string& key) {
    // Cuts at the first "_", so "3_7" gives 3 and 7, while "1_2_3" fails because its second part
    // "2_3" is not a number.
    const size_t cut = key.find('_');
    if (cut == std::string::npos || cut == 0 || cut + 1 >= key.size()) return std::nullopt;
    auto number = [](const std::string& t) -> std::optional<int32_t> {
        // At most nine characters, sign included, keeps std::stoi within the range of int32_t, so
        // it cannot throw here.
        if (t.empty() || t.size() > 9) return std::nullopt;
        size_t i = t[0] == '-' ? 1 : 0;
        if (i == t.size()) return std::nullopt;
        for (size_t k = i; k < t.size(); ++k)
            if (t[k] < '0' || t[k] > '9') return std::nullopt;
        return std::stoi(t);
    };
    auto x = number(key.substr(0, cut)), y = number(key.substr(cut + 1));
    if (!x || !y) return std::nullopt;
    return std::make_pair(*x, *y);
}

void UserExplore::initByMsg(const DUserExploreInfo& info) {
    forestId_ = info.forestId;
    opens_ = info.opens;
    exitOpen = info.exitOpen;
    showAll = info.showAll;
    showAllAmount = info.showAllAmount;
    events.clear();
    for (const auto& [key, ev] : info.events) {
        // A null event still gets an entry with default values, so the cell's key is not lost.
        auto e = std::make_shared<UserEvent>();
        if (ev) e->initByMsg(*ev);
        events[key] = e;
    }
}

bool UserExplore::isOpen(int32_t x, int32_t y) const {
    const std::string key = forestCellKey(x, y);
    return std::find(opens_.begin(), opens_.end(), key) != opens_.end();
}

void UserExplore::open(int32_t x, int32_t y) {
    if (isOpen(x, y)) return;
    opens_.push_back(forestCellKey(x, y));
    if (auto e = readUserEvent(x, y)) e->pass = true;
}

bool UserExplore::isOutOfArea(int32_t x, int32_t y) const {
    if (x < 0 || y < 0) return true;
    auto size = FeatureRulesLink::get().forestAreaSize(forestId_);
    return !size || x >= size->first || y >= size->second;
}

bool UserExplore::canExplore(int32_t x, int32_t y) const {
    if (isOutOfArea(x, y) || isOpen(x, y)) return false;
    // A neighbour beyond the edge needs no check of its own: it counts only if its key is among
    // the opened cells.
    return isOpen(x - 1, y) || isOpen(x + 1, y) || isOpen(x, y - 1) || isOpen(x, y + 1);
}

UserEventPtr UserExplore::readUserEvent(int32_t x, int32_t y) const {
    auto it = events.find(forestCellKey(x, y));
    return it == events.end() ? nullptr : it->second;
}

int32_t UserExplore::readShowAllEventCostCash() const {
    const std::vector<int32_t> prices = FeatureRulesLink::get().forestShowAllCostCash();
    if (prices.empty()) return 0;
    // The price rises with showAllAmount and then stays at the last entry: for prices 10, 20, 50
    // an amount of 1 costs 20 and an amount of 5 costs 50. A negative amount counts as 0.
    return prices[std::min(size_t(std::max(showAllAmount, 0)), prices.size() - 1)];
}

}  // namespace vt
