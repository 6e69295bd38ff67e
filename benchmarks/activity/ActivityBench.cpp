// The activity hub's client work with 12 running activities: the tabs built from the schedule and the hub
// filled with its first pane (a grade pane of 8 grades); switching to another pane and filling it; and the
// zone server's schedule check of every activity of the table.
#include <benchmark/benchmark.h>

#include "core/events/GlobalTimer.h"
#include "features/activity/OperatingActivityContainer.h"
#include "features/activity/OperatingActivityModule.h"
#include "features/activity/hub/PanelActivity.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/ModelTypes.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"

using namespace vt;

namespace {

// The instant passed to every schedule and countdown call below. The manual clock starts here too,
// but step() moves only the clock, so those calls get the same time in each iteration.
constexpr int64_t NOW = 1'700'000'000'000;

// Files two records under each id, the schedule in configure and the grades in
// accumulateTopUpData, because fill() looks both up by that one id.
std::shared_ptr<OperatingActivityContainer> table12() {
    auto t = std::make_shared<OperatingActivityContainer>();
    // Creates the empty map first, as the loop below writes through the dereferenced optional.
    t->accumulateTopUpData.emplace();
    for (int i = 0; i < 12; ++i) {
        const std::string id = "act_" + std::to_string(i);
        auto c = std::make_shared<OperatingActivityConfigure>();
        c->id = id;
        c->activityId = id;
        c->activityType = 3;
        c->isAllService = true;
        c->startTimeRange = std::make_shared<TimeRange>();
        c->startTimeRange->minute = "0";
        c->startTimeRange->hour = std::to_string(i % 24);
        c->endTime = std::make_shared<FullTime>();
        c->endTime->year = 2030;
        t->configure[id] = c;
        auto r = std::make_shared<ActivityAccumulateData>();
        r->id = id;
        r->name = "累计充值" + std::to_string(i);
        r->isRecommon = i % 3 == 0;
        for (int g = 1; g <= 8; ++g) {
            auto grade = std::make_shared<ActivityAccumulateRewards>();
            // Grades 1 to 8 ask for 100 to 800, under the text keys "1" to "8".
            grade->accumulateNumber = g * 100;
            r->accumulateRewards[std::to_string(g)] = grade;
        }
        (*t->accumulateTopUpData)[id] = r;
    }
    return t;
}

// Sets up the process-wide state the panels work against and takes the timer and clock down again;
// each benchmark builds its own outside the timed loop.
struct Hub {
    std::shared_ptr<runtime::ManualClock> clock = runtime::Clock::installManual(NOW);
    runtime::ManualFrames frames{30};
    std::shared_ptr<OperatingActivityContainer> table = table12();
    std::vector<std::string> listed;
    Hub() {
        ModelTypes::registerAll();
        // The timer is a singleton that outlives a Hub, so what an earlier run left is cleared
        // before this Hub's frame source is attached.
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
        UserManager::instance().user = std::make_shared<User>();
        table->setInstance(table);
        // Follows the map's own iteration order, so listed.front() is whichever id the map yields
        // first.
        for (const auto& [id, c] : table->configure) listed.push_back(id);
    }
    // Runs before the members are destroyed, so the timer is reset while the frame source it was
    // given still exists.
    ~Hub() {
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
    }
    // Every id is shown through the same pane type, so going to another activity refills that
    // type's pane with the other id's texts, countdown and 8 rows.
    void fill(PanelActivity& p, const std::string& id) {
        p.showActivityPanel(IPanelActivity::ACTIVITY_TYPE_CUMULATIVE_TOPUP);
        auto& data = *table->accumulateTopUpData->at(id);
        std::vector<ActivityCumulativeUiDataPtr> rows;
        for (const auto& g : data.gradesInOrder())
            rows.push_back(OperatingActivityModule::readActivityCumulativeUiData(*g, id, *UserManager::instance().user, false));
        auto* pane = p.pane(IPanelActivity::ACTIVITY_TYPE_CUMULATIVE_TOPUP);
        const auto& c = *table->configure.at(id);
        pane->setActivityInfo(data.description, c.startText(double(NOW)), c.endText());
        pane->lastTime(c.minutesLeft(double(NOW)));
        pane->showCumulativeList(rows);
    }
    void step(int n) {
        for (int i = 0; i < n; ++i) {
            // Time moves before the frame is raised, so whatever runs on that frame reads the new
            // time.
            clock->advance(33);
            frames.raise();
        }
    }
};

void BM_HubOpen12(benchmark::State& state) {
    Hub h;
    for (auto _ : state) {
        auto panel = std::make_shared<PanelActivity>();
        panel->setActivityTab(OperatingActivityModule::buildTabs(h.listed, h.listed.front(), double(NOW)));
        h.fill(*panel, h.listed.front());
        h.step(1);
        benchmark::DoNotOptimize(panel.get());
        // Teardown is inside the loop, so an iteration's time covers building, filling and
        // disposing of one panel.
        panel->dispose();
    }
    state.SetLabel("12 activities: tabs from the schedule, the first pane filled (no atlas); target <= 30 ms, on 1 core");
}
BENCHMARK(BM_HubOpen12)->Unit(benchmark::kMillisecond);

void BM_HubSwitchPane(benchmark::State& state) {
    Hub h;
    auto panel = std::make_shared<PanelActivity>();
    panel->setActivityTab(OperatingActivityModule::buildTabs(h.listed, h.listed.front(), double(NOW)));
    size_t i = 0;
    for (auto _ : state) {
        // The increment comes first: the first pass fills listed[1], as the tabs were built with
        // listed[0] selected, and the twelfth wraps to listed[0] (12 % 12), so no id is filled
        // twice running.
        h.fill(*panel, h.listed[++i % h.listed.size()]);
        h.step(1);
    }
    panel->dispose();
    state.SetLabel("another tab's pane filled and shown; target <= 5 ms, on 1 core");
}
BENCHMARK(BM_HubSwitchPane)->Unit(benchmark::kMillisecond);

void BM_ZoneScheduleCheck(benchmark::State& state) {
    Hub h;
    for (auto _ : state) {
        int open = 0;
        // One iteration is all 12 checks, so the reported time is for the whole table; the count
        // gives the results a use, which keeps the calls from being optimized away.
        for (const auto& [id, c] : h.table->configure) open += c->isOpen("zone_101", double(NOW)) ? 1 : 0;
        benchmark::DoNotOptimize(open);
    }
    state.SetLabel("every activity of a 12-activity table checked open on the zone; target <= 0.1 ms, on 1 core");
}
BENCHMARK(BM_ZoneScheduleCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
