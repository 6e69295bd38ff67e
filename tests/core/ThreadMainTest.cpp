/*
 * Runs image loads through ThreadMain's two worker threads and checks their start, task order,
 * failures and log output. A load is queued at a WorkerAgent, which sends the head task over a
 * channel and waits for the reply before sending the next. Replies are taken in on the main thread
 * as frames are raised, so tests must keep stepping the manual clock and frames while the workers
 * run in real time. The pool, resource cache, timer, clock, task counter and thread switch are
 * process-wide, so the fixture sets or resets them around each test.
 */
#include "core/thread/ThreadMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <mutex>

#include "core/base/CoreConstant.h"
#include "core/events/GlobalTimer.h"
#include "core/res/ResManager.h"
#include "core/thread/WorkerMessages.h"
#include "platform/image/ImageDecoder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/FrameSource.h"
#include "support/LogCapture.h"
#include "support/TempRoots.h"

using namespace vt;

namespace {

// Every pixel has the same colour, so tests tell images apart by size. The bytes go into a string
// because that is how the tests hand file contents to putInstall.
std::string png(int w, int h) {
    auto b = image::ImageDecoder::encodePng(image::Bitmap(w, h, 0x10203040));
    return std::string(b.begin(), b.end());
}

class ThreadMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manual clock is in place before the timer is initialised. Restarting the task
        // counter makes the first task of each test number 0, which the serial number and log
        // checks rely on.
        clock = runtime::Clock::installManual();
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
        TaskMain::resetCounterForTests();
        CoreConstant::ENABLE_MULTI_THREAD = true;
    }
    void TearDown() override {
        // The pool goes first, while the clock and timer that drove it are still there. The timer
        // was given a pointer to frames, so it is reset before that member is destroyed.
        ThreadMain::instance().resetForTests();
        ResManager::instance().resetForTests();
        CoreConstant::ENABLE_MULTI_THREAD = false;
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
    }
    // Steps frames until the condition holds, waiting (bounded) for the workers between frames.
    template <class F>
    void until(F done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            // Worker threads take real time while the clock is manual, so each round first gives
            // both agents a short wait and only then advances time. An agent is null until the
            // pool has started.
            for (size_t a = 0; a < 2; ++a)
                if (auto* ag = ThreadMain::instance().agent(a)) ag->waitForMessage(2);
            clock->advance(33);
            frames.raise();
        }
        ASSERT_TRUE(done());
    }
    static int count(const std::vector<int32_t>& codes, int32_t code) {
        return static_cast<int>(std::count(codes.begin(), codes.end(), code));
    }

    test::TempRoots roots;
    runtime::ManualFrames frames;
    std::shared_ptr<runtime::ManualClock> clock;
};

}  // namespace

TEST_F(ThreadMainTest, SwitchedOffAnswersAtOnce) {
    CoreConstant::ENABLE_MULTI_THREAD = false;
    test::LogCapture log;
    bool inited = false;
    ThreadMain::init([&] { inited = true; });
    EXPECT_TRUE(inited);
    int calls = 0;
    // A bitmap would add 100 and null adds 1, so a total of 1 means exactly one answer, and a null
    // one, before loadImageRes returned.
    ThreadMain::instance().loadImageRes("a.png", [&](const image::BitmapPtr& b) { calls += b ? 100 : 1; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.has("CoreConstant.ENABLE_MULTI_THREAD == false，无法启动worker线程！"));
    EXPECT_FALSE(ThreadMain::instance().started());
}

TEST_F(ThreadMainTest, StartsTwoWorkersOnce) {
    bool ready = false;
    ThreadMain::init([&] { ready = true; });
    EXPECT_TRUE(ThreadMain::instance().started());
    until([&] { return ready; });
    for (size_t i = 0; i < 2; ++i) {
        auto codes = ThreadMain::instance().agent(i)->sentCodes();
        // Only codes are listed here; the value belonging to a code travels as a separate channel
        // message.
        EXPECT_EQ(codes, (std::vector<int32_t>{WorkerMessages::TO_WORKER_SYS_DEVELOPMENT_MODE,
                                               WorkerMessages::TO_WORKER_SYS_SET_INDEX}));
    }
    auto* first = ThreadMain::instance().agent(0);
    bool again = false;
    ThreadMain::init([&] { again = true; });
    EXPECT_TRUE(again);  // at once
    EXPECT_EQ(ThreadMain::instance().agent(0), first);
    // Only indexes 0 and 1 exist; a higher one gives null.
    EXPECT_FALSE(ThreadMain::instance().agent(2));
}

TEST_F(ThreadMainTest, LoadsAlternateAndEachWorkerTakesOneTaskAtATime) {
    roots.putInstall("a.png", png(3, 1));
    roots.putInstall("b.png", png(1, 4));
    roots.putInstall("c.png", png(2, 2));
    bool ready = false;
    ThreadMain::init([&] { ready = true; });
    until([&] { return ready; });
    auto& tm = ThreadMain::instance();
    std::vector<std::string> got;
    int c0WhenADelivered = -1;
    tm.loadImageRes("a.png", [&](const image::BitmapPtr& b) {
        got.push_back("a" + std::to_string(b ? b->width * 10 + b->height : 0));
        // Taken inside a's callback, this count shows whether c had already been sent when a was
        // delivered.
        c0WhenADelivered = count(tm.agent(0)->sentCodes(), WorkerMessages::TO_WORKER_RESMANAGER_LOAD_IMAGE);
    });
    tm.loadImageRes("b.png", [&](const image::BitmapPtr& b) { got.push_back("b" + std::to_string(b ? b->width * 10 + b->height : 0)); });
    tm.loadImageRes("c.png", [&](const image::BitmapPtr& b) {
        got.push_back("c" + std::to_string(b ? b->width * 10 + b->height : 0));
        if (b) { EXPECT_EQ(b->pixel(1, 1), 0x10203040u); }  // a null one fails below as "c0", not as a crash
    });
    // The task being worked on still counts as queued, so worker 0 shows 2 although just one load
    // has been sent.
    EXPECT_EQ(tm.agent(0)->queued(), 2u);  // a and c
    EXPECT_EQ(tm.agent(1)->queued(), 1u);  // b
    EXPECT_EQ(count(tm.agent(0)->sentCodes(), WorkerMessages::TO_WORKER_RESMANAGER_LOAD_IMAGE), 1);
    until([&] { return got.size() == 3; });
    EXPECT_EQ(c0WhenADelivered, 1);  // c went to worker 0 only after a was delivered
    auto codes0 = tm.agent(0)->sentCodes();
    // The first two codes belong to the start. After them each 10100, the load, is followed by its
    // 10101 before the next load goes out.
    EXPECT_EQ(std::vector<int32_t>(codes0.begin() + 2, codes0.end()),
              (std::vector<int32_t>{10100, 10101, 10100, 10101}));
    // The two workers finish in no fixed order, so the results are sorted. Each name carries width
    // and height: 3 by 1 gives a31.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"a31", "b14", "c22"}));
}

TEST_F(ThreadMainTest, UnreadableFilesGiveNullAndTheQueueGoesOn) {
    roots.putInstall("bad.png", "garbage");
    roots.putInstall("ok.png", png(2, 1));
    std::vector<std::string> got;
    // No init: the first load starts the pool.
    auto& tm = ThreadMain::instance();
    // Loads alternate between the workers, so each gets a missing file first and has another load
    // waiting behind it. The name is captured by value because the callback runs after the loop
    // variable is gone.
    for (const char* u : {"missing.png", "x", "bad.png", "ok.png"})
        tm.loadImageRes(u, [&, u](const image::BitmapPtr& b) { got.push_back(std::string(u) + (b ? "+" : "-")); });
    until([&] { return got.size() == 4; });
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"bad.png-", "missing.png-", "ok.png+", "x-"}));
}

TEST_F(ThreadMainTest, TaskSerialNumbersGrowAcrossWorkers) {
    TaskMain a, b, c;
    EXPECT_EQ(a.uuid, 0);
    EXPECT_EQ(b.uuid, 1);
    EXPECT_EQ(c.uuid, 2);
    EXPECT_EQ(std::get<int64_t>(*c.getValue(TaskMain::UUID_KEY)), 2);
    // Disposing empties the task's parameters, so the lookup finds nothing afterwards.
    c.dispose();
    EXPECT_FALSE(c.getValue(TaskMain::UUID_KEY));
}

TEST_F(ThreadMainTest, ResourceCacheTakesTheWorkerPath) {
    roots.putInstall("w.png", png(5, 3));
    std::vector<std::string> got;
    // The view is returned at once and the callback follows when the worker's image has arrived. A
    // width of 5 shows that the file's pixels reached the view.
    auto view = ResManager::instance().getDisplayRes("w.png", [&](const ImageViewPtr& v, const amf::Value&) {
        got.push_back(v->hasPixels() ? std::to_string(v->bitmap->width) : "empty");
    });
    ASSERT_TRUE(view);
    until([&] { return !got.empty(); });
    EXPECT_EQ(got, std::vector<std::string>{"5"});
}

TEST_F(ThreadMainTest, AReplyThatLostItsTaskEndsTheHeadWithoutPixelsAndTheQueueGoesOn) {
    // A scripted worker whose replies carry a serial number no task has: the agent must not wait forever.
    auto program = [](runtime::Worker& w) {
        auto in = std::any_cast<runtime::ChannelPtr>(w.getSharedProperty("mainToWorker"));
        auto out = std::any_cast<runtime::ChannelPtr>(w.getSharedProperty("workerToMain"));
        out->send(WorkerMessages::TO_MAIN_SYS_WORKER_READY);
        while (auto m = in->receive(-1)) {
            // The pointer form of any_cast gives null for another type instead of throwing, so
            // messages that are not codes are passed over.
            const int32_t* code = std::any_cast<int32_t>(&*m);
            if (!code) continue;
            // The value after the code is taken off the channel here, so the next round does not
            // mistake it for a code.
            if (*code == WorkerMessages::TO_WORKER_SYS_DEVELOPMENT_MODE || *code == WorkerMessages::TO_WORKER_SYS_SET_INDEX)
                in->receive(5000);
            if (*code == WorkerMessages::TO_WORKER_RESMANAGER_LOAD_IMAGE) {
                auto p = in->receive(5000);
                TaskParams params = p ? std::any_cast<TaskParams>(*p) : TaskParams{};
                // The rest of the parameters go back unchanged, so the serial number is the only
                // thing wrong with the reply.
                params[TaskMain::UUID_KEY] = int64_t(999);
                out->send(WorkerMessages::TO_MAIN_RESMANAGER_IMAGE_LOADED);
                out->send(params);
            }
        }
    };
    test::LogCapture log;
    bool ready = false;
    // Built directly with the scripted program, outside ThreadMain. The until helper waits only
    // for the pool's agents, so this test steps its own loop.
    auto agent = std::make_shared<WorkerAgent>([&] { ready = true; }, 0, program);
    std::vector<std::string> got;
    agent->loadImageRes("a.png", [&](const image::BitmapPtr& b) { got.push_back(b ? "a+" : "a-"); });
    agent->loadImageRes("b.png", [&](const image::BitmapPtr& b) { got.push_back(b ? "b+" : "b-"); });
    for (int i = 0; i < 2000 && got.size() < 2; ++i) {
        agent->waitForMessage(2);
        clock->advance(34);
        frames.raise();
    }
    EXPECT_TRUE(ready);
    EXPECT_EQ(got, (std::vector<std::string>{"a-", "b-"}));
    // The two tasks have numbers 0 and 1, and each gets the same wrong 999. The agent answers the
    // head with null, removes it and sends the next.
    EXPECT_TRUE(log.has("严重错误！多线程加载任务错位！队首uuid:0，worker回传uuid:999"));
    EXPECT_TRUE(log.has("队首uuid:1，worker回传uuid:999"));
    // The first load went out before the worker was ready; the channel keeps the order.
    EXPECT_EQ(agent->sentCodes(), (std::vector<int32_t>{10100, 10000, 10001, 10101, 10100, 10101}));
    EXPECT_EQ(agent->queued(), 0u);
}

TEST_F(ThreadMainTest, WorkerLinesCarryThePrefixAndTheWorkerIndex) {
    // Workers write from their own threads: this sink locks, and its lines outlive the test body.
    struct Lines {
        std::mutex mu;
        std::vector<std::string> lines;
        bool has(const std::string& text) {
            // Searching locks too, since workers may still be adding lines.
            std::lock_guard<std::mutex> l(mu);
            // The whole line must match, including prefix, index and tab.
            return std::any_of(lines.begin(), lines.end(), [&](const std::string& s) { return s == text; });
        }
    };
    auto captured = std::make_shared<Lines>();
    bool oldMode = CoreConstant::DEVELOPMENT_MODE;
    // Set before init, because the mode is among the first things a worker is told.
    CoreConstant::DEVELOPMENT_MODE = true;
    auto oldSink = runtime::Console::setSink([captured](const std::string& l) {
        std::lock_guard<std::mutex> g(captured->mu);
        captured->lines.push_back(l);
    });
    roots.putInstall("p.png", png(1, 1));
    bool ready = false;
    ThreadMain::init([&] { ready = true; });
    until([&] { return ready; });
    image::BitmapPtr got;
    bool done = false;
    ThreadMain::instance().loadImageRes("p.png", [&](const image::BitmapPtr& b) {
        got = b;
        done = true;
    });
    until([&] { return done; });
    // The old sink and mode are put back before the checks, so a failing one cannot leave them
    // changed for later tests.
    runtime::Console::setSink(oldSink);
    CoreConstant::DEVELOPMENT_MODE = oldMode;
    EXPECT_TRUE(got);
    // The greeting comes with the mode, before the worker is told its index.
    EXPECT_TRUE(captured->has("[------Worker------]vt::ThreadWorker: [-1]\t-------------------Hello Worker!--------------------"));
    EXPECT_TRUE(captured->has("[------Worker------]vt::ThreadWorker: [0]\t加载：p.png"));
}
