// The school module against a link peer and a recording screen: the markers built from the state, the local
// checks of each kind of choice and what goes out, the replies that complete, fail or are ignored, and the
// countdown's end in the state.
#include <gtest/gtest.h>

#include "../hero/HeroFeatureFixture.h"
#include "app/base/UiConstant.h"
#include "app/loading/ILoadingPanel.h"
#include "app/text/StringTableManager.h"
#include "core/net/TCPLink.h"
#include "features/school/IPanelSchool.h"
#include "features/school/SchoolModule.h"
#include "features/school/SchoolState.h"
#include "model/hero/HeroManager.h"
#include "platform/image/ImageDecoder.h"
#include "platform/runtime/Random.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/FixedReward.h"
#include "support/LinkHarness.h"
#include "support/ZonePeer.h"

using namespace vt;
using namespace vt::test;

namespace {

// Records what the module hands to the panel, so a test can trigger the module and then read back
// which calls came and with what data. SetUp registers a factory that makes one of these for the
// panel id and keeps the newest in `screen`, which stays null until the panel is first created.
struct SchoolScreen : GpuDisplayBase, IPanelSchool {
    std::vector<std::string> calls;
    // `markers` is replaced by each initEventData, while `refreshed` grows with each refreshEvent.
    // Both hold shared records, so a state the module changes later shows through a pointer taken
    // earlier.
    std::vector<SchoolEventUiDataPtr> markers, refreshed;
    std::vector<std::string> answers;
    BattleDialogUiDataPtr story;
    std::vector<RewardUiDataPtr> preview;
    RewardUiDataPtr cost;
    std::vector<int32_t> game;
    std::vector<std::string> gamePics;
    // Optional, so that a refresh time that was never handed over differs from one of 0.
    std::optional<double> refresh;
    // The halves' widths as handed over (their pixels go once the screen has made its textures).
    int32_t leftWidth = 0, rightWidth = 0;
    // -1 means the call came without an image or without its pixels; the initial 0 means the call
    // never came.
    void bgImg(const ImageViewPtr& p) override { leftWidth = p && p->bitmap ? p->bitmap->width : -1; }
    void bgImg02(const ImageViewPtr& p) override { rightWidth = p && p->bitmap ? p->bitmap->width : -1; }
    void setBgPoint(int32_t, int32_t) override {}
    void refreshTime(double t) override { refresh = t; }
    // The new list replaces the old one, so marker() finds only events of the latest state; a test
    // that needs an older record must take it before the next state arrives.
    void initEventData(const std::vector<SchoolEventUiDataPtr>& l) override { calls.push_back("init"), markers = l; }
    void refreshEvent(const SchoolEventUiDataPtr& r) override { refreshed.push_back(r); }
    void showEventDialogItem(const SchoolEventUiDataPtr&, const std::vector<std::string>& a, const BattleDialogUiDataPtr& s,
                             const std::vector<RewardUiDataPtr>& p) override {
        calls.push_back("dialog"), answers = a, story = s, preview = p;
    }
    void showEventCostItem(const SchoolEventUiDataPtr&, const RewardUiDataPtr& c, const BattleDialogUiDataPtr& s,
                           const std::string&, const std::string&, const std::vector<RewardUiDataPtr>& p) override {
        calls.push_back("cost"), cost = c, story = s, preview = p;
    }
    void showEventHeroItem(const SchoolEventUiDataPtr&, const std::shared_ptr<HeroUiData>&, const BattleDialogUiDataPtr& s,
                           const std::string&, const std::string&, const std::vector<RewardUiDataPtr>& p) override {
        calls.push_back("hero"), story = s, preview = p;
    }
    void showEventGameItem(const SchoolEventUiDataPtr&, const BattleDialogUiDataPtr& s,
                           const std::vector<RewardUiDataPtr>& p) override {
        calls.push_back("game"), story = s, preview = p;
    }
    // The numbers are kept as {verdict, own hand, other hand} and the pictures as {player,
    // speaker}, so one comparison of each vector also catches swapped arguments.
    void showGameResult(int32_t result, const std::string& player, const std::string& speaker, int32_t hand,
                        int32_t other) override {
        game = {result, hand, other};
        gamePics = {player, speaker};
    }
};

// Status 0 is an open event, 1 a completed one and 2 a missed one. The huge default end time keeps
// the countdown out of tests that don't set one.
std::shared_ptr<DSchoolEventInfo> info(const std::string& id, int32_t status = 0, double end = 9e12) {
    auto e = std::make_shared<DSchoolEventInfo>();
    e->id = id;
    e->status = status;
    e->endTime = end;
    return e;
}

class SchoolModuleTest : public HeroFeatureFixture {
protected:
    // The order matters: the empty design table and the fresh shared link are in place before the
    // module initializes, and the panel factory is registered before anything can open the panel.
    // The pump then waits until both ends report the connection, so that a request raised by a
    // test has a peer to reach.
    void SetUp() override {
        HeroFeatureFixture::SetUp();
        DesignInstance<SchoolContainer>::resetForTests();
        table = SchoolContainer::instance();
        table->options = std::make_shared<SchoolOptions>();
        link = std::make_shared<TCPLink>();
        TCPLink::resetSharedForTests(link);
        // The lambda captures the fixture and overwrites `screen` on each creation, so the tests
        // look at the panel the UI holds now.
        UIMain::instance()->registerPanelClass(IPanelSchool::ID, [this] { return screen = std::make_shared<SchoolScreen>(); });
        module()->initialize();
        link->connect("127.0.0.1", peer.port());
        ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return peer.clientConnected() && link->isConnected(); }));
        // The name replaces [name] in dialogue and answer texts, and the icon comes back as the
        // player's picture in the hand game's result.
        user->name = std::string("Ann");
        user->userIcon = std::string("hero_h009");
    }
    void TearDown() override {
        // Some tests install a number sequence and don't take it out themselves; dropping it here
        // keeps it from steering the next test's shuffles.
        runtime::Random::setSource(nullptr);
        TCPLink::resetSharedForTests();
        DesignInstance<SchoolContainer>::resetForTests();
        HeroFeatureFixture::TearDown();
    }
    static std::shared_ptr<SchoolModule> module() { return SchoolModule::instance(); }
    // Calls the module's handler directly, as if the panel had raised the event. `box` is the
    // chosen answer or hand, counted from 1; the default of -1 is for events that carry no choice.
    void raise(const char* name, const SchoolEventUiDataPtr& r, int32_t box = -1) {
        module()->callback(std::make_shared<SchoolEvent>(name, r, box));
    }
    // The condition is never true, so the pump uses up its limit instead of stopping early. That
    // gives an unwanted request the chance to arrive before a test claims that nothing was sent.
    // The peer's frames are cleared, so each call returns just what came since the last one.
    std::vector<ZonePeer::ClientFrame> sent() {
        LinkHarness::pump(*link, peer, [] { return false; }, 20);
        auto out = peer.frames;
        peer.frames.clear();
        return out;
    }
    std::string dialogText() {
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return d && d->parent() ? d->text() : "<none>";
    }
    // Needed between steps that each may open a dialog; otherwise dialogText() could still read
    // the earlier one.
    void closeDialog() { UIMain::instance()->hideTop(); }
    // The spinner's pending caller runs, as at the end of its fade-in (this fixture's spinner has no art to
    // fade in with).
    static void endSpinnerFadeIn() {
        // The cached panel is cast to the loading interface because the callback belongs to that
        // interface. A failed ASSERT leaves only this helper, not the calling test.
        auto* spinner = dynamic_cast<ILoadingPanel*>(UIMain::instance()->cachedPanel(UiConstant::PANEL_LOADING).get());
        ASSERT_TRUE(spinner);
        // Registering a callback, even a null one, is what makes the pending one run.
        spinner->registerFadeInFinishedCallback(nullptr);
    }
    // Puts a row into the design table under `id`, replacing an earlier row of that id. The kinds
    // used here are 0 for a dialogue, 1 for paying an item, 2 for sending a hero and 3 for the
    // hand game. The row is shared with the table, so a test can add answers to the returned
    // pointer, but must do so before state() builds the markers and shuffles the keys.
    SchoolEventDataPtr design(const std::string& id, int32_t kind) {
        auto d = std::make_shared<SchoolEventData>();
        d->id = id;
        d->type = kind;
        d->name = "Speaker";
        d->drawing = "bust_" + id;
        d->portrait = "icon_" + id;
        // The placeholder stands twice to show that just the first one is replaced.
        d->dialogue = "Hello [name], and [name]";
        d->x = 100;
        d->y = 200;
        d->starLevel = 2;
        table->eventData[id] = d;
        return d;
    }
    static AnswerDataPtr answer(const std::string& content, std::vector<std::shared_ptr<RewardData>> rewards = {}) {
        auto a = std::make_shared<AnswerData>();
        a->content = content;
        a->rewardList = std::move(rewards);
        return a;
    }
    // The state the server sends: these events in the list, `special` as the special one.
    void state(std::vector<std::shared_ptr<DSchoolEventInfo>> list, std::shared_ptr<DSchoolEventInfo> special = nullptr,
               std::optional<std::string> period = std::string("p1")) {
        // The reply goes straight to the module's handler and not over the link, so it takes
        // effect before state() returns and adds no frame to the peer.
        auto reply = std::make_shared<SSchoolEventResponse>();
        reply->schoolInfo = std::make_shared<DSchoolInfo>();
        // An empty period makes every event of the state count as gone, even those in the list.
        reply->schoolInfo->schoolTimeId = period;
        reply->schoolInfo->eventInfoList = std::move(list);
        reply->schoolInfo->specialEvent = std::move(special);
        reply->schoolInfo->nextRefreshTime = 5000;
        // Each state sent this way marks the tutorial as passed, so a later opening uses the held
        // state and asks the server nothing.
        reply->schoolInfo->passGuide = true;
        module()->onSchoolEventResponse(reply);
    }
    // Gives null for an event that is not in the latest list, for example one without a design
    // row.
    SchoolEventUiDataPtr marker(const std::string& id) {
        for (const auto& m : screen->markers)
            if (m->id == id) return m;
        return nullptr;
    }

    ZonePeer peer;
    std::shared_ptr<TCPLink> link;
    std::shared_ptr<SchoolScreen> screen;
    std::shared_ptr<SchoolContainer> table;
};

// "1" wins, "2" loses and everything else is a draw, including an absent value. The number 2 must
// give the same verdict as the string "2", since the value is untyped on the wire.
TEST(SchoolRulesTest, HandGameVerdictsAndBundlesOfTheMissingCost) {
    struct Verdict {
        amf::Value value;
        int32_t result;
    } verdicts[] = {{amf::Value(std::string("1")), IPanelSchool::GAME_TYPE_WIN},
                    {amf::Value(std::string("2")), IPanelSchool::GAME_TYPE_LOSE},
                    {amf::Value(std::string("3")), IPanelSchool::GAME_TYPE_DRAW},
                    {amf::Value(std::string("0")), IPanelSchool::GAME_TYPE_DRAW},
                    {amf::Value(2), IPanelSchool::GAME_TYPE_LOSE},
                    {amf::Value(), IPanelSchool::GAME_TYPE_DRAW}};
    for (const auto& v : verdicts) EXPECT_EQ(SchoolModule::fingerResultOf(v.value), v.result);
    // The missing amount is rounded up to whole bundles and multiplied by the price: 4 missing in
    // bundles of 3 takes 2 bundles, so 2 * 10 = 20, while 3 missing takes one, so 10. A bundle
    // size of 0 gives 0 instead of dividing by it.
    struct Bundle {
        int64_t missing;
        int32_t amount, price;
        int64_t cash;
    } bundles[] = {{4, 2, 10, 20}, {4, 3, 10, 20}, {3, 3, 10, 10}, {0, 2, 10, 0}, {1, 0, 10, 0}};
    for (const auto& b : bundles)
        EXPECT_EQ(SchoolModule::cashForMissing(b.missing, b.amount, b.price), b.cash) << b.missing << "/" << b.amount;
}

// Each draw is multiplied by the number of keys not yet picked and cut to an index: 0.1 * 3 gives
// 0, 0.9 * 2 gives 1.
TEST(SchoolRulesTest, TheShuffleTakesEachPickToTheEnd) {
    // n = 3: pick 0 of [a b c] -> [b c a]; n = 2: pick 1 of [b c] -> [b a c]; n = 1: pick 0 -> [a c b].
    auto old = runtime::Random::setSource(runtime::sequenceSource({0.1, 0.9, 0.0}));
    std::vector<std::string> keys = {"a", "b", "c"};
    SchoolModule::shuffle(keys);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "c", "b"}));
    // This test has no fixture to reset the source, so it puts the old one back itself.
    runtime::Random::setSource(old);
}

TEST(SchoolRulesTest, EventsOfTheStateAreGoneWithoutAPeriod) {
    DSchoolInfo d;
    d.schoolTimeId = "p";
    // The null entry must be dropped, which puts "twice" at index 1 below. That id is also the
    // special event, to show which of the two a status change reaches.
    d.eventInfoList = {nullptr, info("e1"), info("twice")};
    d.specialEvent = info("twice");
    SchoolInfo s;
    s.initByMsg(&d);
    EXPECT_TRUE(isEventExist(s, "e1"));
    EXPECT_TRUE(isEventExist(s, "twice"));
    EXPECT_FALSE(isEventExist(s, "x"));
    changeEventStatus(s, "twice", 2);
    EXPECT_EQ(s.eventList[1]->status, 2) << "the list's event first";
    EXPECT_EQ(s.specialEvent->status, 0);
    // The events are still in the message when it is read again; only the period is gone.
    d.schoolTimeId.reset();
    s.initByMsg(&d);
    EXPECT_FALSE(isEventExist(s, "e1")) << "no period: every event counts as gone";
}

// "ghost" has no design row, so four events make three markers and "b" moves up to index 1. The
// special event comes last whatever its id.
TEST_F(SchoolModuleTest, TheStateBuildsMarkersInOrderWithTheSpecialLastAndSkipsUnknownEvents) {
    design("a", 0)->answers = {{"x", answer("X")}, {"y", answer("Y")}};
    design("b", 3);
    design("sp", 0)->answers = {{"k", answer("K")}};
    state({info("a", 1), info("ghost"), info("b", 2, 1234)}, info("sp"));
    ASSERT_EQ(screen->markers.size(), 3u);
    EXPECT_EQ(screen->markers[0]->id, "a");
    EXPECT_EQ(screen->markers[0]->state, 1);
    EXPECT_EQ(screen->markers[1]->id, "b");
    EXPECT_EQ(screen->markers[1]->endTime, 1234);
    EXPECT_EQ(screen->markers[1]->smallResID, std::optional<std::string>("icon_b"));
    EXPECT_EQ(screen->markers[1]->star, 2);
    EXPECT_EQ(screen->markers[1]->x, 100);
    EXPECT_FALSE(screen->markers[1]->isSpecial);
    EXPECT_EQ(screen->markers[2]->id, "sp");
    EXPECT_TRUE(screen->markers[2]->isSpecial);
    EXPECT_EQ(screen->refresh, 5000);
    // Answer orders are made when the state arrives, and only for dialogues; "b" is a hand game
    // and gets none.
    EXPECT_EQ(module()->randomAnswer().count("a"), 1u);
    EXPECT_EQ(module()->randomAnswer().count("sp"), 1u) << "a special dialogue is shuffled too";
    EXPECT_EQ(module()->randomAnswer().count("b"), 0u);
}

TEST_F(SchoolModuleTest, ADialogueSendsTheKeyShownInTheChosenBox) {
    auto d = design("a", 0);
    d->answers = {{"k1", answer("one [name]", {fixedReward(100, "", 5)})},
                  {"k2", answer("two", {fixedReward(100, "", 5), fixedReward(601, "i1", 1)})},
                  {"k3", answer("three")}};
    // Set before state(), because the shuffle runs there. Keys starting as k1 k2 k3 would go
    // through picks 2, 0 and 0: k1 k2 k3, then k2 k3 k1, then k3 k1 k2. The checks below read the
    // order from the module and so don't depend on it.
    runtime::Random::setSource(runtime::sequenceSource({0.99, 0.0, 0.0}));
    state({info("a")});
    const auto order = module()->randomAnswer().at("a");
    ASSERT_EQ(order.size(), 3u);
    raise(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_CLICK, marker("a"));
    ASSERT_EQ(screen->calls.back(), "dialog");
    ASSERT_EQ(screen->answers.size(), 3u);
    // Each box must show the answer whose key stands at the same place in the shuffled order, with
    // the user's name filled in.
    for (size_t i = 0; i < 3; ++i) {
        const std::string shown = d->answer(order[i])->content;
        EXPECT_EQ(screen->answers[i], shown == "one [name]" ? "one Ann" : shown);
    }
    EXPECT_EQ(screen->story->str, "Hello Ann, and [name]") << "only the first [name]";
    EXPECT_EQ(screen->story->commonResID, std::optional<std::string>("bust_a"));
    EXPECT_EQ(screen->preview.size(), 2u) << "the same money reward of two answers is shown once";

    // Boxes count from 1, so box 2 stands for order[1]. What goes out is the answer's key, not the
    // number of the box, as the server doesn't know the shuffled order.
    raise(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_DIALOG_CLICK, marker("a"), 2);
    auto frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].msgNum, CSchoolExecuteEventRequest::MSG_NUM);
    auto req = frames[0].value.as<CSchoolExecuteEventRequest>();
    ASSERT_TRUE(req);
    EXPECT_EQ(req->param, std::optional<std::string>(order[1]));
    EXPECT_EQ(req->eventId, "a");
    // The choice stays pending until an execute reply for this event arrives.
    EXPECT_EQ(module()->sendEventDatas().count("a"), 1u);
}

TEST_F(SchoolModuleTest, APayItemChoiceChecksTheCostAndOffersWholeBundlesForCash) {
    // Each case sets one cost, what the user owns of it and one price row. With 3 of 7 owned, 4
    // are missing: two bundles of 2 or of 3, so 20 cash. For money 400 are missing, 4 bundles of
    // 100 at 3 each, so 12; for energy 20 are missing, 4 bundles of 5 at 2 each, so 8.
    struct Case {
        const char* what;
        int32_t type;
        std::string id;
        int32_t need, owned;
        // Materials are priced under their item id, money and energy under their type number
        // written as a string.
        std::string priceKey;
        int32_t bundle, price;
        const char* expect;  // "send", "none" (not enough) or the cash offered
    } cases[] = {
        {"owned covers the cost", 601, "i1", 7, 7, "i1", 2, 10, "send"},
        {"bundles of 2", 601, "i1", 7, 3, "i1", 2, 10, "20"},
        {"bundles of 3: two of them", 601, "i1", 7, 3, "i1", 3, 10, "20"},
        {"an item without a price", 601, "i1", 7, 3, "other", 2, 10, "none"},
        {"cash is never bought", 200, "", 50, 10, "200", 1, 1, "none"},
        {"money is priced under 100", 100, "", 500, 100, "100", 100, 3, "12"},
        {"energy is priced under 300", 300, "", 30, 10, "300", 5, 2, "8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = design("pay", 1);
        auto a = answer("pay");
        a->costItems = {fixedReward(c.type, c.id, c.need)};
        d->answers = {{"1", a}};
        // Only this case's price may be present, or "i1" left from an earlier case would give the
        // item without a price one after all.
        table->options->consumePriceMap.clear();
        auto p = std::make_shared<ConsumePriceData>();
        p->amount = c.bundle;
        p->price = c.price;
        table->options->consumePriceMap[c.priceKey] = p;
        // All four balances are set in each case, the ones not under test to 0, so that nothing
        // owned in an earlier case can cover the cost.
        user->readMaterials(601).updateMaterial("i1", c.type == 601 ? c.owned : 0);
        user->setCash(c.type == 200 ? c.owned : 0, std::nullopt);
        user->setMoney(c.type == 100 ? c.owned : 0);
        user->setEnergy(c.type == 300 ? c.owned : 0);
        // Sent again for each case, so the marker is built from the row just replaced.
        state({info("pay")});
        raise(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_PAY_ITEM_CLICK, marker("pay"));
        const auto frames = sent();
        const std::string expect = c.expect;
        if (expect == "send") {
            EXPECT_EQ(frames.size(), 1u);
            EXPECT_EQ(dialogText(), "<none>");
        } else if (expect == "none") {
            EXPECT_TRUE(frames.empty());
            EXPECT_EQ(dialogText(), StringTableManager::instance().getValue("SCHOOL_CONSUME_NOT_ENOUGH"));
        } else {
            EXPECT_TRUE(frames.empty()) << "the offer comes first";
            // Looks only for the amount within the text, so the wording of the offer can change
            // freely.
            EXPECT_NE(dialogText().find(expect), std::string::npos) << dialogText();
        }
        EXPECT_EQ(module()->sendEventDatas().count("pay"), 1u) << "remembered before the local checks";
        closeDialog();
    }
}

TEST_F(SchoolModuleTest, AChoiceOnAGoneEventMarksItsMarkerMissedAndSendsNothing) {
    design("g", 3);
    design("d", 0)->answers = {{"1", answer("a")}};
    state({info("g"), info("d")});
    // Taken before the empty state replaces the screen's list; afterwards marker() would return
    // null for both.
    auto g = marker("g"), d = marker("d");
    state({});  // the server's new state holds neither
    raise(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_GAME_CLICK, g, 1);
    raise(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_DIALOG_CLICK, d, 1);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(g->state, SchoolEventUiData::SCHOOL_EVENT_MISSED);
    EXPECT_EQ(d->state, SchoolEventUiData::SCHOOL_EVENT_MISSED);
    EXPECT_EQ(screen->refreshed.size(), 2u);
    EXPECT_TRUE(module()->sendEventDatas().empty());
    // The last recorded call is still the "init" of the empty state, so no dialog or game view
    // followed it.
    raise(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_CLICK, g);
    EXPECT_EQ(screen->calls.back(), "init") << "a tap on a gone event opens nothing";
}

TEST_F(SchoolModuleTest, ADispatchWithoutTheHeroSendsNothingAndWithItGoesOut) {
    auto d = design("h", 2);
    auto a = answer("go");
    // The hero to send is named by the answer's parameter "1". The user doesn't own it at first,
    // and then the choice ends without a request and without a dialog.
    a->params["1"] = amf::Value(std::string("hx"));
    d->answers = {{"1", a}};
    state({info("h")});
    raise(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_DISPATCH_HERO_CLICK, marker("h"));
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(dialogText(), "<none>");
    // The hero's design row goes in first, as the hero is created from that id.
    heroDesign("hx", 3, 10);
    user->addHero(HeroManager::instance().createHero("hx", "u1", 1, 1, 0, user.get()));
    raise(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_DISPATCH_HERO_CLICK, marker("h"));
    auto frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    auto req = frames[0].value.as<CSchoolExecuteEventRequest>();
    ASSERT_TRUE(req);
    EXPECT_FALSE(req->param) << "a dispatch sends no parameter";
}

TEST_F(SchoolModuleTest, RepliesCompleteFailOrAreIgnoredByThePendingChoice) {
    design("g", 3);
    state({info("g")});
    auto rec = marker("g");
    // Builds an execute reply whose state has the event at status 1 while the held one is at 0, so
    // a test can tell whether that state was taken over. The verdict is the string "2", a loss,
    // with hand 1 against hand 2.
    auto reply = [&](bool ok) {
        auto r = std::make_shared<SSchoolExecuteEventResponse>();
        r->isSuccess = ok;
        r->eventId = "g";
        r->schoolInfo->schoolTimeId = "p1";
        r->schoolInfo->eventInfoList = {info("g", 1)};
        r->param[SSchoolExecuteEventResponse::FINGER_RESULT] = amf::Value(std::string("2"));
        r->param[SSchoolExecuteEventResponse::USER_FINGER] = amf::Value(1);
        r->param[SSchoolExecuteEventResponse::COMP_FINGER] = amf::Value(2);
        return r;
    };
    module()->onExecuteSchoolEventResponse(reply(true));
    EXPECT_TRUE(screen->refreshed.empty()) << "no pending choice: ignored";
    EXPECT_EQ(user->schoolInfo->eventList[0]->status, 0);

    // In the hand game the box number itself is the parameter: hand 3 goes out as "3", with no
    // shuffled order between.
    raise(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_GAME_CLICK, rec, 3);
    auto game = sent().at(0).value.as<CSchoolExecuteEventRequest>();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->param, std::optional<std::string>("3"));
    module()->onExecuteSchoolEventResponse(reply(false));
    EXPECT_TRUE(module()->sendEventDatas().empty());
    EXPECT_EQ(rec->state, 0) << "a failure leaves the marker open";
    EXPECT_EQ(dialogText(), "<none>");

    // Chosen again because the failed reply removed the pending choice; without one the success
    // below would be ignored.
    raise(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_GAME_CLICK, rec, 1);
    auto code = std::make_shared<SSchoolCodeResponse>();
    code->code = SSchoolCodeResponse::EVENT_NOT_EXIST;
    module()->onSchoolCodeResponse(code);
    EXPECT_EQ(dialogText(), "事件已过期");
    // Closed here so that the dialog found at the end can only be the one for the reward.
    closeDialog();
    EXPECT_EQ(module()->sendEventDatas().count("g"), 1u) << "a code reply keeps the pending choice";

    auto ok = reply(true);
    ok->rewardList = {std::make_shared<DRewardInfo>()};
    ok->rewardList[0]->type = 100;
    ok->rewardList[0]->amount = 40;
    // Read before the reply, which adds the reward of 40 at once.
    const double money = user->money();
    module()->onExecuteSchoolEventResponse(ok);
    EXPECT_EQ(rec->state, SchoolEventUiData::SCHOOL_EVENT_COMPLETED);
    EXPECT_EQ(rec->endTime, 0);
    ASSERT_EQ(screen->refreshed.size(), 1u);
    // The same record, not a copy: the screen can find its marker by identity.
    EXPECT_EQ(screen->refreshed[0], rec);
    EXPECT_EQ(user->schoolInfo->eventList[0]->status, 1) << "the reply's state replaces the held one";
    // The module turns the reply's verdict string into the panel's constant and passes both hands
    // on unchanged.
    EXPECT_EQ(screen->game, (std::vector<int32_t>{IPanelSchool::GAME_TYPE_LOSE, 1, 2}));
    EXPECT_EQ(screen->gamePics, (std::vector<std::string>{"hero_h009", "bust_g"}));
    EXPECT_EQ(user->money(), money + 40);
    EXPECT_NE(dialogText(), "<none>") << "the reward dialog";
}

// The end of a countdown is handled locally: it sets status 2 in the held state and in the marker,
// and sends no request. The tip stays on as long as one event, listed or special, is open.
TEST_F(SchoolModuleTest, ACountdownEndMissesTheEventAndTheTipFollowsTheOpenEvents) {
    design("a", 3);
    design("sp", 3);
    state({info("a")}, info("sp"));
    EXPECT_TRUE(module()->schoolVisiable());
    raise(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_COUNTDOWN_END, marker("a"));
    EXPECT_EQ(user->schoolInfo->eventList[0]->status, 2);
    EXPECT_EQ(marker("a")->state, 2);
    EXPECT_TRUE(module()->schoolVisiable()) << "the special event is still open";
    raise(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_COUNTDOWN_END, marker("sp"));
    EXPECT_FALSE(module()->schoolVisiable());
    EXPECT_TRUE(sent().empty());
    // The event is open again, so only the absent period can turn the tip off.
    state({info("a")}, nullptr, std::nullopt);
    EXPECT_FALSE(module()->schoolVisiable()) << "no period, whatever the statuses";
}

TEST_F(SchoolModuleTest, UntilTheTutorialIsPassedEachOpeningAsksTheServer) {
    design("a", 3);
    // Goes through a whole opening: show the panel, finish the spinner's fade-in, run the frames
    // that load and request, then return the message numbers that reached the peer.
    auto open = [&] {
        module()->showPanel();
        endSpinnerFadeIn();
        step(30);
        std::vector<int32_t> nums;
        for (const auto& f : sent()) nums.push_back(f.msgNum);
        return nums;
    };
    EXPECT_EQ(open(), std::vector<int32_t>{CSchoolGuideRequest::MSG_NUM});
    EXPECT_EQ(open(), std::vector<int32_t>{CSchoolGuideRequest::MSG_NUM}) << "passGuide is still false";
    state({info("a")});  // the tutorial's reply, with the flag as the server keeps it (true)
    // state() has already caused an "init" of its own; clearing it leaves only what the opening
    // does.
    screen->calls.clear();
    EXPECT_TRUE(open().empty());
    EXPECT_EQ(screen->calls, std::vector<std::string>{"init"}) << "the markers from the state held";
}

// The sheet and the map's two halves are decoded on other threads while the spinner fades in (their decode in
// the loading frames was most of the opening); the loads that follow take those pixels, and the map gets both.
TEST_F(SchoolModuleTest, TheSheetAndBothHalvesAreDecodedWhileTheSpinnerFadesInAndReachTheScreen) {
    const std::string folder = IPanelSchool::FOLDER;
    putAtlas(folder, "PanelSchool.png", {{"time_bg", 8, 8}});
    // The halves differ in width, 40 and 24, so the checks at the end would notice if they were
    // swapped.
    for (const auto& [name, width] : {std::pair{"schoolbg_01.png", 40}, std::pair{"schoolbg_02.png", 24}}) {
        const auto png = image::ImageDecoder::encodePng(image::Bitmap(width, 30, 0x336699FF));
        roots.putInstall(folder + "/" + name, std::string(png.begin(), png.end()));
    }
    auto& loader = image::ImageLoader::shared();
    // The loader is shared by the whole process, so pixels left from an earlier test would spoil
    // the count of 3: the sheet and two halves.
    loader.clear();
    module()->showPanel();
    EXPECT_EQ(loader.decodedAhead(), 3u) << "nothing is loaded before the spinner's fade-in has ended";
    // Only now do the loads run; each takes its pixels out of the loader, which brings the count
    // down to 0.
    endSpinnerFadeIn();
    step(30);
    EXPECT_EQ(loader.decodedAhead(), 0u) << "the loads took the decoded pixels";
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->leftWidth, 40);
    EXPECT_EQ(screen->rightWidth, 24);
}

}  // namespace

// The offer to buy a missing cost with cash can be declined: 取消 stands beside 确定, closes the offer and sends
// nothing, while 确定 sends the choice.
TEST_F(SchoolModuleTest, TheCashOfferForAMissingCostCanBeDeclined) {
    auto d = design("pay", 1);
    auto a = answer("pay");
    a->costItems = {fixedReward(601, "i1", 7)};
    d->answers = {{"1", a}};
    table->options->consumePriceMap.clear();
    auto p = std::make_shared<ConsumePriceData>();
    // 3 of 7 are owned, so 4 are missing: two bundles of 2 at 10 each, an offer of 20 cash.
    p->amount = 2;
    p->price = 10;
    table->options->consumePriceMap["i1"] = p;
    user->readMaterials(601).updateMaterial("i1", 3);
    state({info("pay")});
    // Makes the same choice anew and returns the offer only if it is on display, so a closed
    // dialog left in the cache gives null.
    auto offer = [&] {
        raise(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_PAY_ITEM_CLICK, marker("pay"));
        auto dialog = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return dialog && dialog->parent() ? dialog : nullptr;
    };
    auto dialog = offer();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->showsOk());
    ASSERT_TRUE(dialog->showsCancel()) << "no way to decline paying cash";
    EXPECT_EQ(dialog->cancelText(), "取消");
    dialog->onClickCancel();
    EXPECT_EQ(dialogText(), "<none>") << "the cancel closes the offer";
    EXPECT_TRUE(sent().empty()) << "and sends nothing";
    // The assignment inside the check is meant: it stores the second offer and stops the test if
    // none came. It also shows that a declined choice can be made again.
    ASSERT_TRUE(dialog = offer());
    dialog->onClickOk();
    // The earlier sent() emptied the peer's frames, so the single request here comes from the
    // accepted offer.
    const auto frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].msgNum, CSchoolExecuteEventRequest::MSG_NUM);
}
