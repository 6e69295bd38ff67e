#include "BagTestSupport.h"

#include "app/text/StringTableManager.h"
#include "features/bag/BagItemEvent.h"
#include "features/bag/IPanelBag.h"
#include "features/bag/ItemMessages.h"
#include "features/bag/PanelBag.h"
#include "screens/getbonus/PanelCommonGetBonus.h"
#include "support/LogCapture.h"

using namespace vt;
using namespace vt::test;

namespace {

// The bag screen as the module sees it: every call recorded.
struct FakeBag : GpuDisplayBase, IPanelBag {
    void setShopTab(const std::vector<TabUiDataPtr>& t) override { tabs.push_back(t); }
    void showBagList(const std::vector<RewardUiDataPtr>& e) override { lists.push_back(e); }
    void refreshBagItem(const RewardUiDataPtr& e) override { refreshed.push_back(e); }
    void removeBagItem(const std::string& id) override { removed.push_back(id); }
    bool showLotteryResultes(const std::vector<RewardUiDataPtr>& v) override {
        // The answer is fixed at true, so the module meets no other result from a lottery show in
        // these tests.
        draws.push_back(v);
        return true;
    }
    // One element is added per call, so size() counts the calls and back() is the newest. Entries
    // are held by pointer, not copied: a later change to an entry also shows in the earlier
    // records.
    std::vector<std::vector<TabUiDataPtr>> tabs;
    std::vector<std::vector<RewardUiDataPtr>> lists;
    std::vector<RewardUiDataPtr> refreshed;
    std::vector<std::string> removed;
    std::vector<std::vector<RewardUiDataPtr>> draws;
};

class BagModuleTest : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        // Registration has to come before getPanel below, which relies on this factory to make the
        // panel. The factory also stores the panel in bag; should it run again, bag would point at
        // a new panel with empty records.
        UIMain::instance()->registerPanelClass(BackPackModule::PANEL_ID, [this] { return bag = std::make_shared<FakeBag>(); });
        bagTable();
        UIMain::instance()->getPanel(BackPackModule::PANEL_ID);  // made and kept, as after a first opening
        ASSERT_TRUE(bag);
    }
    BackPackModule& module() { return *BackPackModule::instance(); }
    // The ids of the last listing, "*" after the selected ones.
    std::vector<std::string> lastList() {
        std::vector<std::string> out;
        // No listing at all and a listing without entries both give an empty result. The check
        // also keeps back() from being called on an empty vector.
        if (bag->lists.empty()) return out;
        for (const auto& e : bag->lists.back()) out.push_back(e->rewardDataID + (e->isSpecial ? "*" : ""));
        return out;
    }
    // Hands out the very entry the panel was given, so tests can pass it back in a click or
    // compare it by identity. It matches on the id alone, not the type, and gives null when the id
    // is not in the last listing; callers that dereference it rely on the id being there.
    RewardUiDataPtr listed(const std::string& id) {
        if (bag->lists.empty()) return nullptr;
        for (const auto& e : bag->lists.back())
            if (e->rewardDataID == id) return e;
        return nullptr;
    }
    void use(const char* event, const RewardUiDataPtr& entry) { module().callback(std::make_shared<BagItemEvent>(event, entry)); }
    void clickTab(const std::string& id) {
        // Only the id is set, the other fields keep their defaults. A test that needs a dimmed tab
        // builds its own.
        auto t = std::make_shared<TabUiData>();
        t->id = id;
        module().callback(std::make_shared<TabEvent>(PanelBag::EVENT_TAB_CLICK, t));
    }
    amf::Value boxReply(const std::string& box, int32_t number, int32_t status, std::vector<amf::Value> rewards,
                        bool withRewards = true) {
        std::vector<std::pair<std::string, amf::Value>> m{{"boxID", amf::Value(box)},
                                                          {"number", amf::Value(number)},
                                                          {"status", amf::Value(status)}};
        // With withRewards false the key is left out entirely, which is a different reply from one
        // that carries an empty array.
        if (withRewards) m.emplace_back("rewards", amf::Value(amf::makeArray(std::move(rewards))));
        return serverObject("1025002", 1025002, std::move(m));
    }

    std::shared_ptr<FakeBag> bag;
};

}  // namespace

TEST_F(BagModuleTest, TabsComeFromTheBagTableWithTheirGatesAndTheFirstIsListed) {
    // Local link whose answer the test can flip between two openings.
    struct Gates : BagFeatureLink {
        bool open = false;
        bool roziviOpen() override { return open; }
    };
    auto gates = std::make_shared<Gates>();
    BagFeatureLink::install(gates);
    // A reference into the installed object, so assigning to it changes what the module is told
    // the next time it asks.
    bool& roziviOpen = gates->open;
    user->readMaterials(601).addMaterial("A", 2);
    module().showPanel();
    ASSERT_TRUE(bag);
    ASSERT_EQ(bag->tabs.size(), 1u);
    const auto& tabs = bag->tabs[0];
    ASSERT_EQ(tabs.size(), 4u);
    std::vector<std::string> ids;
    // Packs a tab into one string, id:name:type plus optional marks, so that order and fields are
    // compared together. A dimmed pet_01 of type 1 reads "pet_01:tab pet_01:1:off".
    for (const auto& t : tabs) ids.push_back(t->id + ":" + t->name + ":" + std::to_string(t->type) +
                                             (t->isSelected ? ":sel" : "") + (t->isEnabled ? "" : ":off"));
    EXPECT_EQ(ids, (std::vector<std::string>{"items_01:tab items_01:2:sel", "hero_01:tab hero_01:3", "pet_01:tab pet_01:1:off",
                                             "exp_01:tab exp_01:1"}));
    EXPECT_EQ(module().curTabId(), "items_01");
    EXPECT_EQ(lastList(), (std::vector<std::string>{"A*"}));
    // One tab may cover several material types; an unknown tab id gives an empty list instead of
    // failing.
    EXPECT_EQ(module().readItemType("exp_01"), (std::vector<int32_t>{603, 401}));
    EXPECT_TRUE(module().readItemType("nope").empty());

    roziviOpen = true;
    module().showPanel();  // each opening builds the tabs again
    EXPECT_TRUE(bag->tabs.back()[2]->isEnabled);
}

TEST_F(BagModuleTest, ListingSortsByBagOrderThenDesignIdAndSelectsTheFirst) {
    // Added in the order C, A, B, which differs from the expected B, A, C, so the result cannot
    // come from insertion order or from grouping by the order of adding.
    user->readMaterials(601).addMaterial("C", 1);
    user->readMaterials(601).addMaterial("A", 4);
    user->readMaterials(605).addMaterial("B", 2);
    user->readMaterials(605).addMaterial("L", 0);  // used up: not held
    module().showTab("items_01");
    EXPECT_EQ(lastList(), (std::vector<std::string>{"B*", "A", "C"}));
    auto a = listed("A");
    EXPECT_EQ(a->curAmount, 4);
    EXPECT_TRUE(a->tipsDes.empty()) << "bag cards open no tip bubble";
    EXPECT_TRUE(a->commonResID.empty());
    EXPECT_EQ(a->smallResID, "A_s");
    EXPECT_EQ(a->description, "about A");

    // The second argument moves the selection to C and leaves the order alone.
    module().showTab("items_01", std::string("C"));
    EXPECT_EQ(lastList(), (std::vector<std::string>{"B", "A", "C*"}));
}

TEST_F(BagModuleTest, FragmentsComeFirstByHeroIdAndMissingRecordsAreLeftOutWithALine) {
    // Stocked against the expected order on purpose: X comes before the fragments and h2 before
    // h1, while the listing must give h1, h2, X.
    user->readMaterials(603).addMaterial("X", 3);
    user->readMaterials(401).addMaterial("h2", 4);
    user->readMaterials(401).addMaterial("h1", 9);
    user->readMaterials(401).addMaterial("ghost", 1);
    user->readMaterials(603).addMaterial("nothing", 1);
    // Capturing starts before showTab because the lines for the missing records are written while
    // the list is built.
    LogCapture log;
    module().showTab("exp_01");
    EXPECT_EQ(lastList(), (std::vector<std::string>{"h1*", "h2", "X"}));
    auto h1 = listed("h1");
    EXPECT_EQ(h1->type, 401);
    EXPECT_EQ(h1->name, "h1 shards");
    EXPECT_EQ(h1->description, "shards");
    EXPECT_EQ(h1->smallResID, "h1_s1");
    EXPECT_EQ(h1->curAmount, 9);
    EXPECT_EQ(h1->index, 0);
    EXPECT_TRUE(h1->tipsDes.empty());
    EXPECT_TRUE(log.has("没有这种类型的背包道具,type: 401    dataid:  ghost"));
    EXPECT_TRUE(log.has("没有这种类型的背包道具,type: 603    dataid:  nothing"));
}

TEST_F(BagModuleTest, TabClicksListOtherEnabledTabsOnly) {
    user->readMaterials(401).addMaterial("h1", 1);
    module().showPanel();
    // Taken after showPanel, since opening the panel already lists the first tab.
    const size_t lists = bag->lists.size();
    clickTab("items_01");  // the shown tab
    EXPECT_EQ(bag->lists.size(), lists);
    auto dimmed = std::make_shared<TabUiData>();
    dimmed->id = "pet_01";
    dimmed->isEnabled = false;
    module().callback(std::make_shared<TabEvent>(PanelBag::EVENT_TAB_CLICK, dimmed));
    EXPECT_EQ(bag->lists.size(), lists) << "a dimmed tab lists nothing";
    clickTab("hero_01");
    EXPECT_EQ(module().curTabId(), "hero_01");
    EXPECT_EQ(lastList(), (std::vector<std::string>{"h1*"}));
}

TEST_F(BagModuleTest, UseButtonsByTypeOpenTheirScreensOrBoxes) {
    struct Screens : BagFeatureLink {
        int heroes = 0, pets = 0, artifacts = 0;
        void showHero() override { ++heroes; }
        void showRoziviPets() override { ++pets; }
        void showArtifact() override { ++artifacts; }
    };
    auto screens = std::make_shared<Screens>();
    BagFeatureLink::install(screens);
    int &heroes = screens->heroes, &pets = screens->pets, &artifacts = screens->artifacts;
    // Entries made by hand with just a type and an id: no stock or listing is needed to exercise
    // the choice by type.
    auto entry = [](int32_t type, const std::string& id) {
        auto e = std::make_shared<RewardUiData>();
        e->type = type;
        e->rewardDataID = id;
        return e;
    };
    use(PanelBag::EVENT_USE_CLICK, entry(401, "h1"));
    use(PanelBag::EVENT_USE_CLICK, entry(603, "X"));
    use(PanelBag::EVENT_USE_QUICK_CLICK, entry(603, "X"));
    use(PanelBag::EVENT_USE_CLICK, entry(602, "g"));
    use(PanelBag::EVENT_USE_CLICK, entry(604, "r"));
    // Three hero openings come from the 401 click and from both the plain and the quick click on
    // 603. The 602 and 604 clicks account for one pet and one artifact opening.
    EXPECT_EQ(heroes, 3);
    EXPECT_EQ(pets, 1);
    EXPECT_EQ(artifacts, 1);
    LogCapture log;
    const size_t before = peer.frames.size();
    use(PanelBag::EVENT_USE_CLICK, entry(601, "A"));
    // Type 604 was accepted as a plain click above, yet its quick click is refused: the two events
    // have separate sets of accepted types.
    use(PanelBag::EVENT_USE_QUICK_CLICK, entry(604, "r"));
    EXPECT_TRUE(log.has("背包道具使用的非法类型: 601"));
    EXPECT_TRUE(log.has("背包道具10次使用的非法类型: 604"));
    EXPECT_TRUE(sentSince(before).empty());
}

TEST_F(BagModuleTest, OpeningBoxesAsksForOneOrTenAtMost) {
    struct Case {
        const char* event;
        int32_t held;
        int32_t asked;
    };
    // A plain click asks for one box whatever is held. A quick click asks for the smaller of ten
    // and the count held: 15 gives 10, 10 gives 10, 4 gives 4.
    const Case cases[] = {{PanelBag::EVENT_USE_CLICK, 15, 1},
                          {PanelBag::EVENT_USE_QUICK_CLICK, 15, 10},
                          {PanelBag::EVENT_USE_QUICK_CLICK, 10, 10},
                          {PanelBag::EVENT_USE_QUICK_CLICK, 4, 4}};
    for (const auto& c : cases) {
        // updateMaterial sets the count outright. If it added, the last round would hold 44 boxes
        // and ask for 10 instead of 4.
        user->readMaterials(605).updateMaterial("B", c.held);
        module().showTab("items_01");
        const size_t before = peer.frames.size();
        use(c.event, listed("B"));
        auto sent = sentSince(before);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].msgNum, COpenTreasureBoxRequest::MSG_NUM);
        auto req = as<COpenTreasureBoxRequest>(sent[0]);
        EXPECT_EQ(req->boxID, "B");
        EXPECT_EQ(req->number, c.asked) << c.held;
        EXPECT_EQ(NetMessageHelper::waitingCount(SOpenTreasureBoxResponse::MSG_NUM), 1u);
        // Compares pointers: the module keeps the clicked entry itself, not a copy of it.
        EXPECT_EQ(module().boxData(), listed("B"));
        // Drops the wait left by this round, so the single waiting callback expected in the next
        // round belongs to that round's own request.
        NetMessageHelper::removeAllCallback();
    }
}

TEST_F(BagModuleTest, BoxRewardsMergeIntoOneCardButALotteryShowsEachDraw) {
    // The order matters: the plain box goes first, while no draw has been recorded yet, so draws
    // must still be empty there and hold exactly one element after the lottery round.
    for (bool lottery : {false, true}) {
        SCOPED_TRACE(lottery);
        const std::string box = lottery ? "L" : "B";
        user->readMaterials(605).updateMaterial(box, 12);
        // The first round leaves 10 of A behind; resetting to 0 lets both rounds expect the same
        // total.
        user->readMaterials(601).updateMaterial("A", 0);
        module().showTab("hero_01");
        // The plain box leaves its dialog open, which would make the lottery round's check for no
        // dialog fail.
        ConfirmModule::instance()->hidePanel();
        reply(boxReply(box, 10, 1, {reward(601, "A", 2), reward(601, "A", 3), reward(601, "A", 5)}));
        // 12 held less 10 opened leaves 2, and the three rewards of 2, 3 and 5 add up to 10.
        EXPECT_EQ(held(605, box), 2);
        EXPECT_EQ(held(601, "A"), 10);
        if (lottery) {
            ASSERT_EQ(bag->draws.size(), 1u);
            EXPECT_EQ(bag->draws[0].size(), 3u);
            EXPECT_FALSE(dialog());
        } else {
            ASSERT_TRUE(dialog());
            ASSERT_EQ(dialog()->items().size(), 1u);
            EXPECT_EQ(dialog()->items()[0]->designAmount, 10);
            EXPECT_EQ(dialog()->items()[0]->curAmount, 10) << "views are made after the grants";
            EXPECT_TRUE(bag->draws.empty());
        }
    }
}

TEST_F(BagModuleTest, ARewardWithoutItsTypeIsSkippedAndTheRestOfTheReplyIsAppliedWhole) {
    user->readMaterials(605).updateMaterial("B", 3);
    user->readMaterials(601).updateMaterial("A", 0);
    module().showTab("hero_01");
    ConfirmModule::instance()->hidePanel();
    LogCapture log(false);
    // A record whose type the reply left out reads as type 0.
    reply(boxReply("B", 1, 1, {reward(601, "A", 2), reward(0, "?", 1)}));
    EXPECT_TRUE(log.has("readUiData type error! type:0"));
    // The box is still counted off, 3 less 1, and the good reward is granted although its
    // neighbour could not be shown.
    EXPECT_EQ(held(605, "B"), 2);
    EXPECT_EQ(held(601, "A"), 2);
    ASSERT_TRUE(dialog()) << "the rewards show still opens";
    ASSERT_EQ(dialog()->items().size(), 1u);
    EXPECT_EQ(dialog()->items()[0]->rewardDataID, "A");
}

TEST_F(BagModuleTest, RefusedBoxRepliesShowTheirTextAndChangeNothing) {
    auto& t = StringTableManager::instance();
    struct Case {
        int32_t status;
        std::string text;  // empty: no dialog
    };
    // The statuses 0 and 7 are refused silently, so an unknown status must not be taken for the
    // success value 1.
    const Case cases[] = {{-2, t.ITEM_FAIL_AMOUNT_NOT_ENOUGH}, {-1, t.ITEM_FAIL_DATA_NOT_EXIST}, {0, ""}, {7, ""}};
    user->readMaterials(605).updateMaterial("B", 3);
    for (const auto& c : cases) {
        ConfirmModule::instance()->hidePanel();
        // The refused reply still carries a reward, which proves that the status decides and not
        // the presence of rewards.
        reply(boxReply("B", 1, c.status, {reward(601, "A", 2)}));
        // A missing dialog reads as an empty text, so cases without a message fit the same
        // comparison.
        EXPECT_EQ(dialog() ? dialog()->text() : "", c.text) << c.status;
        EXPECT_EQ(held(605, "B"), 3);
        EXPECT_EQ(held(601, "A"), 0);
    }
    // The loop compares against the table's own fields; this pins one of them to its actual
    // wording.
    EXPECT_EQ(t.ITEM_FAIL_DATA_NOT_EXIST, "数据不存在");
}

TEST_F(BagModuleTest, ABoxReplyWithoutRewardsStillCountsTheBoxesOff) {
    user->readMaterials(605).updateMaterial("B", 3);
    module().showTab("items_01");
    use(PanelBag::EVENT_USE_CLICK, listed("B"));
    NetMessageHelper::removeAllCallback();
    reply(boxReply("B", 1, 1, {}, false));
    EXPECT_EQ(held(605, "B"), 2);
    EXPECT_FALSE(dialog());
    // Some boxes remain, so the one cell is refreshed with the new count.
    ASSERT_EQ(bag->refreshed.size(), 1u);
    EXPECT_EQ(bag->refreshed[0]->curAmount, 2);
}

TEST_F(BagModuleTest, ACountTheClientDoesNotHoldIsLoggedButTheRewardsArrive) {
    user->readMaterials(605).updateMaterial("B", 2);
    // 5 is more than the 2 held, and -3 would raise the count to 5 if it were simply subtracted.
    // Both must leave the count at 2.
    for (int32_t number : {5, -3}) {
        LogCapture log;
        reply(boxReply("B", number, 1, {reward(601, "A", 1)}));
        EXPECT_TRUE(log.has("宝箱数量前后台对不上呀,前台扣除不够,dataid: B")) << number;
        EXPECT_EQ(held(605, "B"), 2) << number;
    }
    // One A from each of the two replies.
    EXPECT_EQ(held(601, "A"), 2);
}

TEST_F(BagModuleTest, TheLastBoxOfMoneyLeavesTheListAndTenOfFifteenWithAnItemListsAgain) {
    // Money only: the shown tab lists no money, so the box's cell goes.
    user->readMaterials(605).updateMaterial("B", 1);
    module().showTab("items_01");
    use(PanelBag::EVENT_USE_CLICK, listed("B"));
    NetMessageHelper::removeAllCallback();
    // Counted after showTab, so any further listing would have to come from the reply.
    const size_t lists = bag->lists.size();
    reply(boxReply("B", 1, 1, {reward(100, "", 500)}));
    // 1 less 1 leaves none, so the cell is removed by id, without a new listing.
    EXPECT_EQ(bag->removed, (std::vector<std::string>{"B"}));
    EXPECT_EQ(bag->lists.size(), lists);
    EXPECT_EQ(user->money(), 500);

    // An item of the shown tab among the contents: the tab is listed again, the box still chosen.
    user->readMaterials(605).updateMaterial("B", 15);
    // Lists again so that the entry passed to the quick click is made from the 15 boxes now held,
    // not from the earlier single one.
    module().showTab("items_01");
    use(PanelBag::EVENT_USE_QUICK_CLICK, listed("B"));
    NetMessageHelper::removeAllCallback();
    reply(boxReply("B", 10, 1, {reward(601, "C", 2), reward(100, "", 10)}));
    // C was not held before, so refreshing the box's cell alone would not show it. B stays
    // selected with 15 less 10, that is 5.
    EXPECT_EQ(lastList(), (std::vector<std::string>{"B*", "C"}));
    EXPECT_EQ(listed("B")->curAmount, 5);
}

TEST_F(BagModuleTest, ResolveOffersTheWholeStackAndConfirmSendsTheRequest) {
    user->readMaterials(401).updateMaterial("h1", 7);
    const size_t before = peer.frames.size();
    ItemModule::instance()->resolveHeroFragment("h1");
    auto d = dialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->title(), "分解后将获得");
    ASSERT_TRUE(d->buyData());
    // The dialog's buyData holds what the player gains and its items hold what is given up: 7
    // fragments of h1 yield 35 of R, 5 for each.
    EXPECT_EQ(d->buyData()->rewardDataID, "R");
    EXPECT_EQ(d->buyData()->designAmount, 35);
    ASSERT_EQ(d->items().size(), 1u);
    EXPECT_EQ(d->items()[0]->type, 401);
    EXPECT_EQ(d->items()[0]->rewardDataID, "h1");
    EXPECT_EQ(d->items()[0]->designAmount, 7);
    EXPECT_EQ(d->items()[0]->smallResID, "h1_s1");
    EXPECT_TRUE(sentSince(before).empty()) << "nothing goes out before the player confirms";
    d->onClickOk();
    step(3);
    auto sent = sentSince(before);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].msgNum, CResolveFragmentRequest::MSG_NUM);
    EXPECT_EQ(as<CResolveFragmentRequest>(sent[0])->heroDataId, "h1");
    EXPECT_EQ(NetMessageHelper::waitingCount(SResolveFragmentResponse::MSG_NUM), 1u);

    // The first dialog must be closed, or the check below could not tell that "ghost" opened none.
    ConfirmModule::instance()->hidePanel();
    ItemModule::instance()->resolveHeroFragment("ghost");  // no fragment record: nothing
    EXPECT_FALSE(dialog());
}

TEST_F(BagModuleTest, AResolveSuccessEmptiesTheStackAndListsTheTabAgain) {
    user->readMaterials(401).updateMaterial("h1", 7);
    user->readMaterials(401).updateMaterial("h2", 2);
    module().showTab("hero_01");
    EXPECT_EQ(lastList(), (std::vector<std::string>{"h1*", "h2"}));
    // The reply names the hero but gives no fragment count; the whole stack of 7 is expected to
    // go.
    reply(serverObject("1025004", 1025004, {{"code", amf::Value(1)}, {"heroDataId", amf::Value(std::string("h1"))},
                                            {"addRewards", amf::Value(amf::makeArray({reward(601, "R", 35)}))}}));
    EXPECT_EQ(held(401, "h1"), 0);
    EXPECT_EQ(held(601, "R"), 35);
    // With h1 gone from the listing, the selection falls to the new first entry, h2.
    EXPECT_EQ(lastList(), (std::vector<std::string>{"h2*"}));
    // A cached panel need not be on display, so its parent is checked as well.
    auto bonus = UIMain::instance()->cachedPanel("PanelCommonGetBonus");
    EXPECT_TRUE(bonus && bonus->parent()) << "the get-bonus show is on the top layer";
}

TEST_F(BagModuleTest, AResolveRefusalShowsItsTextAndKeepsTheFragments) {
    user->readMaterials(401).updateMaterial("h1", 7);
    module().showTab("hero_01");
    const size_t lists = bag->lists.size();
    // The refusal carries no addRewards key, so it must be handled without one.
    reply(serverObject("1025004", 1025004, {{"code", amf::Value(-1)}, {"heroDataId", amf::Value(std::string("h1"))}}));
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->text(), "道具数量不足");
    EXPECT_EQ(held(401, "h1"), 7);
    // Nothing changed in the stock, so the tab is not listed again.
    EXPECT_EQ(bag->lists.size(), lists);
}
