// The hero development module against a recording hero screen and a peer on loopback: the list orders, the
// level-up hold on the manual clock, the replies' range checks, the star-up and reborn checks, the previews.
#include <gtest/gtest.h>

#include "app/main/BaseModule.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "core/events/GlobalTimer.h"
#include "core/net/NetMessageHelper.h"
#include "core/net/TCPLink.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/hero/HeroModule.h"
#include "features/hero/IPanelHero.h"
#include "frame/ConfirmModule.h"
#include "model/HeroTestSupport.h"
#include "model/wire/DHeroInfo.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"
#include "screens/base/SharedScreens.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/LinkHarness.h"
#include "support/ZonePeer.h"

using namespace vt;
using namespace vt::test;

namespace {

// Records what HeroModule tells its panel. Some calls are counted, some appended, and the rest
// keep their last argument; the callbacks these tests do not look at have empty bodies.
struct HeroScreen : GpuDisplayBase, IPanelHero {
    std::vector<HeroUiDataPtr> owned, fragments;
    std::vector<HeroLvupUiDataPtr> items;
    int levelMax = 0, listRefreshes = 0, strengthenMax = 0, starMax = 0;
    std::vector<RewardUiDataPtr> itemRefreshes;
    std::vector<std::pair<HeroUiDataPtr, int32_t>> heroRefreshes;
    std::string shown;
    StrengthenUiDataPtr strengthenNext;
    StrengthenResultsUiDataPtr strengthenDone;
    StarUpUiDataPtr starNext;
    // Empty until StarUpSuccess is called. A call with a null list is stored as an empty vector,
    // so "not called" and "called without skills" stay apart.
    std::optional<std::vector<SkillUiDataPtr>> starSkills;
    // The -1 values here and in money mark that no figure has arrived, since 0 is a possible
    // answer.
    std::pair<int32_t, int32_t> fragment{-1, -1};
    int32_t money = -1;
    std::map<int32_t, bool> tabs;

    void initHeroListData(const std::vector<HeroUiDataPtr>& o, const std::vector<HeroUiDataPtr>& f,
                          const std::string&) override {
        owned = o;
        fragments = f;
    }
    void expBagList(const std::vector<HeroLvupUiDataPtr>& i) override { items = i; }
    void heroLevelMax() override { ++levelMax; }
    void refreshExpItem(const RewardUiDataPtr& i) override { itemRefreshes.push_back(i); }
    // A null list means that just the hero changed. A list that does come is counted but not
    // stored, so owned changes through initHeroListData alone.
    void refreshHero(const HeroUiDataPtr& h, const std::vector<HeroUiDataPtr>* list, int32_t type) override {
        heroRefreshes.emplace_back(h, type);
        if (list) ++listRefreshes;
    }
    // No test sets shown, so the module gets an empty id as the hero on display.
    std::string curHeroId() const override { return shown; }
    void heroStrengthenMax() override { ++strengthenMax; }
    void strengthenNextData(const StrengthenUiDataPtr& d) override { strengthenNext = d; }
    void StrengthenSuccess(const StrengthenResultsUiDataPtr& d) override { strengthenDone = d; }
    void StarUpSuccess(const std::vector<SkillUiDataPtr>* s) override { starSkills = s ? *s : std::vector<SkillUiDataPtr>{}; }
    void heroStarUpMax() override { ++starMax; }
    void starUpNextData(const StarUpUiDataPtr& d) override { starNext = d; }
    void setFragmentTransformData(int32_t, const RewardUiDataPtr&, const RewardUiDataPtr&) override {}
    void refreshFragmentTransformNum(int32_t) override {}
    void refreshFragment(int32_t cur, int32_t max) override { fragment = {cur, max}; }
    void starUpNeedMoney(int32_t m) override { money = m; }
    void showQuickBattle(const std::vector<QuickBattleUiDataPtr>&, bool, const std::string&) override {}
    void setVIPTenQuickBattleIsOpen(bool, int32_t) override {}
    void refreshHeroFragment(const HeroUiDataPtr&) override {}
    void setTabEnabled(int32_t i, bool e) override { tabs[i] = e; }
};

// Runs the module over a TCPLink connected to a ZonePeer in the same process. Network bytes move
// when LinkHarness::pump runs, while timers move when tick() advances the manual clock, so a test
// decides when each happens.
class HeroDevelopTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        // The manual clock goes in before the timer is set up on it, and the timer is driven by
        // the fixture's frames instead of a real display.
        clock = runtime::Clock::installManual();
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
        BaseModule::resetForTests();
        UIMain::resetForTests();
        ConfirmModule::resetForTests();
        NetMessageHelper::resetForTests();
        link = std::make_shared<TCPLink>();
        // The shared link is replaced before the modules are initialized, so that their sends go
        // to the peer of this test.
        TCPLink::resetSharedForTests(link);
        SharedScreens::install();
        auto ui = UIMain::instance();
        ui->setSize(1280, 720);
        ui->registerPanelClass(HeroModule::PANEL_ID, [this] { return screen = std::make_shared<HeroScreen>(); });
        ConfirmModule::instance()->initialize();
        HeroModule::instance()->initialize();
        // Opening the panel here runs the factory above, so screen is set before the test body
        // starts.
        UIMain::instance()->getPanel(HeroModule::PANEL_ID);

        user->id = "p1";
        user->level = 10;
        user->setMoney(5000);
        // With nothing added, a hero's level cap equals the player's level, 10.
        HeroContainer::instance()->options->levelMaxAdd = 0;
        expItem("x1", 100);
        expItem("x2", 500);
        link->connect("127.0.0.1", peer.port());
        // Waits until both ends see the connection; otherwise the first send of a test could be
        // queued instead of reaching the peer.
        ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return peer.clientConnected() && link->isConnected(); }));
    }
    // Takes the shared objects down before the fixture's members go. The timer was given a pointer
    // to frames, and the panel factory captured this, so neither may outlive the fixture. The real
    // clock comes back once nothing here uses the manual one.
    void TearDown() override {
        TCPLink::resetSharedForTests();
        NetMessageHelper::resetForTests();
        ConfirmModule::resetForTests();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
        HeroTest::TearDown();
    }

    // Adds the item's design only. The owned count is set separately, through readMaterials(603).
    static void expItem(const std::string& id, int32_t exp) {
        auto d = std::make_shared<ItemHeroExpData>();
        d->id = id;
        d->name = id;
        d->addExp = exp;
        ItemContainer::instance()->heroExps[id] = d;
    }
    // A hero of its own design (made when missing) whose attack grows with its level.
    HeroPtr own(const std::string& uid, const std::string& dataId, int32_t level = 1) {
        // Heroes with the same dataId share one design, and own() rewrites its attributes at each
        // call. A test that needs other growth has to set it after own(), as the star-up preview
        // test does.
        auto d = HeroContainer::instance()->readHeroData(dataId);
        if (!d) d = heroDesign2(dataId);
        d->baseAttributes = {{3, 100}};
        d->growupAttributes = AttributeMap{{3, 10}};
        auto h = HeroManager::instance().createHero(dataId, uid, level, 1, 0, user.get());
        user->addHero(h);
        return h;
    }
    // Builds a view from the hero's present state, so the hero must be owned and a view taken
    // before a change does not stand for the hero after it.
    HeroUiDataPtr viewOf(const std::string& uid) { return user->readHero(uid)->readUiData(); }
    HeroLvupUiDataPtr item(const std::string& id) {
        auto v = std::make_shared<HeroLvupUiData>();
        v->rewardDataID = id;
        return v;
    }
    // Goes straight into the module's callback, so the handler has run when this returns.
    void raise(const MessagePtr& e) { HeroModule::instance()->callback(e); }
    // Acts as the mouse button going down on an item, which starts a hold. The hold lasts until
    // release() or one of the stop signals.
    void press(const std::string& uid, const std::string& itemId) {
        raise(std::make_shared<HeroLevelUpEvent>(HeroModule::EVENT_PANEL_HERO_LEVELUP_MOUSE_DOWN_CLICK, viewOf(uid), item(itemId)));
    }
    void release() { raise(std::make_shared<HeroLevelUpEvent>(HeroModule::EVENT_PANEL_HERO_LEVELUP_MOUSE_UP_CLICK)); }
    std::vector<std::shared_ptr<CHeroAddExpRequest>> expSends() {
        // The condition is never true, so the pump runs to its limit of 20 and gives late frames
        // time to arrive. This is also how a test shows that nothing was sent.
        LinkHarness::pump(*link, peer, [] { return false; }, 20);
        std::vector<std::shared_ptr<CHeroAddExpRequest>> out;
        // The peer keeps its frames from the start of the test, so the result is a running total.
        // To see new sends, compare with an earlier count.
        for (const auto& f : peer.frames)
            if (f.msgNum == CHeroAddExpRequest::MSG_NUM) out.push_back(amf::decodeAs<CHeroAddExpRequest>(f.body));
        return out;
    }
    size_t sentOf(int32_t num) {
        LinkHarness::pump(*link, peer, [] { return false; }, 20);
        size_t n = 0;
        // The comparison counts as 1 or 0, so n ends as the number of frames with this message
        // number.
        for (const auto& f : peer.frames) n += f.msgNum == num;
        return n;
    }
    template <class T>
    void reply(const std::shared_ptr<T>& msg) {
        // Read before sending, because the wait below looks for exactly one more message in the
        // dispatcher's queue than there was.
        size_t before = link->dispatcher().queued();
        peer.sendBody(amf::encodeAs(std::static_pointer_cast<amf::Typed>(msg)));
        ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return link->dispatcher().queued() == before + 1; }));
        // Three frames of 33 ms are 99 ms, so the queued message is handled before reply()
        // returns. A running hold gets those 99 ms as well.
        tick(3, 33);  // past the dispatcher's 50 ms pass
    }
    // The clock moves before the frame is raised, so timers in that frame see the new time.
    // tick(99, 10) means 99 frames and 990 ms, without any real waiting.
    void tick(int n, int ms) {
        for (int i = 0; i < n; ++i) {
            clock->advance(ms);
            frames.raise();
        }
    }
    std::string dialogText() {
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        // The panel stays in the cache after it closes, so finding it is not enough; it must also
        // have a parent to count as open.
        return d && d->parent() ? d->text() : "<none>";
    }
    void okDialog() {
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        if (d) d->onClickOk();
        // Lets 990 ms pass on the manual clock after the click, so that the closing is over before
        // the next dialog is looked for.
        tick(30, 33);
    }
    static std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
    // left is the count remaining after the use, not the amount used. stop is false unless given,
    // which leaves a running hold going.
    std::shared_ptr<SHeroAddExpResponse> expReply(const std::string& uid, int32_t level, int32_t exp,
                                                  const std::string& itemId, int32_t left, bool stop = false) {
        auto r = std::make_shared<SHeroAddExpResponse>();
        r->heroId = uid;
        r->level = level;
        r->exp = exp;
        r->itemDataId = itemId;
        r->itemAmount = left;
        r->stop = stop;
        return r;
    }

    std::shared_ptr<runtime::ManualClock> clock;
    runtime::ManualFrames frames{100};
    ZonePeer peer;
    std::shared_ptr<TCPLink> link;
    std::shared_ptr<HeroScreen> screen;
};

}  // namespace

TEST_F(HeroDevelopTest, OwnedHeroesByFightingThenDesignIdInCollationOrder) {
    // Added out of order on purpose, so the expected result cannot come from the order of
    // insertion.
    own("a", "h2");
    own("b", "h10");
    own("c", "h1");
    // Four more levels of attack growth give h3 the highest fighting number, although its design
    // id comes last.
    auto strong = own("d", "h3", 5);
    auto list = HeroModule::ownedList(*user);
    ASSERT_EQ(list.size(), 4u);
    std::vector<std::string> ids;
    for (const auto& v : list) ids.push_back(v->dataId);
    // Checks the premise of the order below: without a real difference in fighting number, h3
    // would not belong in front.
    ASSERT_GT(strong->fightingNumber(), user->readHero("a")->fightingNumber());
    // Equal fighting numbers follow the text order of their design ids: "h10" before "h2".
    EXPECT_EQ(ids, (std::vector<std::string>{"h3", "h1", "h10", "h2"}));
}

TEST_F(HeroDevelopTest, FragmentListPutsCompleteSetsFirstAndTheRestByDesignId) {
    struct Case {
        std::string id;
        int32_t owned, need;
    };
    // Only f2 has enough, 12 of 10. f3 with 9 of 10 is nearly complete but still comes after f1,
    // because incomplete sets are not ranked by how much is owned.
    const Case cases[] = {{"f3", 9, 10}, {"f1", 2, 10}, {"f2", 12, 10}, {"f4", 0, 10}};
    for (const auto& c : cases) {
        heroDesign2(c.id);
        auto f = std::make_shared<HeroFragmentData>();
        f->id = c.id;
        f->amount = c.need;
        f->heroStar = 1;
        f->heroLevel = 1;
        HeroContainer::instance()->fragments[c.id] = f;
        // Fragment counts are kept under material type 401, keyed by the hero's design id.
        user->readMaterials(401).updateMaterial(c.id, c.owned);
    }
    own("o", "h1");
    auto f = std::make_shared<HeroFragmentData>();
    f->amount = 5;
    HeroContainer::instance()->fragments["h1"] = f;  // owned: not listed
    std::vector<std::string> ids;
    for (const auto& v : HeroModule::fragmentList(*user)) {
        ids.push_back(v->dataId);
        EXPECT_TRUE(v->isFragment);
        // The owned hero's fragment record needs 5, so this would also fail if h1 slipped into the
        // list.
        EXPECT_EQ(v->maxFragment, 10);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"f2", "f1", "f3", "f4"}));
}

TEST_F(HeroDevelopTest, ItemsPerSendGrowWithTheHold) {
    auto m = HeroModule::instance();
    // The pairs sit on both sides of each border: sends 1 to 10 ask for 1 item, 11 to 20 for 5, 21
    // to 40 for 10, and from 41 on for 20. Sends are counted from 1.
    const std::pair<int32_t, int32_t> table[] = {{1, 1}, {10, 1}, {11, 5}, {20, 5}, {21, 10}, {40, 10}, {41, 20}, {51, 20}, {300, 20}};
    for (const auto& [n, amount] : table) EXPECT_EQ(m->itemAmountOfSend(n), amount) << "send " << n;
}

TEST_F(HeroDevelopTest, AHoldSendsAtOnceThenAfter1000AndEvery500Milliseconds) {
    own("u1", "h1");
    user->readMaterials(603).updateMaterial("x1", 500);
    press("u1", "x1");
    EXPECT_EQ(expSends().size(), 1u) << "at the press";
    // Stops 10 ms before the first repeat is due, so the count must still be 1.
    tick(99, 10);  // 990 ms
    EXPECT_EQ(expSends().size(), 1u);
    tick(2, 10);  // 1010 ms
    EXPECT_EQ(expSends().size(), 2u);
    tick(50, 10);  // 1510 ms
    EXPECT_EQ(expSends().size(), 3u);
    // Covers the repeats due at 2000 and 2500 ms, which brings the total from 3 to 5.
    tick(100, 10);  // 2510 ms
    EXPECT_EQ(expSends().size(), 5u);
    release();
    // Another 2000 ms would hold four more sends if the release had not ended the hold.
    tick(200, 10);
    auto sends = expSends();
    ASSERT_EQ(sends.size(), 5u);
    for (const auto& s : sends) {
        EXPECT_EQ(s->heroId, "u1");
        EXPECT_EQ(s->itemDataId, "x1");
        // Five sends stay inside the first tier, so none of them asks for more than one item.
        EXPECT_EQ(s->itemAmount, 1);
    }
    EXPECT_FALSE(HeroModule::instance()->isSendingExp());
}

TEST_F(HeroDevelopTest, ATapSendsOneRequestForOneItem) {
    own("u1", "h1");
    user->readMaterials(603).updateMaterial("x1", 5);
    press("u1", "x1");
    // Held for 500 ms, which is less than the 1000 ms before the first repeat.
    tick(50, 10);
    release();
    tick(300, 10);
    auto sends = expSends();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0]->itemAmount, 1);
}

// Offline, a press's one use waits for the reconnection it starts; the hold adds nothing to the queue, and a
// link lost during a hold stops it.
TEST_F(HeroDevelopTest, OfflineAPressQueuesItsOneUseAndTheHoldDoesNotRepeat) {
    own("u1", "h1");
    user->readMaterials(603).updateMaterial("x1", 20);
    link->disconnect();
    press("u1", "x1");
    // The press does not start a hold while the link is down, so there is no timer to add more
    // requests.
    EXPECT_FALSE(HeroModule::instance()->isSendingExp());
    EXPECT_EQ(link->queuedCount(), 1u);
    EXPECT_TRUE(link->isAttemptScheduled() || link->isPending()) << "the press brings the connection back";
    // Passes 20 seconds, far beyond the first repeat, to show that the queue does not grow.
    tick(2000, 10);
    EXPECT_EQ(link->queuedCount(), 1u);
}

// The tiers do not look at the count owned: the server's answer with its count and stop flag ends the hold.
TEST_F(HeroDevelopTest, AHoldAsksForItsTiersAmountWhateverIsOwned) {
    own("u1", "h1");
    user->readMaterials(603).updateMaterial("x1", 3);
    press("u1", "x1");
    tick(600, 10);  // 6000 ms: sends at 0, 1000, 1500, ..., 6000
    auto sends = expSends();
    // One send at the press, then eleven from 1000 to 6000 ms in steps of 500.
    ASSERT_EQ(sends.size(), 12u);
    // Index 9 is the tenth send, at 5000 ms and the last of the first tier. Index 10 follows at
    // 5500 ms.
    EXPECT_EQ(sends[9]->itemAmount, 1);
    EXPECT_EQ(sends[10]->itemAmount, 5) << "the 11th send asks for 5 though 3 are owned";
    EXPECT_TRUE(HeroModule::instance()->isSendingExp());
    // The same answer is sent twice and differs only in the stop flag, so the flag alone accounts
    // for the different outcome.
    reply(expReply("u1", 2, 10, "x1", 0));
    EXPECT_TRUE(HeroModule::instance()->isSendingExp()) << "a count of 0 alone does not end it";
    reply(expReply("u1", 2, 10, "x1", 0, true));
    EXPECT_FALSE(HeroModule::instance()->isSendingExp());
}

TEST_F(HeroDevelopTest, TheHoldEndsOnEveryStopSignal) {
    own("u1", "h1");
    user->readMaterials(603).updateMaterial("x1", 500);
    struct Case {
        const char* what;
        std::function<void()> stop;
    };
    // The first three signals come from the peer as messages and the last two are raised locally.
    // The stop reply leaves 400 items and level 1, below the cap, so the following cases can press
    // again.
    const Case cases[] = {
        {"a code reply of success", [&] { reply(std::make_shared<SHeroCodeResponse>(1)); }},
        {"a code reply outside the table", [&] { reply(std::make_shared<SHeroCodeResponse>(-14)); }},
        {"a reply with stop", [&] { reply(expReply("u1", 1, 10, "x1", 400, true)); }},
        {"the list refilled", [&] { raise(std::make_shared<HeroEvent>(HeroModule::EVENT_PANEL_HERO_LVUP_BTN_CLICK, viewOf("u1"))); }},
        {"the screen left", [&] { HeroModule::instance()->onPanelHidden(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        press("u1", "x1");
        // Each case needs a hold that is really running; it also shows that the stop before it did
        // not block a new press.
        ASSERT_TRUE(HeroModule::instance()->isSendingExp());
        c.stop();
        EXPECT_FALSE(HeroModule::instance()->isSendingExp());
        // Sends made before the stop are part of the running total, so they are counted first. The
        // 3000 ms that follow would otherwise bring further repeats.
        const size_t before = expSends().size();
        tick(300, 10);
        EXPECT_EQ(expSends().size(), before);
    }
    EXPECT_EQ(dialogText(), "<none>") << "codes 1 and -14 open no dialog";
}

TEST_F(HeroDevelopTest, APressAtTheCapShowsTheCapTextAndSendsNothing) {
    struct Case {
        int32_t add;
        std::string expected;
    };
    // The caps are 10 and 15, the player's level plus add. The second text is filled with the
    // added 5, not with the cap of 15.
    const Case cases[] = {{0, text("HERO_LEVEL_UP_FAIL_OVER_USER_LEVEL_0")},
                          {5, StringTableManager::replaceString2(text("HERO_LEVEL_UP_FAIL_OVER_USER_LEVEL"), "{level}", 5)}};
    user->readMaterials(603).updateMaterial("x1", 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.add);
        HeroContainer::instance()->options->levelMaxAdd = c.add;
        // Puts the hero exactly on the cap, the lowest level at which a press is refused.
        own("cap" + std::to_string(c.add), "h1", 10 + c.add);
        press("cap" + std::to_string(c.add), "x1");
        EXPECT_EQ(dialogText(), c.expected);
        // Closes this case's dialog, so the next case cannot read the old text.
        okDialog();
    }
    // Nothing may be sent at the press, and no hold may have started that would send later.
    tick(200, 10);
    EXPECT_TRUE(expSends().empty());
}

TEST_F(HeroDevelopTest, AnAddExpReplySetsTheHeroAndTheCount) {
    auto h = own("u1", "h1");
    user->readMaterials(603).updateMaterial("x1", 5);
    const int32_t before = h->fightingNumber();
    // Level, experience and count are taken over as the reply gives them: the count goes from 5 to
    // 2 because left is 2.
    reply(expReply("u1", 4, 30, "x1", 2));
    EXPECT_EQ(h->level, 4);
    EXPECT_EQ(h->exp, 30);
    EXPECT_GT(h->fightingNumber(), before);
    EXPECT_EQ(user->readMaterials(603).getAmount("x1"), 2);
    ASSERT_FALSE(screen->itemRefreshes.empty());
    EXPECT_EQ(screen->itemRefreshes.back()->curAmount, 2);
    ASSERT_FALSE(screen->heroRefreshes.empty());
    EXPECT_EQ(screen->heroRefreshes.back().first->level, 4);

    // The last one used: the list is built again and, with no item left at all, the hero list too.
    reply(expReply("u1", 5, 0, "x1", 0));
    EXPECT_EQ(user->readMaterials(603).getAmount("x1"), 0);
    // An item that has run out stays in the list with a count of 0, so both experience items are
    // still there.
    ASSERT_EQ(screen->items.size(), 2u);
    EXPECT_EQ(screen->items[0]->rewardDataID, "x1");  // by experience: 100 before 500
    EXPECT_EQ(screen->items[0]->curAmount, 0);
    // Only the second reply brought a hero list. After the first, two items were left and the hero
    // alone was refreshed.
    EXPECT_EQ(screen->listRefreshes, 1);
}

TEST_F(HeroDevelopTest, AnAddExpReplyOutOfRangeOrForAStrangerChangesNothing) {
    auto h = own("u1", "h1", 3);
    user->readMaterials(603).updateMaterial("x1", 5);
    // Each reply has one bad field and is otherwise acceptable: an unknown hero, an unknown item,
    // level 0, a level far too high, negative experience, a negative count. A refusal can
    // therefore be traced to that field.
    const std::shared_ptr<SHeroAddExpResponse> bad[] = {
        expReply("nobody", 4, 0, "x1", 1),
        expReply("u1", 4, 0, "not-an-item", 1),
        expReply("u1", 0, 0, "x1", 1),
        expReply("u1", std::numeric_limits<int32_t>::max(), 0, "x1", 1),
        expReply("u1", 4, -5, "x1", 1),
        expReply("u1", 4, 0, "x1", -3),
    };
    for (const auto& r : bad) {
        SCOPED_TRACE(r->heroId + " " + std::to_string(r->level) + " " + std::to_string(r->itemAmount));
        // A new capture for each reply, so the message of an earlier refusal cannot satisfy this
        // check.
        LogCapture log;
        reply(r);
        EXPECT_TRUE(log.has("onHeroAddExpResponse: refused"));
        EXPECT_EQ(h->level, 3);
        EXPECT_EQ(user->readMaterials(603).getAmount("x1"), 5);
    }
    // Checked after the loop, so it covers all six replies.
    EXPECT_TRUE(screen->heroRefreshes.empty());
}

TEST_F(HeroDevelopTest, StarUpConfirmChecksLevelThenMoneyAndLeavesFragmentsToTheServer) {
    auto h = own("u1", "h1", 9);
    // The level limit and the price are read from the record of the hero's present star, 1, not
    // from that of the star it would reach.
    starRecord(1)->limitHeroLevel = 10;
    starRecord(1)->money = 1000;
    auto confirm = [&] { raise(std::make_shared<HeroEvent>(HeroModule::EVENT_PANEL_HERO_CONFRIM_STAR_UP_CLICK, viewOf("u1"))); };
    confirm();
    EXPECT_EQ(dialogText(), StringTableManager::replaceString2(text("HERO_FAIL_HERO_UP_STAR_LEVEL_NOT_ENOUGH"), "{level}", 10));
    okDialog();
    h->level = 10;
    // One short of the price, with the level now sufficient, so the money check is the one that
    // answers.
    user->setMoney(999);
    confirm();
    EXPECT_EQ(dialogText(), text("COMMON_NO_MONEY"));
    okDialog();
    // Both refusals stopped at their dialog and sent no request.
    EXPECT_EQ(sentOf(CHeroStarUpRequest::MSG_NUM), 0u);
    user->setMoney(1000);  // and no fragments at all
    confirm();
    EXPECT_EQ(sentOf(CHeroStarUpRequest::MSG_NUM), 1u);
}

TEST_F(HeroDevelopTest, StarUpPreviewGrowsTheDesignGrowthByTheNextStar) {
    own("u1", "h1", 5);
    // Set after own(), which would otherwise overwrite it with its own growth.
    design->growupAttributes = AttributeMap{{3, 10}, {4, 10}};
    auto next = std::make_shared<HeroStarAttribute>();
    next->grow = 0.2;
    // Star 2 names a growth for type 3 only. Type 3 becomes 10 * (1 + 0.2) = 12, and type 4, which
    // has no entry, stays at 10.
    starRecord(2)->attributes = std::map<int32_t, HeroStarAttributePtr>{{3, next}};
    // The tip text comes from the record of the present star, while the growth comes from the next
    // one.
    starRecord(1)->addStarDes = "more";
    raise(std::make_shared<HeroEvent>(HeroModule::EVENT_PANEL_HERO_STAR_UP_BTN_CLICK, viewOf("u1")));
    ASSERT_TRUE(screen->starNext);
    EXPECT_EQ(screen->starNext->tipsStr, "more");
    EXPECT_EQ(screen->starNext->nextHero->star, 2);
    EXPECT_DOUBLE_EQ(screen->starNext->nextHero->growupAttributes["3"], 12);
    EXPECT_DOUBLE_EQ(screen->starNext->nextHero->growupAttributes["4"], 10);
}

// The star-up answer refreshes the hero with the owned list (its fighting may reorder it), then the preview and
// the fragment and money figures of the next star.
TEST_F(HeroDevelopTest, AStarUpAnswerRefreshesTheHeroWithTheOwnedList) {
    own("u1", "h1", 5);
    own("u2", "h2", 3);
    // After the answer the hero has star 2, so the figures shown are those of record 2: 30
    // fragments and 700 money for the next step.
    starRecord(2)->fragmentAmount = 30;
    starRecord(2)->money = 700;
    auto info = std::make_shared<DHeroInfo>();
    info->id = "u1";
    info->dataId = "h1";
    info->level = 5;
    info->star = 2;
    auto r = std::make_shared<SHeroStarUpResponse>();
    r->hero = info;
    r->fragmentAmount = 4;
    r->currMoney = 1234;
    reply(r);
    ASSERT_EQ(screen->heroRefreshes.size(), 1u);
    EXPECT_EQ(screen->heroRefreshes[0].first->id, "u1");
    EXPECT_EQ(screen->heroRefreshes[0].second, IPanelHero::ANI_TYPE_STAR_UP);
    EXPECT_EQ(screen->listRefreshes, 1);
    // The recording screen stores owned lists in initHeroListData alone, so two entries here mean
    // the list was also delivered that way.
    EXPECT_EQ(screen->owned.size(), 2u);
    EXPECT_EQ(screen->fragment, std::make_pair(4, 30));
    // 700 is the price of the next star, while the 1234 below is what the player has left
    // according to the answer.
    EXPECT_EQ(screen->money, 700);
    EXPECT_EQ(user->money(), 1234);
    // Handling the answer has not called StarUpSuccess at this point; not even an empty skill list
    // was recorded.
    EXPECT_FALSE(screen->starSkills.has_value());
}

TEST_F(HeroDevelopTest, RebornAsksForCashByQualityAndRefusesAHeroInItsFirstState) {
    design->initStart = 1;
    user->setCash(1000, std::nullopt);
    auto h = own("u1", "h1", 1);
    // heroReborn takes the design id "h1", not the owned hero's id "u1".
    HeroModule::instance()->heroReborn("h1");
    EXPECT_EQ(dialogText(), text("HERO_FAIL_HERO_DO_NOT_NEED_REBORN"));
    okDialog();
    EXPECT_EQ(sentOf(CHeroRebornRequest::MSG_NUM), 0u);
    // One level above the start is enough to leave the first state, and the 1000 cash covers the
    // cost, so the request goes out.
    h->level = 2;
    HeroModule::instance()->heroReborn("h1");
    EXPECT_EQ(sentOf(CHeroRebornRequest::MSG_NUM), 1u);
    EXPECT_EQ(HeroModule::rebornCost(1), 100);
    EXPECT_EQ(HeroModule::rebornCost(3), 200);
}

TEST_F(HeroDevelopTest, ReturnedRewardsMergeCurrenciesAndSkipEmptyEntries) {
    auto r = [](int32_t type, const std::string& id, double n) {
        auto d = std::make_shared<DRewardInfo>();
        d->type = type;
        d->rewardDataID = id;
        d->amount = n;
        return d;
    };
    // Type 200 is merged across ids, 10 + 5 = 15, while type 603 is merged by id, x1 giving 2 + 3
    // = 5. The i1 entry with amount 0 is dropped, and groups keep the order in which they first
    // appear, so seven entries become four.
    auto groups = HeroModule::mergeRewards(
        {r(200, "cash", 10), r(200, "gem", 5), r(603, "x1", 2), r(603, "x2", 1), r(603, "x1", 3), r(601, "i1", 0), r(100, "a", 7)});
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0]->type, 200);
    EXPECT_EQ(groups[0]->amount, 15);
    EXPECT_EQ(groups[1]->rewardDataID, "x1");
    EXPECT_EQ(groups[1]->amount, 5);
    EXPECT_EQ(groups[2]->rewardDataID, "x2");
    EXPECT_EQ(groups[3]->type, 100);
}

TEST_F(HeroDevelopTest, RedDotForExperienceItemsStopsAtTheOwnerCap) {
    own("u1", "h1", 10);  // at the player's level
    user->readMaterials(603).updateMaterial("x1", 1);
    EXPECT_FALSE(HeroModule::instance()->heroTipsVisible());
    // A second hero below the cap can use the item, so the dot appears although the first hero
    // still cannot.
    own("u2", "h2", 3);
    EXPECT_TRUE(HeroModule::instance()->heroTipsVisible());
    // With no item left the dot goes out again, even though u2 still has room to grow.
    user->readMaterials(603).updateMaterial("x1", 0);
    EXPECT_FALSE(HeroModule::instance()->heroTipsVisible());
}
