// The friends screen's client work with 200 friends: the list reply applied, the rows built, sorted and shown
// in the friend list; one frame of scrolling that list; and 500 mails taken from a full mail reply.
#include <benchmark/benchmark.h>

#include "core/events/GlobalTimer.h"
#include "features/friend/FriendsModule.h"
#include "features/friend/ui/FriendListContent.h"
#include "features/friend/ui/PanelFriend.h"
#include "features/mail/MailModule.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/ModelTypes.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"
#include "widgets/scroll/ListPanel.h"

using namespace vt;

namespace {

// Builds one reply that the benchmarks apply again and again; the values vary by index so that the
// sort in rowsOf has online and offline friends, many levels and both ranked and zero pvpRank
// records to compare.
std::shared_ptr<SFriendListResponse> friends200() {
    auto r = std::make_shared<SFriendListResponse>();
    r->panelType = 3;  // the record only; the view is built by the bench itself
    for (int i = 0; i < 200; ++i) {
        auto f = std::make_shared<DFriendInfo>();
        f->gamerTag = std::to_string(100000 + i);
        f->name = "好友" + std::to_string(i);
        f->level = 1 + i % 80;
        f->online = i % 3 == 0;
        // Every seventh friend, starting with the first, has rank 0, which makes 29 of the 200;
        // the others carry their own index as rank.
        f->pvpRank = i % 7 == 0 ? 0 : i;
        // Times are in milliseconds and go back one hour per friend from the moment where the
        // manual clock in Frames starts, so friend 199 was last seen 199 hours before it.
        f->lastOfflineTime = 1'700'000'000'000.0 - 3'600'000.0 * i;
        r->friends.push_back(f);
    }
    // These are the tags of friends 4 and 10, since a tag is 100000 plus the index; they must stay
    // inside the range built above to match a row.
    r->energySendOut = std::vector<std::string>{"100004", "100010"};
    return r;
}

std::vector<FriendUiDataPtr> rowsOf(const FriendsList& list) {
    std::vector<FriendUiDataPtr> rows;
    for (const auto& f : list.friends) rows.push_back(f->readFriendUiData(false));
    // The sort is stable, so friends that compareFriends ranks as equal keep the order of the
    // reply and each pass gives the same rows.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return FriendsModule::compareFriends(*a, *b) < 0; });
    return rows;
}

// Puts the process-wide clock, timer and user into a known state for one benchmark and takes the
// clock and timer down again at its end. The members are initialised before the constructor body
// runs, so the manual clock is already installed and the frame source exists when the timer is
// given its address.
struct Frames {
    std::shared_ptr<runtime::ManualClock> clock = runtime::Clock::installManual(1'700'000'000'000);
    runtime::ManualFrames frames{30};
    Frames() {
        ModelTypes::registerAll();
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
        UserManager::instance().user = std::make_shared<User>();
    }
    ~Frames() {
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
    }
    void step(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the frame is raised, so whatever runs in that frame reads the
            // new time; 33 ms is one frame at 30 per second, rounded down.
            clock->advance(33);
            frames.raise();
        }
    }
};

void BM_FriendsScreenOpen200(benchmark::State& state) {
    Frames f;
    auto reply = friends200();
    auto host = std::make_shared<FriendContent>();
    for (auto _ : state) {
        auto& list = *UserManager::instance().user->friendsList;
        list.initByMsg(*reply);
        auto view = FriendListContent::create(host.get());
        view->initFriendData(rowsOf(list));
        f.step(1);
        benchmark::DoNotOptimize(view->list().get());
        // Disposal sits inside the timed loop, so the figure covers taking the view down as well
        // as building it.
        view->dispose();
    }
    state.SetLabel("200 friends: reply applied, rows sorted, the list built (no atlas); target <= 30 ms, on 1 core");
    host->dispose();
}
BENCHMARK(BM_FriendsScreenOpen200)->Unit(benchmark::kMillisecond);

void BM_FriendsListScrollFrame(benchmark::State& state) {
    Frames f;
    auto host = std::make_shared<FriendContent>();
    auto& list = *UserManager::instance().user->friendsList;
    list.initByMsg(*friends200());
    auto view = FriendListContent::create(host.get());
    view->initFriendData(rowsOf(list));
    f.step(3);
    // The list moves up as y falls, so its lowest position is minus the height of all rows beyond
    // the visible window.
    const double bottom = -double(200 * FriendItem::HEIGHT - FriendListContent::LIST_H);
    double y = 0, dy = -12;
    for (auto _ : state) {
        y += dy;
        // The direction turns only after y has passed an end, so the list overshoots by at most
        // one step of 12: going back up it reaches 12, turns, and is at 0 in the next frame.
        if (y < bottom || y > 0) dy = -dy;
        view->list()->setY(y);
        f.step(1);
    }
    state.SetLabel("one frame of scrolling 200 friend rows; target <= 1 ms, on 1 core");
    view->dispose();
    host->dispose();
}
BENCHMARK(BM_FriendsListScrollFrame)->Unit(benchmark::kMicrosecond);

void BM_MailList500(benchmark::State& state) {
    Frames f;
    auto reply = std::make_shared<SMailNew>();
    reply->refreshAll = true;
    for (int i = 0; i < 500; ++i) {
        auto m = std::make_shared<DMailInfo>();
        m->id = "mail_" + std::to_string(i);
        m->title = "标题";
        m->textContent = "正文";
        m->timeStamp = 1'700'000'000'000.0 - i;
        // End times spread over 30 days: mails 0, 30, 60 and so on end exactly at the clock's
        // start, the others 1 to 29 days later. No frame is stepped in this benchmark, so the time
        // stays at that start.
        m->endTime = 1'700'000'000'000.0 + 86'400'000.0 * (i % 30);
        auto a = std::make_shared<DRewardInfo>();
        a->type = 100;
        a->amount = 100;
        m->attachments = std::vector<DRewardInfoPtr>{a};
        reply->mailList.push_back(m);
    }
    auto module = MailModule::instance();
    for (auto _ : state) {
        module->onMailNew(reply);
        benchmark::DoNotOptimize(UserManager::instance().user->mailList.size());
    }
    state.SetLabel("500 mails of a full list reply on the player record (the reward screen's tab is not built); target <= 30 ms, on 1 core");
}
BENCHMARK(BM_MailList500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
