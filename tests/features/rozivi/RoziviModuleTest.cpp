/*
 * Drives the dragon module through a real client link: a test raises a screen event on
 * RoziviModule, reads the request frames that reach a local ZonePeer, then has the peer send an
 * encoded reply back. Replies wait in the link's dispatcher until display frames are stepped, and
 * their effect is read from the shared user record, the recording screen and the recorded sounds.
 * The fixture rebuilds the singletons, design tables, user and connection around every test, so
 * the setup order matters. Time moves only when the fixture advances its clock, which makes the
 * 250 ms training repeat exact.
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
#include "features/rozivi/IPanelRozivi.h"
#include "features/rozivi/RoziviEvents.h"
#include "features/rozivi/RoziviModule.h"
#include "frame/ConfirmModule.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/RoziviContainer.h"
#include "model/tables/VipContainer.h"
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

using namespace vt;
using namespace vt::test;

namespace {

// The dragon screen as the module sees it.
struct DragonScreen : GpuDisplayBase, IPanelRozivi {
    // The setters below only store what they were given, so a field holds the most recent call and
    // an empty pointer means that the module has not filled that part yet.
    RoziviUiDataPtr data;
    // The first flag is for training with items, the second for training with cash.
    std::pair<bool, bool> enabled{false, false};
    bool petTab = false;
    RewardUiDataPtr material;
    int32_t money = -1;
    // Starts at values that no expected result uses, so a comparison fails if the module never
    // sets the button.
    std::tuple<int32_t, bool, int32_t> cashBtn{-9, false, -9};
    std::optional<bool> dot;
    // Grows with every clip in call order as type, exp gained and level-up flag; the tests read
    // back() for the latest one.
    std::vector<std::tuple<int32_t, int32_t, bool>> clips;
    std::vector<RoziviPetUiDataPtr> pets;
    RoziviPetUiDataPtr next, current;
    int32_t maxCalls = 0;
    std::shared_ptr<ItemPetGemBuildUpUiData> buildUp;

    void initRoziviData(const RoziviUiDataPtr& d) override { data = d; }
    void setTrainIsEnabled(bool item, bool cash) override { enabled = {item, cash}; }
    void roziviPetTrainIsEnabled(bool e) override { petTab = e; }
    void setMaterials(const RewardUiDataPtr& m, int32_t c) override {
        material = m;
        money = c;
    }
    void setCashTrainBtn(int32_t left, bool open, int32_t vip) override { cashBtn = {left, open, vip}; }
    void setTabTips(bool d) override { dot = d; }
    void playExpAni(int32_t type, int32_t exp, bool up) override { clips.emplace_back(type, exp, up); }
    void initRoziviPet(const std::vector<RoziviPetUiDataPtr>& p) override { pets = p; }
    void roziviPetNextLevel(const RoziviPetUiDataPtr& n) override { next = n; }
    void drmonPetLevelMax() override { ++maxCalls; }
    void refreshCurPetData(const RoziviPetUiDataPtr& p) override { current = p; }
    void showItemGemBuildUp(const std::shared_ptr<ItemPetGemBuildUpUiData>& v) override { buildUp = v; }
};

// Stands in for the user's screens and keeps the names of the sounds asked for, in order, so a
// test can tell a level-up from a plain gain.
struct Sounds : UserScreensLink {
    std::vector<std::string> played;
    void refreshTop() override {}
    void offerTopUp(const std::string&) override {}
    void showNewCard(const NewCardShow&) override {}
    void showLevelUp(int32_t, int32_t) override {}
    void levelOpenGuide() override {}
    // Runs the callback at once instead of after the given frames, so work postponed this way is
    // finished before the caller returns.
    void afterFrames(int32_t, std::function<void()> fn) override { fn(); }
    void playFile(const std::string& n) override { played.push_back(n); }
    void changeMusicSystemSetting(bool) override {}
    void changeSoundSystemSetting(bool) override {}
};

class RoziviModuleTest : public DisplayFixture {
protected:
    // Base display first, then the singletons, then the links and panel class the module uses, and
    // only then the module itself. The user and tables follow, and the connection comes last, so
    // no message can arrive before there is a record to apply it to.
    void SetUp() override {
        DisplayFixture::SetUp();
        BaseModule::resetForTests();
        UIMain::resetForTests();
        ConfirmModule::resetForTests();
        UserManager::instance().resetForTests();
        NetMessageHelper::resetForTests();
        DesignInstance<RoziviContainer>::resetForTests();
        DesignInstance<ItemContainer>::resetForTests();
        DesignInstance<VipContainer>::resetForTests();
        sounds = std::make_shared<Sounds>();
        UserScreensLink::install(sounds);
        link = std::make_shared<TCPLink>();
        TCPLink::resetSharedForTests(link);
        SharedScreens::install();
        auto ui = UIMain::instance();
        ui->setSize(1280, 720);
        // The factory also keeps the new panel in `screen`, which stays null until UIMain builds
        // it. A test must cause the panel to be shown before it reads that member.
        ui->registerPanelClass(RoziviModule::PANEL_ID, [this] { return screen = std::make_shared<DragonScreen>(); });
        ConfirmModule::instance()->initialize();
        // No feature link by default; tests that need the task record or the world map install
        // their own.
        RoziviFeatureLink::install(nullptr);
        RoziviModule::instance()->initialize();

        user = std::make_shared<User>();
        user->id = "p1";
        user->setMoney(10000);
        user->rozivi = std::make_shared<UserRozivi>();
        UserManager::instance().user = user;
        // Needs the user to be in place, because tables() also puts the starting stones into the
        // user's materials.
        tables();

        link->connect("127.0.0.1", peer.port());
        // Both ends must see the connection before a test sends anything. A fatal failure here
        // makes gtest skip the test body, while TearDown still runs.
        ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return peer.clientConnected() && link->isConnected(); }));
    }
    // Also runs after a failed SetUp, so it resets shared state without relying on the connection.
    // The base fixture goes last, as it came first in SetUp.
    void TearDown() override {
        RoziviFeatureLink::install(nullptr);
        TCPLink::resetSharedForTests();
        NetMessageHelper::resetForTests();
        test::resetModelLinks();
        UserManager::instance().resetForTests();
        DesignInstance<RoziviContainer>::resetForTests();
        DesignInstance<ItemContainer>::resetForTests();
        DesignInstance<VipContainer>::resetForTests();
        ConfirmModule::resetForTests();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        DisplayFixture::TearDown();
    }

    // Dragon levels 1..4: level l needs 100 l exp, one training costs l x "stone" and 50 money, a cash
    // training 20 cash; VIP 2 opens cash training with 3 more a day; the day's limit is 2.
    void tables() {
        table = std::make_shared<RoziviContainer>();
        table->mapDesignData = DesignDataMap{};
        // Level 4 is the last row, so a dragon that reaches it counts as being at the maximum.
        for (int l = 1; l <= 4; ++l) {
            auto r = std::make_shared<RoziviData>();
            r->id = std::to_string(l);
            // Level 3 needs 500 and not 300. The gain across a level-up is worked out from this
            // number: from 480 exp at level 3 to 30 at level 4 is 20 + 30 = 50.
            r->maxExp = l == 3 ? 500 : 100 * l;
            r->itemsTrainAmount = {{"stone", l}};
            r->moneyTrainAmount = 50;
            r->cashTrainAmount = 20;
            (*table->mapDesignData)[r->id] = r;
        }
        table->options = std::make_shared<RoziviOptions>();
        table->options->cashTrainLimit = 2;
        // The module reads this same object, so pets and conditions that a test adds later through
        // `table` take effect without registering it again.
        table->setInstance(table);
        auto items = ItemContainer::instance();
        items->mapDesignData = DesignDataMap{};
        auto stone = std::make_shared<ItemNormalData>();
        stone->id = "stone";
        (*items->mapDesignData)["stone"] = stone;
        auto frag = std::make_shared<ItemNormalData>();
        frag->id = "frag";
        (*items->mapDesignData)["frag"] = frag;
        // Stones and fragments are kept under material type 601, gems under 602. The 100 stones
        // are the base for the amounts checked after a training.
        user->readMaterials(601).updateMaterial("stone", 100);

        auto vip = std::make_shared<VipData>();
        vip->id = "vip";
        vip->vipPrivilegeData.emplace();
        // Cash training opens at VIP 2. With the base limit of 2, a VIP 3 user therefore has 2 + 3
        // = 5 a day.
        for (int lv = 0; lv <= 3; ++lv) {
            auto p = std::make_shared<VipPrivilegeData>();
            p->level = lv;
            p->dragonCashCultrue = lv >= 2;
            p->dragonCashCultrueTimes = lv >= 2 ? 3 : 0;
            (*vip->vipPrivilegeData)[lv] = p;
        }
        auto vips = VipContainer::instance();
        vips->mapDesignData = DesignDataMap{};
        (*vips->mapDesignData)["vip"] = vip;
    }
    // With `synth` the gem is made from 3 g_a and 2 g_b. They are listed in reverse here, but
    // std::map orders its keys, so g_a comes first when the recipe is walked.
    void gem(const std::string& id, bool synth = false) {
        auto g = std::make_shared<ItemPetGemData>();
        g->id = id;
        g->attributes = {{3, 1}};
        if (synth) g->synthDataIds = std::map<std::string, int32_t>{{"g_b", 2}, {"g_a", 3}};
        ItemContainer::instance()->petGems[id] = g;
    }
    // Pet "0" with levels 1..3, each with the gem slots given and a level-up cost of 300 money.
    UserRoziviPetPtr ownPet(int32_t index, std::vector<std::string> gems) {
        auto d = std::make_shared<RoziviPetData>();
        d->id = std::to_string(index);
        // Three levels leave a next level to show after a rise from 1 to 2.
        for (int l = 1; l <= 3; ++l) {
            auto ld = std::make_shared<RoziviPetLevelData>();
            ld->gems = gems;
            ld->levelupMoney = 300;
            d->levelDatas[std::to_string(l)] = ld;
        }
        table->pets[d->id] = d;
        auto p = std::make_shared<UserRoziviPet>(index);
        auto& pets = user->rozivi->pets;
        // The list is indexed by pet number and only ever grows here. The gaps are null pointers
        // and mean pets not owned: ownPet(1, ...) on an empty list gives size 2 with slot 0 null.
        if (pets.size() <= static_cast<size_t>(index)) pets.resize(static_cast<size_t>(index) + 1);
        pets[static_cast<size_t>(index)] = p;
        return p;
    }
    // Sets nothing but the pet's index, which is enough for events whose handler looks the pet up
    // in the user's record.
    static RoziviPetUiDataPtr view(int32_t index) {
        auto v = std::make_shared<RoziviPetUiData>();
        v->index = index;
        return v;
    }

    // Calls the module's handler directly, so whatever it does synchronously is done when this
    // returns.
    void raise(const MessagePtr& e) { RoziviModule::instance()->callback(e); }
    void raise(const char* name) { raise(std::make_shared<DisplayEvent>(name)); }
    // The condition never holds, so the pump runs to its limit and lets frames still on their way
    // reach the peer. The list is never cleared: it holds everything since the connection was
    // made, and callers get a copy.
    std::vector<ZonePeer::ClientFrame> sent() {
        LinkHarness::pump(*link, peer, [] { return false; }, 20);
        return peer.frames;
    }
    // A running total for the test, not the number since the last call; to measure one step, take
    // the count before it and compare.
    size_t sentOf(int32_t num) {
        size_t n = 0;
        for (const auto& f : sent()) n += f.msgNum == num;
        return n;
    }
    // Searches from the newest frame back. When none matches, the test is marked as failed but
    // gets a default message, so callers can dereference the result without a null check.
    template <class T>
    std::shared_ptr<T> lastOf() {
        auto all = sent();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->msgNum == T::MSG_NUM) return amf::decodeAs<T>(it->body);
        ADD_FAILURE() << "no " << T::MSG_NUM;
        return std::make_shared<T>();
    }
    template <class T>
    void reply(const std::shared_ptr<T>& msg) {
        // Waiting for exactly one more queued message shows that the reply has arrived but has not
        // been handled yet; the frames stepped afterwards let the dispatcher deliver it. The
        // ASSERT leaves only this helper, not the calling test.
        size_t before = link->dispatcher().queued();
        peer.sendBody(amf::encodeAs(std::static_pointer_cast<amf::Typed>(msg)));
        ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return link->dispatcher().queued() == before + 1; }));
        step(3);
    }
    // Frames of 10 ms for `ms` milliseconds.
    void hold(int ms) {
        // The clock moves before the frame is raised, so the frame already sees the new time. A
        // duration that is no multiple of 10 is rounded up: 25 gives three frames, or 30 ms.
        for (int t = 0; t < ms; t += 10) {
            clock->advance(10);
            frames.raise();
        }
    }
    std::string dialogText() {
        // A hidden dialog can stay cached with its old text, so only one that still has a parent
        // counts as showing.
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return d && d->parent() ? d->text() : "<none>";
    }
    // Expected texts come from the string table by key, so a change of wording does not break the
    // tests.
    static std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

    // Declared before the link, so it is destroyed after it.
    ZonePeer peer;
    std::shared_ptr<TCPLink> link;
    std::shared_ptr<DragonScreen> screen;
    std::shared_ptr<User> user;
    std::shared_ptr<RoziviContainer> table;
    std::shared_ptr<Sounds> sounds;
};

}  // namespace

TEST_F(RoziviModuleTest, HoldingTheTrainingButtonSendsOneRequestEvery250Milliseconds) {
    RoziviModule::instance()->showPanel();
    raise(RoziviModule::EVENT_PANEL_ROZIVI_COMMON_TRAIN_BTN_MOUSE_DOWN_CLICK);
    EXPECT_EQ(sentOf(CRoziviTrainRequest::MSG_NUM), 1u) << "at the press";
    hold(240);
    EXPECT_EQ(sentOf(CRoziviTrainRequest::MSG_NUM), 1u);
    // With the 240 ms before it this makes 600 ms: the press sends at 0 and the repeats follow at
    // 250 and 500, three in total, with the next not due until 750.
    hold(360);  // 600 ms held
    EXPECT_EQ(sentOf(CRoziviTrainRequest::MSG_NUM), 3u);
    raise(RoziviModule::EVENT_PANEL_ROZIVI_COMMON_TRAIN_BTN_MOUSE_UP_CLICK);
    // A full second would hold four more repeats if the release had not ended the training.
    hold(1000);
    EXPECT_EQ(sentOf(CRoziviTrainRequest::MSG_NUM), 3u);
    EXPECT_EQ(lastOf<CRoziviTrainRequest>()->operationType, CRoziviTrainRequest::OPERATION_TYPE_ITEM);
    // Held trainings follow one another without waiting for replies, so they must not register as
    // awaited. The single cash training does register.
    EXPECT_EQ(NetMessageHelper::waitingCount(SRoziviTrainResponse::MSG_NUM), 0u) << "no spinner, no watchdog";

    raise(RoziviModule::EVENT_PANEL_ROZIVI_COMMON_TRAIN_BTN_MOUSE_DOWN_CLICK);
    raise(RoziviModule::EVENT_PANEL_ROZIVI_COMMON_TRAIN_BTN_MOUSE_UP_CLICK);
    hold(1000);
    EXPECT_EQ(sentOf(CRoziviTrainRequest::MSG_NUM), 4u) << "a tap sends one";
}

TEST_F(RoziviModuleTest, ACodeReplyLeavingTheScreenAndTheOtherTabEndTheHold) {
    RoziviModule::instance()->showPanel();
    struct Case {
        const char* what;
        std::function<void()> end;
    };
    // The cases run one after another on the same module, so each new press also shows that the
    // previous ending left the button usable.
    const std::vector<Case> cases = {
        {"code reply", [&] { reply(std::make_shared<SRoziviCodeResponse>(SRoziviCodeResponse::CODE_FAIL_ROZIVI_ITEM_NO_ENOUGH)); }},
        {"screen left", [&] { RoziviModule::instance()->onPanelHidden(); }},
        {"pet tab", [&] { raise(RoziviModule::EVENT_PANEL_ROZIVI_PET_BTN_CLICK); }},
    };
    for (const auto& c : cases) {
        raise(RoziviModule::EVENT_PANEL_ROZIVI_COMMON_TRAIN_BTN_MOUSE_DOWN_CLICK);
        EXPECT_TRUE(RoziviModule::instance()->isTraining()) << c.what;
        c.end();
        EXPECT_FALSE(RoziviModule::instance()->isTraining()) << c.what;
        const size_t before = sentOf(CRoziviTrainRequest::MSG_NUM);
        // Long enough for two repeats, so a timer left running would show up in the count.
        hold(600);
        EXPECT_EQ(sentOf(CRoziviTrainRequest::MSG_NUM), before) << c.what;
    }
}

TEST_F(RoziviModuleTest, OfflineAPressQueuesItsOneTrainingAndTheHoldDoesNotRepeat) {
    RoziviModule::instance()->showPanel();
    raise(RoziviModule::EVENT_PANEL_ROZIVI_COMMON_TRAIN_BTN_MOUSE_DOWN_CLICK);
    EXPECT_EQ(sentOf(CRoziviTrainRequest::MSG_NUM), 1u);
    link->disconnect();
    // Passes the 250 ms mark, where the next repeat falls due. With the link down, the module must
    // end the hold there instead of queueing a request that would spend materials later.
    hold(300);
    EXPECT_FALSE(RoziviModule::instance()->isTraining()) << "the link lost during the hold";
    EXPECT_EQ(link->queuedCount(), 0u) << "nothing waits to be spent after a reconnection";

    // A press while the link is down: its one training waits for the reconnection it starts.
    raise(RoziviModule::EVENT_PANEL_ROZIVI_COMMON_TRAIN_BTN_MOUSE_DOWN_CLICK);
    // Offline, the press does not start a hold, so the 600 ms below add nothing to the one queued
    // request.
    EXPECT_FALSE(RoziviModule::instance()->isTraining());
    EXPECT_EQ(link->queuedCount(), 1u);
    EXPECT_TRUE(link->isAttemptScheduled() || link->isPending()) << "the press brings the connection back";
    hold(600);
    EXPECT_EQ(link->queuedCount(), 1u);
}

// The server ends a hold whose items or money ran out; a reply that disables the button does not.
TEST_F(RoziviModuleTest, ATrainingReplyThatDisablesTheButtonLeavesTheHoldToTheServersRefusal) {
    user->rozivi->level = 1;
    RoziviModule::instance()->showPanel();
    EXPECT_TRUE(screen->enabled.first);
    raise(RoziviModule::EVENT_PANEL_ROZIVI_COMMON_TRAIN_BTN_MOUSE_DOWN_CLICK);
    auto r = std::make_shared<SRoziviTrainResponse>();
    r->roziviLevel = 1;
    r->roziviExp = 10;
    r->money = 20;  // below one training's 50
    r->itemType = 601;
    r->items = {{"stone", 1}};
    reply(r);
    EXPECT_FALSE(screen->enabled.first);
    EXPECT_TRUE(RoziviModule::instance()->isTraining());
    // Counted after the reply, so only the repeat sent while the button is already disabled is
    // measured. The 260 ms reach one repeat but not two.
    const size_t before = sentOf(CRoziviTrainRequest::MSG_NUM);
    hold(260);
    EXPECT_EQ(sentOf(CRoziviTrainRequest::MSG_NUM), before + 1);
    // The refusal code, not the balance or the button state, is what stops the repeats.
    reply(std::make_shared<SRoziviCodeResponse>(SRoziviCodeResponse::CODE_FAIL_ROZIVI_MONEY_NO_ENOUGH));
    EXPECT_FALSE(RoziviModule::instance()->isTraining());
}

TEST_F(RoziviModuleTest, TrainingReplyAppliesTheRecordAndShowsTheGain) {
    // The gain is not in the reply: it comes from the old level and exp against the new ones, so
    // the module has to read this record before overwriting it.
    auto& d = *user->rozivi;
    d.level = 3;
    d.exp = 480;
    user->setCash(100, "TEST");
    RoziviModule::instance()->showPanel();
    auto r = std::make_shared<SRoziviTrainResponse>();
    r->roziviLevel = 4;
    r->roziviExp = 30;
    r->money = 900;
    r->cash = 80;
    r->itemType = 601;
    // The items are amounts spent, so 100 stones become 97, while money and cash are the new
    // balances and replace the old ones.
    r->items = {{"stone", 3}};
    r->cashTrainAmount = 1;
    r->lastActionTime = 12345;
    r->resultType = SRoziviTrainResponse::RESULT_TYPE_CRITICAL;
    reply(r);
    ASSERT_FALSE(screen->clips.empty());
    // Type 1 goes with the critical result, 50 is the 20 exp missing at level 3 plus the 30 at
    // level 4, and the flag marks the level-up.
    EXPECT_EQ(screen->clips.back(), (std::tuple<int32_t, int32_t, bool>{1, 50, true}));
    EXPECT_EQ(sounds->played.back(), "hero_levelup");
    EXPECT_EQ(d.level, 4);
    EXPECT_EQ(d.exp, 30);
    EXPECT_EQ(d.lastActionTime, 12345);
    EXPECT_EQ(user->money(), 900);
    EXPECT_EQ(user->cash(), 80);
    EXPECT_EQ(user->readMaterials(601).getAmount("stone"), 97);
    EXPECT_TRUE(screen->data->isMax) << "the screen was refilled";
    EXPECT_FALSE(screen->enabled.first) << "at the top no training";

    // Puts the record back to a known start within one level: 40 - 10 = 30 exp, with no level-up
    // and no critical result.
    d.level = 1;
    d.exp = 10;
    auto plain = std::make_shared<SRoziviTrainResponse>();
    plain->roziviLevel = 1;
    plain->roziviExp = 40;
    plain->money = 900;
    plain->cash = 80;
    plain->items = {{"stone", 1000}};  // more than owned: nothing is spent
    plain->itemType = 601;
    reply(plain);
    EXPECT_EQ(screen->clips.back(), (std::tuple<int32_t, int32_t, bool>{0, 30, false}));
    EXPECT_EQ(sounds->played.back(), "hero_exp");
    EXPECT_EQ(user->readMaterials(601).getAmount("stone"), 97);
}

TEST_F(RoziviModuleTest, ATrainingReplyTellsTheTaskRecordTheTrainingCount) {
    struct Tasks : RoziviFeatureLink {
        std::vector<int32_t> counts;
        void setRoziviCulture(int32_t count) override { counts.push_back(count); }
    };
    auto tasks = std::make_shared<Tasks>();
    // Needs a name: a temporary would be destroyed at the end of this line, before the reply
    // arrives.
    ScopedInstall<RoziviFeatureLink> installed(tasks);
    RoziviModule::instance()->showPanel();
    auto r = std::make_shared<SRoziviTrainResponse>();
    r->roziviLevel = 1;
    r->roziviExp = 40;
    r->money = 900;
    r->itemType = 601;
    r->roziviCulture = 7;
    reply(r);
    // Comparing the whole list checks both that the number is passed on unchanged and that it is
    // reported once.
    EXPECT_EQ(tasks->counts, std::vector<int32_t>{7});
}

TEST_F(RoziviModuleTest, CashButtonShowsTheTrainingsLeftOrTheVipLevelThatOpensIt) {
    struct Case {
        int32_t vip, done;
        std::tuple<int32_t, bool, int32_t> want;
        bool cashOn;
    };
    user->setCash(100, "TEST");
    // VIP 3 has 5 trainings, so 4 done leave 1 and 5 done leave 0, which turns the button off
    // although the feature is open. VIP 1 gets 0 left even with none done, because the privilege
    // is closed. The last value stays 2, the lowest VIP level that opens it.
    for (auto c : {Case{3, 4, {1, true, 2}, true}, Case{3, 5, {0, true, 2}, false}, Case{1, 0, {0, false, 2}, false}}) {
        user->topUpData->vipLevel = c.vip;
        DRoziviInfo info;
        info.level = 1;
        info.cashTrainAmount = c.done;
        // The count is a daily one, so it is stamped with the current server time to belong to
        // today.
        info.lastActionTime = Utility::getServerTime();
        user->rozivi->initByMsg(&info);
        RoziviModule::instance()->showPanel();
        EXPECT_EQ(screen->cashBtn, c.want) << c.vip << " " << c.done;
        EXPECT_EQ(screen->enabled.second, c.cashOn) << c.vip << " " << c.done;
    }
    // The last case left cash training closed, yet the click still sends its request: the handler
    // does not test the button's state again.
    raise(RoziviModule::EVENT_PANEL_ROZIVI_CASH_TRAIN_BTN_CLICK);
    EXPECT_EQ(lastOf<CRoziviTrainRequest>()->operationType, CRoziviTrainRequest::OPERATION_TYPE_CASH);
    EXPECT_EQ(NetMessageHelper::waitingCount(SRoziviTrainResponse::MSG_NUM), 1u);
}

// The server judges the level-up: short of its money, the request still goes and no text is shown here.
TEST_F(RoziviModuleTest, PetLevelUpIsSentWithoutALocalTestAndItsReplyRefillsThePet) {
    ownPet(0, {});
    // One short of the 300 that the level costs.
    user->setMoney(299);
    raise(std::make_shared<RoziviPetEvent>(RoziviModule::EVENT_PANEL_ROZIVI_PET_LEVEL_UP_CLICK, view(0)));
    EXPECT_EQ(dialogText(), "<none>");
    EXPECT_EQ(lastOf<CRoziviPetLevelupRequest>()->petIndex, 0);
    EXPECT_EQ(NetMessageHelper::waitingCount(SRoziviPetLevelupResponse::MSG_NUM), 1u);

    auto r = std::make_shared<SRoziviPetLevelupResponse>();
    r->petIndex = 0;
    r->petInfo = std::make_shared<DRoziviPetInfo>();
    r->petInfo->level = 2;
    r->petInfo->index = 0;
    // This is the new balance, not the price.
    r->money = 0;
    reply(r);
    EXPECT_EQ(user->rozivi->pets[0]->level, 2);
    EXPECT_EQ(user->money(), 0);
    ASSERT_TRUE(screen->current);
    EXPECT_EQ(screen->current->level, 2);
    ASSERT_TRUE(screen->next);
    // The next level is looked up in the pet's design from the level just received, so 2 leads to
    // 3.
    EXPECT_EQ(screen->next->level, 3);
    EXPECT_EQ(sounds->played.back(), "hero_levelup");
}

TEST_F(RoziviModuleTest, InlayAllSpendsOneGemPerListedIdAndSetsTheSlots) {
    gem("g1");
    auto p = ownPet(0, {"g1", "g1", "g1"});
    user->readMaterials(602).updateMaterial("g1", 5);
    raise(std::make_shared<RoziviPetEvent>(RoziviModule::EVENT_PANEL_ROZIVI_PET_AUTO_INSERT_GEM_CLICK, view(0)));
    auto req = lastOf<CRoziviPetAddGemRequest>();
    // An index of -1 asks for all slots at once; a click on one slot sends that slot's number
    // instead.
    EXPECT_EQ(req->gemIndex, -1);
    raise(std::make_shared<ItemGemDevelopEvent>(RoziviModule::EVENT_PANEL_ROZIVI_PET_GEM_INSERT_CLICK, view(0), 1));
    EXPECT_EQ(lastOf<CRoziviPetAddGemRequest>()->gemIndex, 1);

    auto r = std::make_shared<SRoziviPetAddGemResponse>();
    r->petIndex = 0;
    r->gemIndexs = {0, 2};
    // One entry per gem spent, so the repeated id takes two: 5 - 2 = 3 remain.
    r->removeGemDataIds = {"g1", "g1"};
    reply(r);
    // Read through the pointer taken before the reply, so the module must change the owned pet in
    // place. Slot 1 was not listed and stays empty.
    EXPECT_EQ(p->gems, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(user->readMaterials(602).getAmount("g1"), 3);
    ASSERT_TRUE(screen->current);
    EXPECT_EQ((*screen->current->gems)[0]->state, ItemPetGemUiData::GEM_INSERTED);
}

TEST_F(RoziviModuleTest, ActivationIsRefusedLocallyForEachMissingConditionAndSentOtherwise) {
    // The design is added by hand because ownPet() would also make the pet owned, and activation
    // needs one that is not.
    auto design = std::make_shared<RoziviPetData>();
    design->id = "2";
    design->levelDatas["1"] = std::make_shared<RoziviPetLevelData>();
    table->pets["2"] = design;
    auto cond = std::make_shared<RoziviPetActivateCondition>();
    cond->roziviLevel = 10;
    auto frag = std::make_shared<RewardData>();
    frag->type = 601;
    frag->rewardDataID = "frag";
    frag->amountMax = 30;
    cond->itemList = {frag};
    auto activate = [&](int32_t index) {
        // Clears the dialog of the previous attempt, so the returned text can only come from this
        // one.
        ConfirmModule::instance()->hidePanel();
        raise(std::make_shared<RoziviPetEvent>(RoziviModule::EVENT_PANEL_ROZIVI_PET_ACTIVATE_CLICK, view(index)));
        return dialogText();
    };
    // Pet 2 has a design but no activation condition yet, which is refused before level or items
    // matter.
    EXPECT_EQ(activate(2), text("ROZIVI_PET_ACTIVATE_FAIL_DATA_IS_NULL"));
    table->options->petActivateConditions["2"] = cond;
    user->rozivi->level = 9;
    // Enough fragments here, so only the level can be the reason. updateMaterial sets the amount
    // rather than adding to it, so the later 29 really is one short of 30.
    user->readMaterials(601).updateMaterial("frag", 30);
    EXPECT_EQ(activate(2), text("ROZIVI_PET_ACTIVATE_FAIL_LEVEL_IS_NOT_ENOUGH"));
    user->rozivi->level = 10;
    user->readMaterials(601).updateMaterial("frag", 29);
    EXPECT_EQ(activate(2), text("ROZIVI_PET_ACTIVATE_FAIL_ITEM_IS_NOT_ENOUGH"));
    EXPECT_EQ(sentOf(CRoziviActivateRequest::MSG_NUM), 0u);
    EXPECT_TRUE(RoziviModule::instance()->petTabTips() == false);
    user->readMaterials(601).updateMaterial("frag", 30);
    EXPECT_TRUE(RoziviModule::instance()->petTabTips()) << "a pet that can be activated";
    EXPECT_EQ(activate(2), "<none>");
    EXPECT_EQ(lastOf<CRoziviActivateRequest>()->petIndex, 2);

    auto r = std::make_shared<SRoziviActivateResponse>();
    auto cost = std::make_shared<DRewardInfo>();
    cost->type = 601;
    cost->rewardDataID = "frag";
    cost->amount = 30;
    r->consumeItemList = std::vector<std::shared_ptr<DRewardInfo>>{cost};
    auto info = std::make_shared<DRoziviPetInfo>();
    info->index = 2;
    // The list is indexed by pet number like the user's own, so the null entries keep pets 0 and 1
    // unowned while the size becomes 3.
    r->petInfo = std::vector<std::shared_ptr<DRoziviPetInfo>>{nullptr, nullptr, info};
    reply(r);
    EXPECT_EQ(dialogText(), text("ROZIVI_PET_ACTIVATE_SUCCESS"));
    ASSERT_EQ(user->rozivi->pets.size(), 3u);
    EXPECT_TRUE(user->rozivi->isActivate(2));
    EXPECT_FALSE(user->rozivi->isActivate(0));
    EXPECT_EQ(user->readMaterials(601).getAmount("frag"), 0);
}

TEST_F(RoziviModuleTest, GemSynthesisSendsTheSlotsGemAndTheReplySetsTheNewCount) {
    gem("g_top", true);
    gem("g_a");
    gem("g_b");
    ownPet(0, {"g_top"});
    user->readMaterials(602).updateMaterial("g_a", 5);
    user->readMaterials(602).updateMaterial("g_b", 2);
    raise(std::make_shared<ItemGemDevelopEvent>(RoziviModule::EVENT_PANEL_ROZIVI_PET_GEM_BUILDUP_CLICK, view(0), 0));
    ASSERT_TRUE(screen->buildUp);
    EXPECT_EQ(screen->buildUp->dataId, "g_top");
    ASSERT_TRUE(screen->buildUp->buildupMaterial);
    ASSERT_EQ(screen->buildUp->buildupMaterial->size(), 2u);
    EXPECT_EQ((*screen->buildUp->buildupMaterial)[0]->dataId, "g_a") << "materials in text order";
    EXPECT_EQ((*screen->buildUp->buildupMaterial)[0]->buildupNeedNum, 3);
    EXPECT_EQ((*screen->buildUp->buildupMaterial)[1]->haveNum, 2);

    // Confirming passes the pet's own display data instead of view(0), which sets no gems; the
    // request has to name the gem of slot 0.
    auto shown = user->rozivi->pets[0]->readUiData();
    raise(std::make_shared<ItemGemDevelopEvent>(RoziviModule::EVENT_PANEL_ROZIVI_PET_CONFRIM_GEM_BUILDUP_CLICK, shown, 0));
    EXPECT_EQ(lastOf<CRoziviPetGemSynthRequest>()->gemDataId, "g_top");

    // Emptied so that the check after the reply can only pass if the module fills the view anew.
    screen->buildUp.reset();
    auto r = std::make_shared<SRoziviPetGemSynthResponse>();
    r->gemDataId = "g_top";
    r->gemAmount = 1;
    // Amounts taken, not amounts left: 5 - 3 = 2 g_a and 2 - 2 = 0 g_b.
    r->removeMaterials = {{"g_a", 3}, {"g_b", 2}};
    reply(r);
    EXPECT_EQ(user->readMaterials(602).getAmount("g_top"), 1);
    EXPECT_EQ(user->readMaterials(602).getAmount("g_a"), 2);
    EXPECT_EQ(user->readMaterials(602).getAmount("g_b"), 0);
    ASSERT_TRUE(screen->buildUp) << "the synthesis view is shown again";
    EXPECT_EQ(screen->buildUp->haveNum, 1);
}

TEST_F(RoziviModuleTest, PetListShowsOwnedPetsAndTheOthersFromTheirDesign) {
    // Leaves a null slot 0 in the user's list, so pet 0 can only come from the design added next.
    ownPet(1, {});
    auto other = std::make_shared<RoziviPetData>();
    other->id = "0";
    other->levelDatas["1"] = std::make_shared<RoziviPetLevelData>();
    table->pets["0"] = other;
    raise(RoziviModule::EVENT_PANEL_ROZIVI_PET_BTN_CLICK);
    ASSERT_EQ(screen->pets.size(), 2u);
    EXPECT_EQ(screen->pets[0]->index, 0);
    EXPECT_EQ(screen->pets[0]->activateState, RoziviPetUiData::STATE_NONACTIVATED);
    EXPECT_EQ(screen->pets[1]->index, 1);
    EXPECT_EQ(screen->pets[1]->activateState, RoziviPetUiData::STATE_ALREADY_ACTIVATED);
}

TEST_F(RoziviModuleTest, GemsOnlyFromTheWorldMapOnceItIsOpen) {
    raise(std::make_shared<ItemGetGemEvent>(RoziviModule::EVENT_PANEL_ROZIVI_PET_GET_GEM_CLICK));
    EXPECT_EQ(dialogText(), text("ROZIVI_PET_GEMS_FOREST_NOT_OPEN"));
    // Hides the refusal, so the final check for no dialog speaks for the second click alone.
    ConfirmModule::instance()->hidePanel();
    struct OpenMap : RoziviFeatureLink {
        int shown = 0;
        bool forestOpen() override { return true; }
        void showForest() override { ++shown; }
    };
    auto map = std::make_shared<OpenMap>();
    ScopedInstall<RoziviFeatureLink> installed(map);
    raise(std::make_shared<ItemGetGemEvent>(RoziviModule::EVENT_PANEL_ROZIVI_PET_GET_GEM_CLICK));
    EXPECT_EQ(map->shown, 1);
    EXPECT_EQ(dialogText(), "<none>");
}
