/*
 * Drives the formation module against a local peer and checks what the screen was given, what went
 * over the wire and which callbacks ran. SetUp resets the singletons the tests share, connects a
 * link and installs a user; open then shows the panel, and a layout goes in through start or the
 * screen's back callback. From there data runs from layout to request, to the reply the peer
 * plays, to the stored formation and the caller's callback. Formations, heroes and pets must be
 * stored before open, because the module hands them to the screen while opening.
 */
#include <gtest/gtest.h>

#include "app/main/BaseModule.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "core/data/DesignInstance.h"
#include "core/net/NetMessageHelper.h"
#include "core/net/TCPLink.h"
#include "display/DisplayFixture.h"
#include "features/formation/IPanelTactical.h"
#include "features/formation/PanelTactical.h"
#include "features/formation/TacticalCommonSlotInfo.h"
#include "features/formation/TacticalInfo.h"
#include "features/formation/TacticalModule.h"
#include "frame/ConfirmModule.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/RoziviContainer.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/amf/Codec.h"
#include "screens/base/SharedScreens.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/LinkHarness.h"
#include "support/ModelLinksReset.h"
#include "support/ScopedInstall.h"
#include "support/ZonePeer.h"
#include "widgets/cards/HeroSlotSmallItem.h"

using namespace vt;
using namespace vt::test;

namespace {

// The formation screen as the module sees it: what it was given.
struct TacticalScreen : GpuDisplayBase, IPanelTactical {
    std::vector<RoziviPetUiDataPtr> pets, petSlots;
    std::vector<std::shared_ptr<HeroUiData>> heroes, heroSlots;
    // Empty until the module registers it, so a test must open the panel before it can leave
    // through it.
    BackFn back;
    // Starts true, so a false seen after opening without the start button can only come from a
    // call by the module.
    bool fight = true;
    // Appended rather than overwritten, so a test sees the order and number of the lock calls as
    // well as their values.
    std::vector<std::tuple<int32_t, bool, std::string>> locks;
    std::pair<int32_t, int32_t> fighting{-1, -1};
    int32_t type = -1;

    void initRoziviPetSkillList(const std::vector<RoziviPetUiDataPtr>& p, const std::vector<RoziviPetUiDataPtr>& s) override {
        pets = p;
        petSlots = s;
    }
    void registerBackCallback(BackFn fn) override { back = std::move(fn); }
    void setBtnIsFight(bool f) override { fight = f; }
    void setTacticalSlotIsEnable(int32_t slot, bool open, const std::string& label) override {
        locks.emplace_back(slot, open, label);
    }
    void initHeroList(const std::vector<std::shared_ptr<HeroUiData>>& h,
                      const std::vector<std::shared_ptr<HeroUiData>>& s) override {
        heroes = h;
        heroSlots = s;
    }
    void setFightingInfo(int32_t r, int32_t c) override { fighting = {r, c}; }
    void setPanelType(int32_t t) override { type = t; }
};

// Quality and fighting number come from plain fields, so a test sets the sort keys by hand without
// filling the hero table.
struct TestHero : Hero {
    int32_t q = 0;
    int32_t fn = 0;
    int32_t quality() const override { return q; }
    int32_t fightingNumber() const override { return fn; }
};

class TacticalModuleTest : public DisplayFixture {
protected:
    // The resets come before anything is registered, since they would otherwise wipe the new panel
    // class or link again.
    void SetUp() override {
        DisplayFixture::SetUp();
        BaseModule::resetForTests();
        UIMain::resetForTests();
        ConfirmModule::resetForTests();
        UserManager::instance().resetForTests();
        NetMessageHelper::resetForTests();
        DesignInstance<RoziviContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        link = std::make_shared<TCPLink>();
        // The shared link is swapped for the fixture's own, so what the module sends goes through
        // the same object that the tests pump.
        TCPLink::resetSharedForTests(link);
        SharedScreens::install();
        auto ui = UIMain::instance();
        ui->setSize(1280, 720);
        // The factory keeps the instance it returns, so the test reads the very screen the module
        // fills. Until the first open, screen is null.
        ui->registerPanelClass(TacticalModule::PANEL_ID, [this] { return screen = std::make_shared<TacticalScreen>(); });
        ConfirmModule::instance()->initialize();
        // No tutorial listens by default; the one test that wants it installs its own afterwards.
        TacticalFeatureLink::install(nullptr);
        TacticalModule::instance()->initialize();

        user = std::make_shared<User>();
        user->id = "p1";
        user->rozivi = std::make_shared<UserRozivi>();
        UserManager::instance().user = user;

        link->connect("127.0.0.1", peer.port());
        // The connection needs both ends to be pumped. A failed assertion in SetUp keeps the test
        // body from running, so no test starts on a dead link.
        ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return peer.clientConnected() && link->isConnected(); }));
    }
    // These are process-wide objects that outlive the fixture, so each test has to leave them
    // reset for the next. The display fixture goes last because it was set up first.
    void TearDown() override {
        TacticalFeatureLink::install(nullptr);
        TCPLink::resetSharedForTests();
        NetMessageHelper::resetForTests();
        AppFrame::install(nullptr);
        test::resetModelLinks();
        UserManager::instance().resetForTests();
        DesignInstance<RoziviContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        ConfirmModule::resetForTests();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        DisplayFixture::TearDown();
    }

    // The hero is stored under its id, and the same pointer is returned, so tests can compare
    // formation slots by identity. Heroes made with the defaults tie on quality and level, which
    // leaves the id to decide their order.
    std::shared_ptr<TestHero> hero(const std::string& id, int32_t quality = 1, int32_t level = 1, int32_t fn = 0) {
        auto h = std::make_shared<TestHero>();
        h->id = id;
        h->dataId = "hd_" + id;
        h->q = quality;
        h->level = level;
        h->fn = fn;
        user->allHeroes[id] = h;
        return h;
    }
    // Keeps position equal to index by growing the list, with null in the gaps: pet(3) on an empty
    // list gives three nulls and then the pet. A null entry stands for a pet the user does not
    // have. Calling it again for an index replaces the pet.
    UserRoziviPetPtr pet(int32_t index) {
        auto& pets = user->rozivi->pets;
        if (pets.size() <= static_cast<size_t>(index)) pets.resize(static_cast<size_t>(index) + 1);
        return pets[static_cast<size_t>(index)] = std::make_shared<UserRoziviPet>(index);
    }
    // Only the index is filled in, which is enough for layouts handed to the module, as the
    // request carries pets by index.
    static RoziviPetUiDataPtr petView(int32_t index) {
        auto v = std::make_shared<RoziviPetUiData>();
        v->index = index;
        return v;
    }

    // Opens the screen for the id, with callbacks that write down what they were given.
    void open(const std::string& tcId, const amf::Value& param = {}, bool startBtn = true, bool slotsEnabled = true) {
        TacticalModule::instance()->showPanel(
            tcId, [this](const amf::Value& p) { started.push_back(p); },
            [this](const std::optional<TacticalHeroIds>& ids) { returned.push_back(ids); }, param, startBtn,
            slotsEnabled);
    }
    // Without ids the event holds no list at all, which is distinct from holding an empty list.
    static TacticalEventPtr event(std::optional<TacticalHeroIds> ids, std::optional<std::vector<RoziviPetUiDataPtr>> pets = {}) {
        auto e = std::make_shared<TacticalEvent>();
        e->tacticalSlots = std::move(ids);
        e->roziviSlots = std::move(pets);
        return e;
    }
    // Enters the module directly, as a press of start. Leaving takes the other way in, through
    // screen->back.
    void start(const TacticalEventPtr& e) { TacticalModule::instance()->callback(e); }

    // The condition is never true, so the pump runs to its limit and late frames get time to
    // arrive. Without that wait an empty result would prove nothing. The offset must not exceed
    // the number of frames received so far.
    std::vector<ZonePeer::ClientFrame> sentSince(size_t from) {
        LinkHarness::pump(*link, peer, [] { return false; }, 20);
        return {peer.frames.begin() + static_cast<std::ptrdiff_t>(from), peer.frames.end()};
    }
    // Returns a message in every case: if nothing was sent or the body does not decode, callers
    // get a blank one, and their expectations fail instead of dereferencing null.
    std::shared_ptr<CTacticalUpdate> lastUpdate() {
        auto sent = sentSince(0);
        EXPECT_FALSE(sent.empty());
        if (sent.empty()) return std::make_shared<CTacticalUpdate>();
        EXPECT_EQ(sent.back().msgNum, CTacticalUpdate::MSG_NUM);
        auto m = amf::decodeAs<CTacticalUpdate>(sent.back().body);
        return m ? m : std::make_shared<CTacticalUpdate>();
    }
    // Plays the server's answer. A fatal assertion in here only leaves this helper, so the calling
    // test goes on and fails at its own checks.
    void reply(int32_t code, const std::string& tcId, bool bReturn) {
        auto r = std::make_shared<STacticalUpdateResp>();
        r->code = code;
        r->tcId = tcId;
        r->bReturn = bReturn;
        // Counted before sending, so the wait ends once this reply is queued and not on one queued
        // earlier. The steps afterwards let the module act on it.
        size_t before = link->dispatcher().queued();
        peer.sendBody(amf::encodeAs(std::static_pointer_cast<amf::Typed>(r)));
        ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return link->dispatcher().queued() == before + 1; }));
        step(3);
    }
    // A hidden dialog can still be in the panel cache, so having a parent is what tells a shown
    // one from a leftover.
    std::string dialogText() {
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return d && d->parent() ? d->text() : "<none>";
    }
    // The UI root takes touches (the request sender blocks them; a dialog gives them back).
    static bool touchable() { return UIMain::instance()->touchable(); }
    // The busy spinner is up: the panel layers take no touches.
    static bool spinner() { return !UIMain::instance()->uiMainLayer()->touchable(); }
    static std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

    // Declared before the link and therefore destroyed after it.
    ZonePeer peer;
    std::shared_ptr<TCPLink> link;
    std::shared_ptr<TacticalScreen> screen;
    std::shared_ptr<User> user;
    // One entry per call, so the size also proves that a callback ran exactly once or not at all.
    std::vector<amf::Value> started;
    // An entry without a value means the player left without saving.
    std::vector<std::optional<TacticalHeroIds>> returned;
};

}  // namespace

TEST_F(TacticalModuleTest, StartWithoutAnyHeroEntryShowsTheTextAndSendsNothing) {
    open("slots_default");
    // Both forms of nothing chosen: no list at all, and a list with no entries.
    for (auto ids : {std::optional<TacticalHeroIds>{}, std::optional<TacticalHeroIds>{TacticalHeroIds{}}}) {
        // Takes down the dialog of the round before, so the text found below belongs to this
        // round.
        ConfirmModule::instance()->hidePanel();
        start(event(ids));
        EXPECT_EQ(dialogText(), text("TACTICAL_NO_HERO_SELECTED"));
    }
    EXPECT_TRUE(sentSince(0).empty());
    // The check comes before any request is made, so nothing is in flight and touch was never
    // blocked.
    EXPECT_FALSE(TacticalModule::instance()->updateInFlight());
    EXPECT_TRUE(touchable());
}

TEST_F(TacticalModuleTest, StartSendsSixHeroIdsAndThreePetIndexesThenTheReplyFillsTheFormationAndCallsStart) {
    auto a = hero("a"), b = hero("b"), c = hero("c");
    auto p3 = pet(3);
    c->roziviPet = p3;  // a hero leaving a team loses the pet of the formation saved before
    open("slots_tower", amf::Value(int32_t{42}));
    // A team-fight layout hands over its one pet slot and two hero slots.
    start(event(TacticalHeroIds{"b", std::nullopt, "a", "c"}, std::vector<RoziviPetUiDataPtr>{nullptr, petView(3)}));
    auto sent = lastUpdate();
    EXPECT_EQ(sent->tcId, "slots_tower");
    EXPECT_FALSE(sent->bReturn);
    // Four slots were handed in; the request is padded to six, with the gap at slot 1 kept in
    // place.
    EXPECT_EQ(sent->heroIds, (TacticalHeroIds{"b", std::nullopt, "a", "c", std::nullopt, std::nullopt}));
    // Pet slots go out as three indexes with -1 for empty. The layout gave null and pet 3, so the
    // missing third slot becomes -1 too.
    EXPECT_EQ(sent->petSkillIdxs, (std::vector<int32_t>{-1, 3, -1}));
    // Sending alone blocks touch; the start callback has to wait for the reply.
    EXPECT_FALSE(touchable());
    EXPECT_TRUE(started.empty());

    reply(STacticalUpdateResp::CODE_SUCCESS, "slots_tower", false);
    auto d = user->readTacticalData("slots_tower");
    EXPECT_EQ(d->slot(0), b);
    EXPECT_EQ(d->slot(1), nullptr);
    EXPECT_EQ(d->slot(2), a);
    EXPECT_EQ(d->slot(3), c);
    EXPECT_EQ(b->battleIdx, 0);
    EXPECT_EQ(a->battleIdx, 2);
    EXPECT_EQ(c->battleIdx, 3);
    // Each pet slot serves two neighbouring hero slots. Pet 3 is in pet slot 1, which covers hero
    // slots 2 and 3, so a and c get it, while b in slot 0 belongs to the empty pet slot 0.
    EXPECT_EQ(b->roziviPet, nullptr);
    EXPECT_EQ(a->roziviPet, p3);
    EXPECT_EQ(c->roziviPet, p3);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].asInt(), 42);
    EXPECT_TRUE(returned.empty());
    // The mode's own fight request holds the UI until its reply; the spinner is gone.
    EXPECT_FALSE(touchable());
    EXPECT_FALSE(spinner());
    EXPECT_FALSE(TacticalModule::instance()->updateInFlight());
}

TEST_F(TacticalModuleTest, StartWithoutArgumentCallsStartWithNothing) {
    hero("a");
    open("slots_default");
    start(event(TacticalHeroIds{"a"}));
    reply(1, "slots_default", false);
    ASSERT_EQ(started.size(), 1u);
    // The callback still runs when open was given no param; it receives a nil value.
    EXPECT_TRUE(started[0].isNil());
}

// Unlike start, leaving accepts a formation without heroes. The return flag travels in the request
// and comes back in the reply, where it selects the return callback instead of the start one.
TEST_F(TacticalModuleTest, BackSendsEvenAnEmptyFormationAndTheReplyGivesTouchBackAndCallsReturn) {
    hero("a");
    open("slots_default");
    ASSERT_TRUE(screen->back);
    screen->back(event(TacticalHeroIds{std::nullopt, "a"}));
    auto sent = lastUpdate();
    EXPECT_TRUE(sent->bReturn);
    EXPECT_EQ(sent->petSkillIdxs, (std::vector<int32_t>{-1, -1, -1}));
    reply(1, "slots_default", true);
    EXPECT_TRUE(touchable());
    ASSERT_EQ(returned.size(), 1u);
    ASSERT_TRUE(returned[0]);
    // The caller gets the padded six-slot list, not the two entries the screen handed over.
    EXPECT_EQ(*returned[0], (TacticalHeroIds{std::nullopt, "a", std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_TRUE(started.empty());

    returned.clear();
    screen->back(event(TacticalHeroIds{}));
    // An empty list goes out as six empty ids, so the server sees a cleared formation and not a
    // missing one.
    EXPECT_EQ(lastUpdate()->heroIds, TacticalHeroIds(6));
}

TEST_F(TacticalModuleTest, RefusalsShowTheirTextAndAnUnknownCodeStillGivesTouchBack) {
    auto a = hero("a");
    // The last code is one the module has no text for: no dialog may appear, yet the player must
    // not be left with a blocked screen.
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {-1, text("TACTICAL_NO_UPDATE_SEND")},
        {-2, text("TACTICAL_UNRECOGNIZED_ID")},
        {-3, text("TACTICAL_NO_LEADER")},
        {7, "<none>"},
    };
    open("slots_default");
    for (const auto& [code, shown] : cases) {
        ConfirmModule::instance()->hidePanel();
        // Each round sends again from the same open screen, so the loop also shows that a refused
        // update does not stop the next one.
        screen->back(event(TacticalHeroIds{"a"}));
        // Confirms that the request did block touch, without which the check after the reply would
        // pass trivially.
        EXPECT_FALSE(touchable()) << code;
        reply(code, "slots_default", true);
        EXPECT_EQ(dialogText(), shown) << code;
        EXPECT_TRUE(touchable()) << code;
        EXPECT_FALSE(spinner()) << code;
        // The layout is stored only on success, so the formation stays empty through all four
        // refusals.
        EXPECT_TRUE(user->readTacticalData("slots_default")->isEmpty()) << code;
    }
    EXPECT_TRUE(returned.empty());
    EXPECT_TRUE(started.empty());
}

TEST_F(TacticalModuleTest, ASuccessForAFormationTheRecordCannotMakeGivesTouchBack) {
    hero("a");
    open("slots_default");
    start(event(TacticalHeroIds{"a"}));
    // The reply names a different formation from the one opened, and no record exists or can be
    // made under that id, so there is nothing to fill and no start to call.
    reply(1, "slots_nonsense", false);
    EXPECT_TRUE(touchable());
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(TacticalModule::instance()->updateInFlight()) << "nothing else happens: the update stays in flight";
}

TEST_F(TacticalModuleTest, LeavingWithoutSavingSendsNothingAndReturnsNull) {
    hero("a");
    open("slots_arena_defend", {}, false, false);
    // Has to follow open, because showPanel switches saving back on.
    TacticalModule::instance()->setSaveOnCancel(false);
    EXPECT_FALSE(screen->fight);
    // With the slots disabled, the odd ones, which are the substitute slots, are locked in
    // ascending order and with an empty label.
    EXPECT_EQ(screen->locks, (std::vector<std::tuple<int32_t, bool, std::string>>{{1, false, ""}, {3, false, ""}, {5, false, ""}}));
    screen->back(event(TacticalHeroIds{"a"}));
    EXPECT_TRUE(sentSince(0).empty());
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_FALSE(returned[0]);
    // showPanel saves on leaving again.
    open("slots_arena_defend");
    screen->back(event(TacticalHeroIds{"a"}));
    // Counts from the first frame of the test, so the single frame is the one from this second
    // leave.
    EXPECT_EQ(sentSince(0).size(), 1u);
}

TEST_F(TacticalModuleTest, NoReplyWithinTheWatchdogClosesTheLinkAndOffersReconnection) {
    hero("a");
    open("slots_default");
    start(event(TacticalHeroIds{"a"}));
    step(5);
    EXPECT_TRUE(spinner()) << "spinner after 150 ms";
    // Moves the test clock past the whole delay at once; the step after it gives the watchdog its
    // chance to fire.
    clock->advance(NetMessageHelper::WATCHDOG_DELAY);
    step();
    EXPECT_FALSE(link->isConnected());
    // Touch has to come back here even though no reply did, or the reconnection dialog could not
    // be tapped.
    EXPECT_TRUE(touchable());
    EXPECT_EQ(dialogText(), text("NETWORK_CANNOT_CONNECT"));
    EXPECT_TRUE(started.empty());
}

// Quality and level sort downwards, then id upwards. h4 leads with quality 4 despite level 1, h3
// beats the other quality 3 heroes with level 12 against 10, h1 and h2 tie and fall back to the
// id, and h0 is last because its level 50 cannot make up for quality 1.
TEST_F(TacticalModuleTest, HeroListIsByQualityLevelAndIdAndMarksThePlacedHeroes) {
    hero("h2", 3, 10);
    hero("h1", 3, 10);
    hero("h3", 3, 12);
    hero("h4", 4, 1);
    hero("h0", 1, 50);
    auto d = user->readTacticalData("slots_default");
    d->setSlot(3, user->readHero("h1"));
    open("slots_default");
    std::vector<std::string> order;
    for (const auto& v : screen->heroes) order.push_back(v->id);
    EXPECT_EQ(order, (std::vector<std::string>{"h4", "h3", "h1", "h2", "h0"}));
    ASSERT_EQ(screen->heroSlots.size(), 6u);
    ASSERT_TRUE(screen->heroSlots[3]);
    EXPECT_EQ(screen->heroSlots[3]->id, "h1");
    EXPECT_TRUE(screen->heroSlots[3]->inSlot);
    EXPECT_FALSE(screen->heroes[0]->inSlot);
}

// Heroes a and c stand in teams one and three and are left out. d stays listed because it is in
// the team being edited, and b because it is in none.
TEST_F(TacticalModuleTest, ADefenceTeamListsNoHeroOfTheOtherTwoTeams) {
    for (auto id : {"a", "b", "c", "d"}) hero(id);
    user->readTacticalData("slots_resourcewar_one")->setSlot(0, user->readHero("a"));
    user->readTacticalData("slots_resourcewar_three")->setSlot(4, user->readHero("c"));
    user->readTacticalData("slots_resourcewar_two")->setSlot(2, user->readHero("d"));
    open("slots_resourcewar_two");
    std::vector<std::string> listed;
    for (const auto& v : screen->heroes) listed.push_back(v->id);
    EXPECT_EQ(listed, (std::vector<std::string>{"b", "d"}));
}

TEST_F(TacticalModuleTest, TheRaidStartsEmptyAndShowsWhatIsLeftOfEachHero) {
    for (auto id : {"a", "b", "c", "d"}) hero(id);
    // Stored beforehand to show that opening the raid clears an earlier formation, where other ids
    // would show it again.
    user->readTacticalData("slots_resourcewar_attack")->setSlot(0, user->readHero("a"));
    // c has no entry on purpose. A recorded share of zero or less means dead, so a and d are,
    // while a hero without an entry is alive and shows -1.0. That makes -1.0 a mark for not
    // recorded, not a remaining share.
    user->resourceWar->attackheroHpPct = {{"a", 0.0}, {"b", 0.4}, {"d", -0.5}};
    open("slots_resourcewar_attack");
    EXPECT_TRUE(user->readTacticalData("slots_resourcewar_attack")->isEmpty());
    std::map<std::string, std::pair<bool, double>> shown;
    for (const auto& v : screen->heroes) shown[v->id] = {v->dead, v->lastHp};
    EXPECT_EQ(shown["a"], (std::pair<bool, double>{true, 0.0}));
    EXPECT_EQ(shown["b"], (std::pair<bool, double>{false, 0.4}));
    EXPECT_EQ(shown["c"], (std::pair<bool, double>{false, -1.0}));
    EXPECT_EQ(shown["d"], (std::pair<bool, double>{true, -0.5}));
    for (const auto& s : screen->heroSlots) EXPECT_FALSE(s);
}

TEST_F(TacticalModuleTest, PetListSkipsMissingPetsAndPutsThoseOfTheStoredFormationInTheirSlots) {
    pet(0);
    pet(2);  // index 1 not activated
    auto d = user->readTacticalData("slots_default");
    // Only two pet slots are stored, yet the screen is expected to receive three.
    d->roziviPetSlots = {nullptr, user->rozivi->pets[2]};
    open("slots_default");
    ASSERT_EQ(screen->pets.size(), 0u) << "pets whose level is not in the table have no view";
    // With a table, both show and pet 2 stands in pet slot 1.
    auto table = RoziviContainer::instance();
    for (auto idx : {"0", "2"}) {
        auto p = std::make_shared<RoziviPetData>();
        p->id = idx;
        // Pets made by the fixture are looked up under level "1"; without this row they would
        // still have no view.
        p->levelDatas["1"] = std::make_shared<RoziviPetLevelData>();
        table->pets[idx] = p;
    }
    open("slots_default");
    ASSERT_EQ(screen->pets.size(), 2u);
    EXPECT_EQ(screen->pets[0]->index, 0);
    EXPECT_EQ(screen->pets[1]->index, 2);
    EXPECT_FALSE(screen->pets[0]->inSlot);
    EXPECT_TRUE(screen->pets[1]->inSlot);
    ASSERT_EQ(screen->petSlots.size(), 3u);
    // The slot and the list share one view object, so the inSlot mark is the same in both.
    EXPECT_EQ(screen->petSlots[1], screen->pets[1]);
    EXPECT_FALSE(screen->petSlots[0]);
}

TEST_F(TacticalModuleTest, TheTutorialHearsOfThePetsAndTheSubstituteSlotsOnlyWhenTheScreenHasThem) {
    struct Tutorial : TacticalFeatureLink {
        std::vector<std::string> heard;
        void showTacticalRoziviSkillGuide() override { heard.push_back("pet guide"); }
        void openTactical(IPanelTactical&) override { heard.push_back("slots"); }
        void checkTacticalGuide() override { heard.push_back("slot guide"); }
        void openTacticalPetTab(IPanelTactical&) override { heard.push_back("pet tab"); }
    };
    auto tutorial = std::make_shared<Tutorial>();
    ScopedInstall<TacticalFeatureLink> installed(tutorial);
    struct Case {
        bool pets, slotsEnabled;
        std::vector<std::string> heard;
    };
    // The case without pets must come first: the pet and its table row are added during the loop
    // and stay for the later rounds. The pet tab is announced in each case, the pet guide only
    // with pets, and the two slot calls only with slots enabled.
    const Case cases[] = {
        {false, true, {"slots", "slot guide", "pet tab"}},
        {true, true, {"pet guide", "slots", "slot guide", "pet tab"}},
        {true, false, {"pet guide", "pet tab"}},
    };
    for (const auto& c : cases) {
        if (c.pets) {
            pet(0);
            auto p = std::make_shared<RoziviPetData>();
            p->id = "0";
            p->levelDatas["1"] = std::make_shared<RoziviPetLevelData>();
            RoziviContainer::instance()->pets["0"] = p;
        }
        // Each round is judged on its own calls alone.
        tutorial->heard.clear();
        open("slots_default", {}, true, c.slotsEnabled);
        EXPECT_EQ(tutorial->heard, c.heard) << "pets " << c.pets << ", slots enabled " << c.slotsEnabled;
    }
}

TEST_F(TacticalModuleTest, ARefusedUpdateLeavesTheScreenAsThePlayerArrangedIt) {
    hero("a");
    hero("b");
    user->readTacticalData("slots_default")->setSlot(0, user->readHero("a"));
    open("slots_default");
    // The player moved a to the substitute slot and added b; the server refuses.
    screen->heroSlots.assign(6, nullptr);
    start(event(TacticalHeroIds{"b", "a"}));
    reply(STacticalUpdateResp::CODE_ERROR_NO_LEADER, "slots_default", false);
    EXPECT_EQ(screen->heroSlots, std::vector<std::shared_ptr<HeroUiData>>(6)) << "the screen is not filled again";
    EXPECT_TRUE(TacticalModule::instance()->updateInFlight());
    // The stored formation is still the one from before the request, with a in slot 0 and nothing
    // in slot 1.
    EXPECT_EQ(user->readTacticalData("slots_default")->slot(0), user->readHero("a"));
    EXPECT_EQ(user->readTacticalData("slots_default")->slot(1), nullptr);
    EXPECT_TRUE(started.empty());
}

// The module with the drawn screen in place of the recording one: the stored formation shows in its slots, a
// tapped list hero fills the next slot, and the screen's own start reaches the module, which saves and starts.
TEST_F(TacticalModuleTest, TheDrawnScreenShowsTheFormationAndItsStartSavesAndStarts) {
    // Replaces the recording factory from SetUp and must come before open. The fixture's screen
    // stays null in this test, so the panel is taken from the cache.
    UIMain::instance()->registerPanelClass(TacticalModule::PANEL_ID, [] { return std::make_shared<PanelTactical>(); });
    auto a = hero("a", 3), b = hero("b", 1);
    user->readTacticalData("slots_default")->setSlot(0, b);
    open("slots_default", amf::Value(int32_t{7}));
    auto drawn = std::dynamic_pointer_cast<PanelTactical>(UIMain::instance()->cachedPanel(TacticalModule::PANEL_ID));
    ASSERT_TRUE(drawn);
    step(6);
    auto& info = *drawn->tacticalContent()->infoBlock();
    auto& area = *info.commonArea();
    ASSERT_EQ(info.heroes().size(), 2u);
    EXPECT_EQ(info.heroes()[0]->id, "a") << "the higher quality first";
    ASSERT_TRUE(area.cell(0));
    EXPECT_EQ(area.cell(0)->data()->id, "b");
    ASSERT_TRUE(info.heroCard(0));
    // Card 0 belongs to a, the first hero in the sorted list.
    info.onClickHeroItem(info.heroCard(0));
    // b holds slot 0 and slot 1 is a substitute slot, so the tapped hero goes to slot 2, the next
    // main one.
    EXPECT_EQ(area.heroSlot()[2], "a");
    area.onClickStar();
    auto sent = lastUpdate();
    // Slot 0 was never touched in this test, so b in the request shows that the screen sends the
    // stored heroes along with the new one.
    EXPECT_EQ(sent->heroIds, (TacticalHeroIds{"b", std::nullopt, "a", std::nullopt, std::nullopt, std::nullopt}));
    reply(STacticalUpdateResp::CODE_SUCCESS, "slots_default", false);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].asInt(), 7);
    EXPECT_EQ(user->readTacticalData("slots_default")->slot(2), a);
}
