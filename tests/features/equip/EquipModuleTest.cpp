/*
 * Drives the equipment module from both sides: screen events are raised on its callback, and
 * server replies travel encoded through a test link and its dispatcher. The results are read from
 * the user and hero records, the frames the client sent, the confirm dialog, the log and a fake
 * screen that writes down its calls. The fixture fills small design tables whose numbers the tests
 * calculate with, so a change there shifts many expected values. The fake screen exists only after
 * the module has first opened its panel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "app/main/BaseModule.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "core/data/DesignInstance.h"
#include "core/net/NetMessageHelper.h"
#include "core/net/TCPLink.h"
#include "display/DisplayFixture.h"
#include "features/equip/EquipEvents.h"
#include "features/equip/EquipModule.h"
#include "features/equip/IPanelEquip.h"
#include "features/equip/ui/EquipTips.h"
#include "frame/ConfirmModule.h"
#include "model/items/EquipManager.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/amf/Codec.h"
#include "screens/base/SharedScreens.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "screens/quickbattle/QuickBattleUiData.h"
#include "screens/sell/AutoSellEvent.h"
#include "support/FakeAppFrame.h"
#include "support/LinkHarness.h"
#include "support/LogCapture.h"
#include "support/ModuleFixture.h"
#include "support/ZonePeer.h"

using namespace vt;
using namespace vt::test;

namespace {

// The equipment screen as the module sees it: every call written down.
struct EquipScreen : GpuDisplayBase, IPanelEquip {
    // Calls in the order they came, as words with their arguments: refreshHero for h1, tab 501 and
    // slot 2 becomes "refresh h1 501 2". Tests compare the whole list, so an extra or reordered
    // screen update fails them too.
    std::vector<std::string> calls;
    std::vector<HeroView> heroViews;
    std::vector<std::string> listedHeroes;
    // Gains one list for each time the bag is shown or refreshed; the newest is at the back.
    std::vector<std::vector<TrinketUiDataPtr>> bags;
    std::vector<std::tuple<int32_t, int32_t, bool>> slotsOpen;
    std::vector<std::pair<bool, int32_t>> tenSweep;
    EquipStrengthenUiDataPtr strengthenPreview;
    EquipEvolveUiDataPtr evolvePreview;
    TrinketUiDataPtr nextData, successData;
    RewardUiDataPtr itemNum, oneItem, fiveItem;
    // These flags tell a call with null from no call at all. Null is a real answer here, such as
    // the highest level in strengthenSuccess, and the pointer alone could not show the difference.
    bool fiveSet = false, successSet = false;
    std::vector<QuickBattleUiDataPtr> stages;
    std::vector<RewardUiDataPtr> materials;
    std::string heroId;
    int32_t armorType = 0;
    int32_t money = -1;

    // Forgets what was recorded.
    void clear() {
        // Clears the call list and the trinket strengthen results, nothing else. Bags, slot
        // openings, listed heroes and ten-sweep states keep growing over the whole test.
        calls.clear();
        nextData = successData = nullptr;
        itemNum = oneItem = fiveItem = nullptr;
        fiveSet = successSet = false;
    }

    void showHeroSelectList(const std::vector<HeroView>& heroes, int32_t tab) override {
        calls.push_back("list " + std::to_string(tab));
        for (const auto& h : heroes) listedHeroes.push_back(h->id);
    }
    void showHeroData(const HeroView& h, int32_t tab) override { calls.push_back("hero " + h->id + " " + std::to_string(tab)); }
    void refreshHero(const HeroView& h, int32_t tab, int32_t slot) override {
        calls.push_back("refresh " + h->id + " " + std::to_string(tab) + " " + std::to_string(slot));
        heroViews.push_back(h);
    }
    void showArmorStrengthen(const HeroView&, const EquipStrengthenUiDataPtr& p, int32_t slot) override {
        calls.push_back("armorStrengthen " + std::to_string(slot));
        strengthenPreview = p;
    }
    void showArmorEvolve(const HeroView&, const EquipEvolveUiDataPtr& p, int32_t slot) override {
        calls.push_back("armorEvolve " + std::to_string(slot));
        evolvePreview = p;
    }
    void armorDevelopSuccess() override { calls.push_back("armorSuccess"); }
    void showQuickBattle(const std::vector<QuickBattleUiDataPtr>& s) override {
        calls.push_back("quickBattle");
        stages = s;
    }
    void setVIPTenQuickBattleIsOpen(bool open, int32_t vip) override { tenSweep.emplace_back(open, vip); }
    // What the module asks the screen is answered from plain fields, which stay empty and 0 until
    // a test sets them.
    std::string curHeroId() const override { return heroId; }
    int32_t curArmorType() const override { return armorType; }
    void refreshEquipEvolveMaterial(const std::vector<RewardUiDataPtr>& m) override {
        calls.push_back("materials");
        materials = m;
    }
    // Kept out of the call list, like the ten-sweep state and the strengthen previews, so that the
    // expected call lists stay short and these values are compared on their own.
    void setTrinketLevelOpen(int32_t type, int32_t level, bool open) override { slotsOpen.emplace_back(type, level, open); }
    void showTrinketsBag(const std::vector<TrinketUiDataPtr>& t, int32_t type, int32_t cap) override {
        calls.push_back("bag " + std::to_string(type) + " " + std::to_string(cap));
        bags.push_back(t);
    }
    void refreshTrinketsBag(const std::vector<TrinketUiDataPtr>& t, int32_t type, int32_t cap) override {
        calls.push_back("refreshBag " + std::to_string(type) + " " + std::to_string(cap));
        bags.push_back(t);
    }
    void showTrinketStrengthen() override { calls.push_back("trinketStrengthen"); }
    void trinketStrengthenNextData(const TrinketUiDataPtr& n) override { nextData = n; }
    void trinketStrengthenItemNum(const RewardUiDataPtr& c) override { itemNum = c; }
    void trinketOneStrengthenItem(const RewardUiDataPtr& c) override { oneItem = c; }
    void trinketFiveStrengthenItem(const RewardUiDataPtr& c) override {
        fiveItem = c;
        fiveSet = true;
    }
    void strengthenSuccess(const TrinketUiDataPtr& n) override {
        successData = n;
        successSet = true;
    }
    // The amount is cast to a whole number first, because std::to_string of a double would write
    // "70.000000".
    void showTrinketPolish(double m) override { calls.push_back("polish " + std::to_string(static_cast<int64_t>(m))); }
    void showPolishSuccess(int32_t idx, double cash) override {
        calls.push_back("polished " + std::to_string(idx) + " " + std::to_string(static_cast<int64_t>(cash)));
    }
    void showTrinketPolishRecoverSuccess() override { calls.push_back("polishUndone"); }
    void transferNeedMoney(int32_t m) override { money = m; }
    void transferSuccess() override { calls.push_back("transferred"); }
};

// Adds to the module fixture the design tables, a level 30 user with 10000 money, and helpers to
// make heroes and trinkets, raise events, send replies and look at dialogs.
class EquipModuleTest : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        DesignInstance<EquipContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        DesignInstance<VipContainer>::resetForTests();
        DesignInstance<ItemContainer>::resetForTests();
        SharedScreens::install();
        auto ui = UIMain::instance();
        // The factory runs when the module opens its panel and keeps the new screen in the
        // fixture. Until then screen is null, which is why tests of refused replies check it
        // before reading the calls.
        ui->registerPanelClass(EquipModule::PANEL_ID, [this] { return screen = std::make_shared<EquipScreen>(); });
        ConfirmModule::instance()->initialize();
        EquipModule::instance()->initialize();
        EquipFeatureLink::install(nullptr);

        user = std::make_shared<User>();
        user->id = "p1";
        user->level = 30;
        user->setMoney(10000);
        user->setCash(500, "TEST");
        for (int32_t t = 0; t < 4; ++t) user->tipsAllTrinkets[t];
        UserManager::instance().user = user;
        tables();
        connect();
    }
    // The tables are shared by the process, so designs that a test adds or changes, such as an
    // evolve target for "helm", must be gone before the next one starts.
    void TearDown() override {
        EquipFeatureLink::install(nullptr);
        DesignInstance<EquipContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        DesignInstance<VipContainer>::resetForTests();
        DesignInstance<ItemContainer>::resetForTests();
        ModuleFixture::TearDown();
    }

    // Trinket slots 0 and 1 open at levels 10 and 30; levels 0 to 21 grow by 10 % each and cost `level` stones
    // of quality 3; armor "helm" (slot 0) and "boots" (slot 2) strengthen twice per hero level.
    void tables() {
        auto t = EquipContainer::instance();
        t->mapDesignData = DesignDataMap{};
        auto& o = *t->options;
        o.trinketMaxAmount = 40;
        o.trinketCanStrengthenLevel = 20;
        o.trinketPolishRevertCash = 50;
        o.trinkLevelLimits = std::map<std::string, int32_t>{{"0", 10}, {"1", 30}};
        o.trinketLevelOption = std::map<std::string, std::shared_ptr<TrinketLevelOption>>{};
        // Level 21 is the last with an option, which makes it the highest level: a trinket at 21
        // has no next step, and the five-step cost stops there.
        for (int32_t lv = 0; lv <= 21; ++lv) {
            auto opt = std::make_shared<TrinketLevelOption>();
            opt->level = lv;
            // Option 20 gives 2.0, so a base attribute of 100 adds 200.
            opt->addPercent = 0.1 * lv;
            auto stone = std::make_shared<RewardData>();
            stone->type = 100;
            stone->rewardDataID = "stone";
            stone->amountMax = lv;
            // The cost is keyed by quality and only quality 3 has an entry. A trinket of quality 4
            // finds no strengthen cost in this table.
            opt->consumeDataList = std::map<std::string, RewardList>{{"3", {stone}}};
            (*o.trinketLevelOption)[std::to_string(lv)] = opt;
        }
        // The key is the level the piece has now: going on from level 1 costs 200, from level 2
        // costs 300.
        t->costData->costMap = std::map<int32_t, int64_t>{{0, 100}, {1, 200}, {2, 300}};
        for (auto [id, slot] : {std::pair{"helm", 0}, std::pair{"boots", 2}}) {
            auto d = std::make_shared<EquipData>();
            d->id = id;
            d->type = slot;
            // Twice the hero's level is the cap, so a level 10 hero can bring a piece to 20.
            d->strengthenMultiple = 2;
            d->strengthenAttributes = amf::Value(amf::makeObject());
            (*t->mapDesignData)[id] = d;
        }
        // The names state the wear level and the quality: "r30q3" is worn from 30 and has quality
        // 3. The numbers passed are slot type, wear level, quality and sell price. "low" has a
        // wear level of 10, below the 20 needed for strengthening.
        design("r30q3", 0, 30, 3, 10);
        design("r30q4", 0, 30, 4, 20);
        design("r20q3", 0, 20, 3, 5);
        design("n10q3", 1, 10, 3, 7);
        design("low", 0, 10, 3, 1);
    }
    // Writes into the live container, so a test can add a design in the middle, as the red dot
    // test does with a better one.
    void design(const std::string& id, int32_t type, int32_t wear, int32_t quality, int32_t sellPrice) {
        auto d = std::make_shared<TrinketData>();
        d->id = id;
        d->type = type;
        d->limitWearLevel = wear;
        d->quality = quality;
        d->sellPrice = sellPrice;
        d->polishCostMoney = 70;
        d->transferCostMoney = 80;
        EquipContainer::instance()->trinketsDatas[id] = d;
    }
    // The design id is made from the hero id. Tests about the order of heroes overwrite it,
    // because it breaks ties there.
    HeroPtr hero(const std::string& id, int32_t level = 10) {
        auto h = std::make_shared<Hero>();
        h->id = id;
        h->dataId = "hd_" + id;
        h->level = level;
        user->allHeroes[id] = h;
        return h;
    }
    // Returns the same object the user holds, so a test may go on to set its attributes or level.
    TrinketPtr bagTrinket(const std::string& id, const std::string& design, int32_t level = 0) {
        auto t = EquipManager::instance().createTrinket(design, id);
        t->level = level;
        user->addTrinket(t);
        return t;
    }
    // Puts the trinket on the hero directly, without passing through the bag, so the bag holds
    // just what a test put there.
    TrinketPtr wear(const HeroPtr& h, const std::string& id, const std::string& design, int32_t level = 0) {
        auto t = EquipManager::instance().createTrinket(design, id);
        t->level = level;
        h->addTrinket(t, nullptr);
        return t;
    }

    template <class E>
    std::shared_ptr<E> event(const char* name) {
        return std::make_shared<E>(name);
    }
    void raise(const MessagePtr& e) { EquipModule::instance()->callback(e); }

    std::vector<ZonePeer::ClientFrame> sentSince(size_t from) {
        // The condition is never true, so the pump runs to its limit instead of stopping at the
        // first frame. That is needed both to catch surplus frames and to show that nothing was
        // sent. The start index must be a frame count taken earlier in the same test.
        LinkHarness::pump(*link, peer, [] { return false; }, 20);
        return {peer.frames.begin() + static_cast<std::ptrdiff_t>(from), peer.frames.end()};
    }
    template <class T>
    static std::shared_ptr<T> as(const ZonePeer::ClientFrame& f) {
        // A body that does not decode is reported as a failure, and a default object is returned
        // so that the field checks after it do not dereference null.
        auto m = amf::decodeAs<T>(f.body);
        EXPECT_TRUE(m) << f.msgNum;
        return m ? m : std::make_shared<T>();
    }
    // The reply as the server writes it, through the link's dispatcher to the module.
    template <class T>
    void reply(const std::shared_ptr<T>& msg) {
        // Waits until the message sits in the dispatcher's queue and then steps the frames that
        // hand it to the module. A failed ASSERT leaves this helper alone, not the calling test,
        // so the checks after it still run.
        size_t before = link->dispatcher().queued();
        peer.sendBody(amf::encodeAs(std::static_pointer_cast<amf::Typed>(msg)));
        ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return link->dispatcher().queued() == before + 1; }));
        step(3);
    }
    std::string dialogText() {
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return d && d->parent() ? d->text() : "<none>";
    }
    bool bonusShown() {
        // The panel stays cached after it is hidden, so its parent decides whether it is visible.
        auto b = UIMain::instance()->cachedPanel("PanelCommonGetBonus");
        return b && b->parent();
    }
    static std::vector<std::string> ids(const std::vector<TrinketUiDataPtr>& list) {
        std::vector<std::string> out;
        for (const auto& t : list) out.push_back(t->id);
        return out;
    }
    static std::shared_ptr<DTrinketInfo> trinketInfo(const std::string& id, const std::string& design, int32_t level) {
        auto t = std::make_shared<DTrinketInfo>();
        t->id = id;
        t->dataId = design;
        t->level = level;
        t->baseAttributes = {{3, 100}};
        return t;
    }
    static std::shared_ptr<DRewardInfo> moneyReward(double amount) {
        auto r = std::make_shared<DRewardInfo>();
        r->type = 100;
        r->amount = amount;
        return r;
    }

    std::shared_ptr<EquipScreen> screen;
    std::shared_ptr<User> user;
};

}  // namespace

TEST_F(EquipModuleTest, ResultCodesShowTheirTextsSuccessTooAndAnUnknownCodeAnEmptyDialog) {
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {1, "成功"},
        {-1, "失败"},
        {-2, "失败：英雄不存在"},
        {-3, "失败：英雄等级不足"},
        {-4, "失败：装备不存在"},
        {-5, "失败：装备不匹配"},
        {-6, "失败：装备强化等级已满"},
        {-7, "失败：强化等级不能超过英雄等级的两倍"},
        {-8, "失败：您的金币不足"},
        {-9, "失败：您的钻石不足"},
        {-10, "失败：所需的材料不足"},
        {-11, "失败：饰品不存在"},
        {-12, "失败：饰品不匹配"},
        {-13, "失败：穿戴等级不匹配"},
        {-14, "失败：队伍等级不匹配"},
        {-15, "饰品强化失败：材料不够"},
        {-16, "饰品强化失败：玩家等级不够,功能没有开启"},
        {-17, "饰品强化失败：饰品等级不能超过玩家等级"},
        {-18, "饰品强化失败：饰品穿戴等级太低,无法强化"},
        {-19, ""},
        {0, ""},
    };
    for (const auto& [code, text] : cases) {
        // The dialog of the previous code is hidden first; otherwise its text could be read again
        // if a reply opened no dialog.
        ConfirmModule::instance()->hidePanel();
        reply(std::make_shared<SEquipCode>(code));
        EXPECT_EQ(dialogText(), text) << code;
    }
}

// Raises ten events and then compares the frames in the order of raising. The worn and the bag
// trinket share type 1 but have different ids, so a request that mixes up target and material is
// noticed.
TEST_F(EquipModuleTest, EventsSendTheirRequestsWithTheFieldsOfTheViews) {
    auto armor = std::make_shared<EquipUiData>();
    armor->type = 2;
    auto worn = std::make_shared<TrinketUiData>();
    worn->id = "w1";
    worn->type = 1;
    auto bag = std::make_shared<TrinketUiData>();
    bag->id = "b1";
    bag->type = 1;

    size_t from = peer.frames.size();
    auto strengthen = event<EquipEvent>(EquipModule::EVENT_STRENGTHEN);
    strengthen->data = armor;
    strengthen->heroId = "h1";
    raise(strengthen);
    // Single and automatic strengthening use the same message, 1005001, and differ in the
    // autoStrengthen flag alone.
    auto autoStrengthen = event<EquipEvent>(EquipModule::EVENT_AUTO_STRENGTHEN);
    autoStrengthen->data = armor;
    autoStrengthen->heroId = "h1";
    raise(autoStrengthen);
    auto evolve = event<EquipEvent>(EquipModule::EVENT_EVOLVE);
    evolve->data = armor;
    evolve->heroId = "h1";
    raise(evolve);
    auto wearIt = event<TrinketEvent>(EquipModule::EVENT_TRINKET_EQUIP);
    wearIt->data = bag;
    wearIt->heroId = "h1";
    raise(wearIt);
    auto takeOff = event<TrinketEvent>(EquipModule::EVENT_TRINKET_TAKEOFF);
    takeOff->data = worn;
    takeOff->heroId = "h1";
    raise(takeOff);
    auto polish = event<TrinketPolishEvent>(EquipModule::EVENT_TRINKET_CONFIRM_POLISH);
    polish->heroId = "h1";
    polish->targetData = worn;
    polish->removeData = bag;
    polish->targetPolishIndex = 4;
    raise(polish);
    auto undo = event<TrinketPolishEvent>(EquipModule::EVENT_TRINKET_POLISH_RECOVER);
    undo->heroId = "h1";
    undo->targetData = worn;
    raise(undo);
    auto transfer = event<TrinketTransferEvent>(EquipModule::EVENT_TRINKET_CONFIRM_TRANSFER);
    transfer->heroId = "h1";
    transfer->trinketData = worn;
    transfer->materialData = bag;
    raise(transfer);
    // Both events end in message 1005019; the event's name decides whether 1 or 5 levels are asked
    // for.
    for (const char* name : {EquipModule::EVENT_TRINKET_CONFIRM_STRENGTHEN, EquipModule::EVENT_TRINKET_CONFIRM_FIVE_STRENGTHEN}) {
        auto s = event<TrinketStrengthenEvent>(name);
        s->heroId = "h1";
        s->trinketData = worn;
        raise(s);
    }

    auto sent = sentSince(from);
    ASSERT_EQ(sent.size(), 10u);
    std::vector<int32_t> nums;
    for (const auto& f : sent) nums.push_back(f.msgNum);
    EXPECT_EQ(nums, (std::vector<int32_t>{1005001, 1005001, 1005003, 1005012, 1005014, 1005006, 1005008, 1005010, 1005019, 1005019}));
    auto s1 = as<CEquipStrengthenRequest>(sent[0]);
    EXPECT_EQ(s1->heroId, "h1");
    EXPECT_EQ(s1->equipType, 2);
    EXPECT_FALSE(s1->autoStrengthen);
    EXPECT_TRUE(as<CEquipStrengthenRequest>(sent[1])->autoStrengthen);
    EXPECT_EQ(as<CEquipEvolveRequest>(sent[2])->equipType, 2);
    EXPECT_EQ(as<CTrinketWearRequest>(sent[3])->trinketId, "b1");
    auto off = as<CTrinketUnloadRequest>(sent[4]);
    // Taking off names the slot by its type and leaves the id empty, although the view carried
    // "w1".
    EXPECT_EQ(off->trinketId, "");
    EXPECT_EQ(off->type, 1);
    auto p = as<CTrinketPolishRequest>(sent[5]);
    EXPECT_EQ(p->trinketId, "w1");
    EXPECT_EQ(p->materialId, "b1");
    EXPECT_EQ(p->attributeIndex, 4);
    EXPECT_EQ(p->type, 1);
    EXPECT_EQ(as<CTrinketPolishRevertRequest>(sent[6])->trinketId, "w1");
    auto tr = as<CTrinketTransferRequest>(sent[7]);
    EXPECT_EQ(tr->trinketId, "w1");
    EXPECT_EQ(tr->materialId, "b1");
    EXPECT_EQ(as<CTrinketStrengthenRequest>(sent[8])->upLevels, 1);
    EXPECT_EQ(as<CTrinketStrengthenRequest>(sent[9])->upLevels, 5);
    EXPECT_EQ(NetMessageHelper::waitingCount(SEquipCode::MSG_NUM), 10u) << "every request also waits for the code";
    // Two of the ten requests, the single and the automatic strengthening, wait for the same
    // reply.
    EXPECT_EQ(NetMessageHelper::waitingCount(SEquipStrengthenResponse::MSG_NUM), 2u);
}

// A single sale and an automatic sale share one request. The first fills the trinket id and leaves
// out the quality list, the second does the reverse, so the two optional fields must really be
// absent and not just empty.
TEST_F(EquipModuleTest, SellingOneTrinketWaitsForTheDialogAndAutoSellSendsQualitiesWithoutId) {
    auto bag = std::make_shared<TrinketUiData>();
    bag->id = "b1";
    bag->type = 3;
    size_t from = peer.frames.size();
    auto sell = event<TrinketEvent>(EquipModule::EVENT_TRINKET_SELL);
    sell->data = bag;
    raise(sell);
    EXPECT_EQ(dialogText(), "是否要拆解此饰品\n拆解饰品将100%返还强化所需材料");
    EXPECT_TRUE(sentSince(from).empty()) << "nothing goes out before OK";
    auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
    ASSERT_TRUE(d);
    // The request belongs to the OK button: the event has done no more than open the dialog, and
    // the frame is looked for after the click and a few steps.
    d->onClickOk();
    step(3);
    auto sent = sentSince(from);
    ASSERT_EQ(sent.size(), 1u);
    auto one = as<CTrinketSellRequest>(sent[0]);
    EXPECT_EQ(one->trinketId, std::optional<std::string>("b1"));
    EXPECT_FALSE(one->qualityList);
    EXPECT_EQ(one->type, 3);

    // The confirm event brings nothing but the qualities 2 and 3. The type 2 in the request has to
    // come from this opening event, so the module must remember it in between.
    auto open = event<TrinketSellEvent>(EquipModule::EVENT_TRINKET_AUTO_SELL);
    open->type = 2;
    raise(open);
    raise(std::make_shared<AutoSellEvent>(EquipModule::EVENT_AUTOSELL_CONFIRM, std::vector<int32_t>{2, 3}));
    // The offset of 1 skips the frame of the single sale checked before.
    sent = sentSince(from + 1);
    ASSERT_EQ(sent.size(), 1u);
    auto all = as<CTrinketSellRequest>(sent[0]);
    EXPECT_FALSE(all->trinketId);
    EXPECT_EQ(all->qualityList, (std::optional<std::vector<int32_t>>{{2, 3}}));
    EXPECT_EQ(all->type, 2);
}

// The estimate adds up sell prices for the ticked qualities. Quality 3 gives 10 + 5 = 15 from "a"
// and "b", quality 4 adds 20 from "d" and makes 35, and quality 5 has no trinket and adds nothing.
// Unticking 3 takes its 15 away again and leaves 20.
TEST_F(EquipModuleTest, AutoSellEstimateCountsOnlyTrinketsUpToLevelOneOfTheQuality) {
    bagTrinket("a", "r30q3", 0);
    bagTrinket("b", "r20q3", 1);
    bagTrinket("c", "r30q3", 2);  // above level 1: not in the estimate
    bagTrinket("d", "r30q4", 0);
    bagTrinket("e", "n10q3", 0);  // another slot type
    auto open = event<TrinketSellEvent>(EquipModule::EVENT_TRINKET_AUTO_SELL);
    open->type = 0;
    raise(open);
    auto& m = *EquipModule::instance();
    EXPECT_EQ(m.sellEstimate(), 0);
    struct Step {
        int32_t quality;
        bool selected;
        int64_t estimate;
    };
    for (const Step& s : {Step{3, true, 15}, Step{4, true, 35}, Step{5, true, 35}, Step{3, false, 20}, Step{3, true, 35}}) {
        raise(std::make_shared<AutoSellCheckboxEvent>(EquipModule::EVENT_AUTOSELL_CHECKBOX, s.quality, s.selected));
        EXPECT_EQ(m.sellEstimate(), s.estimate) << s.quality << " " << s.selected;
    }
    raise(open);
    EXPECT_EQ(m.sellEstimate(), 0) << "every opening starts again";
}

TEST_F(EquipModuleTest, ArmorStrengthenReplyReplacesThePieceCostsMoneyAndRefreshesTheScreen) {
    auto h = hero("h1", 10);
    // "boots" belong to slot 2, so the piece in the reply takes this one's place. The new id in
    // that slot shows a replacement and not an update of the old object.
    h->addEquip(EquipManager::instance().createEquip("boots", "g-old", 1), nullptr);
    auto r = std::make_shared<SEquipStrengthenResponse>();
    r->heroId = "h1";
    r->equip = std::make_shared<DEquipInfo>();
    r->equip->id = "g-new";
    r->equip->dataId = "boots";
    r->equip->strengthenCount = 2;
    r->costMoney = 300;
    r->euqipStrengthenTimes = 7;
    reply(r);
    ASSERT_TRUE(h->readEquip(2));
    EXPECT_EQ(h->readEquip(2)->id, "g-new");
    EXPECT_EQ(h->readEquip(2)->strengthenCount, 2);
    // The reply carries a cost here and not a balance: 10000 - 300 = 9700.
    EXPECT_EQ(user->money(), 9700);
    EXPECT_EQ(user->bonusData->euqipStrengthenTimes, 7);
    ASSERT_TRUE(screen);
    // The hero is refreshed before the strengthen view and the success sign follows last. The
    // screen did not exist until now, so handling the reply also opened it.
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"refresh h1 501 2", "armorStrengthen 2", "armorSuccess"}));
    ASSERT_TRUE(screen->strengthenPreview);
    EXPECT_EQ(screen->strengthenPreview->strengthenCostMoney, 300) << "the cost from the new piece's level 2";

    // A reply naming a hero the player lacks changes nothing.
    LogCapture log;
    // The old reply is sent again for an unknown hero with a cost of 1. Charging before looking up
    // the hero would show as 9699.
    r->heroId = "ghost";
    r->costMoney = 1;
    reply(r);
    EXPECT_EQ(user->money(), 9700);
    EXPECT_TRUE(log.has("armor strengthen reply: no hero ghost"));
}

// Follows two trinkets of slot 0 through wearing, swapping and taking off, with the bag size
// checked on the way: 2 at the start, 1 while one is worn, and 2 again once the slot is empty. A
// trinket must be in one place at a time, in the bag or on the hero.
TEST_F(EquipModuleTest, WearingAndTakingOffMoveTrinketsBetweenBagAndSlot) {
    auto h = hero("h1");
    bagTrinket("b1", "r30q3");
    bagTrinket("b2", "r30q4");
    // Into an empty slot: nothing comes back to the bag.
    auto w = std::make_shared<STrinketWearResponse>();
    w->heroId = "h1";
    w->trinketId = "b1";
    reply(w);
    ASSERT_TRUE(h->readTrinket(0));
    EXPECT_EQ(h->readTrinket(0)->id, "b1");
    EXPECT_FALSE(user->readTrinket("b1"));
    EXPECT_EQ(user->allTrinkets.size(), 1u);
    // Swap: the worn one goes back.
    w->trinketId = "b2";
    reply(w);
    EXPECT_EQ(h->readTrinket(0)->id, "b2");
    EXPECT_TRUE(user->readTrinket("b1"));
    EXPECT_EQ(ids(screen->bags.back()), (std::vector<std::string>{"b1"}));
    // Take off, then take off the empty slot again: one trinket back, views still refreshed.
    auto off = std::make_shared<STrinketUnloadResponse>();
    off->heroId = "h1";
    off->type = 0;
    reply(off);
    EXPECT_FALSE(h->readTrinket(0));
    EXPECT_EQ(user->allTrinkets.size(), 2u);
    screen->calls.clear();
    // Repeating the reply for an empty slot must not put the trinket back a second time.
    reply(off);
    EXPECT_EQ(user->allTrinkets.size(), 2u);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"refresh h1 502 0", "bag 0 40"}));
    // A bag trinket the player lacks: logged, nothing moves.
    LogCapture log;
    w->trinketId = "nope";
    reply(w);
    EXPECT_TRUE(log.has("wear reply: no bag trinket nope"));
    EXPECT_FALSE(h->readTrinket(0));
    // A bag trinket whose design the table lacks has no slot to go to: it stays in the bag.
    auto stray = std::make_shared<Trinket>();
    stray->id = "b3";
    stray->dataId = "gone";
    user->addTrinket(stray);
    w->trinketId = "b3";
    reply(w);
    EXPECT_EQ(user->readTrinket("b3"), stray);
    EXPECT_TRUE(log.has("wear reply: no slot for trinket b3"));
}

TEST_F(EquipModuleTest, SellAndPolishRepliesShowTheGetBonusScreenOnlyWithRewards) {
    auto h = hero("h1");
    wear(h, "w1", "r30q3");
    // The consumed trinket carries the three random attributes the moved one is counted among.
    bagTrinket("m1", "r30q3")->randomAttributes.resize(3);
    bagTrinket("s1", "r20q3");
    auto p = std::make_shared<STrinketPolishResponse>();
    p->heroId = "h1";
    p->removeTrinketId = "m1";
    p->trinket = trinketInfo("w1", "r30q3", 3);
    // The consumed trinket has three random attributes, so 2 is the last valid index.
    p->rightIndex = 2;
    // Polish replies carry the new balance, not a cost: the money becomes 4321 whatever it was
    // before.
    p->money = 4321;
    reply(p);
    EXPECT_FALSE(bonusShown());
    EXPECT_EQ(user->money(), 4321);
    EXPECT_FALSE(user->readTrinket("m1"));
    EXPECT_EQ(h->readTrinket(0)->level, 3);
    EXPECT_EQ(user->bonusData->euqipRefinedTimes, 1) << "a count still unset (-1) starts from 0, as the server's";
    // The 50 is the undo price from the options, trinketPolishRevertCash; the reply itself holds
    // no such amount.
    EXPECT_NE(std::find(screen->calls.begin(), screen->calls.end(), "polished 2 50"), screen->calls.end());
    EXPECT_EQ(screen->calls.back(), "refreshBag 0 40");
    // A day's count adds one; one already at the top of the number range stays there.
    struct Case {
        int32_t before, after;
    };
    int n = 2;
    // Adding one to the largest int32_t would be signed overflow, which C++ leaves undefined, so
    // the count has to stop there. The ordinary case goes from 4 to 5.
    for (const Case c : {Case{4, 5}, Case{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()}}) {
        user->bonusData->euqipRefinedTimes = c.before;
        // Each polish uses up its material, so a new one, m2 and then m3, has to be in the bag or
        // the reply would be refused.
        const std::string consumed = "m" + std::to_string(n++);
        bagTrinket(consumed, "r30q3")->randomAttributes.resize(3);
        p->removeTrinketId = consumed;
        reply(p);
        EXPECT_EQ(user->bonusData->euqipRefinedTimes, c.after) << c.before;
    }

    auto sold = std::make_shared<STrinketSellResponse>();
    // The id the player does not own is passed over and must not stop the sale of "s1".
    sold->sellTrinketList = {"s1", "unknown"};
    sold->type = 0;
    sold->rewardInfos = {moneyReward(25)};
    reply(sold);
    EXPECT_FALSE(user->readTrinket("s1"));
    // A sale adds its reward to the balance the last polish reply set: 4321 + 25 = 4346.
    EXPECT_EQ(user->money(), 4346);
    EXPECT_TRUE(bonusShown());
}

TEST_F(EquipModuleTest, RepliesTheRecordCannotTakeAreRefusedWholeOrKeptOffTheScreen) {
    auto h = hero("h1");
    h->addEquip(EquipManager::instance().createEquip("boots", "g-old", 1), nullptr);
    LogCapture log(false);
    // A negative cost would add money: nothing of the reply is applied.
    auto r = std::make_shared<SEquipStrengthenResponse>();
    r->heroId = "h1";
    r->equip = std::make_shared<DEquipInfo>();
    r->equip->id = "g-new";
    r->equip->dataId = "boots";
    // Subtracted as it stands, this cost would raise the money from 10000 to 10500.
    r->costMoney = -500;
    reply(r);
    EXPECT_EQ(user->money(), 10000);
    EXPECT_EQ(h->readEquip(2)->id, "g-old");
    // A piece whose design is missing has no slot: no money is charged and no slot -1 reaches the screen.
    r->costMoney = 300;
    // Without a design the slot of the piece is unknown. Adding the piece has to come before
    // charging for it, so that the refusal leaves the 300 unspent.
    r->equip->dataId = "no-such-design";
    if (screen) screen->calls.clear();
    reply(r);
    EXPECT_EQ(user->money(), 10000);
    EXPECT_TRUE(log.has("addEquip refused"));
    EXPECT_TRUE(!screen || screen->calls.empty());

    // A polish reply's attribute index past the consumed trinket's attributes is applied but not shown.
    wear(h, "w1", "r30q3");
    // Two attributes give the indexes 0 and 1, so the 2 in the reply is one too far. The server
    // has already done the polish, so trinket and money are still taken over and just the success
    // view is held back.
    bagTrinket("m1", "r30q3")->randomAttributes.resize(2);
    auto p = std::make_shared<STrinketPolishResponse>();
    p->heroId = "h1";
    p->removeTrinketId = "m1";
    p->trinket = trinketInfo("w1", "r30q3", 4);
    p->rightIndex = 2;
    p->money = 5000;
    reply(p);
    EXPECT_EQ(h->readTrinket(0)->level, 4);
    // Searching backwards from position 0 is a test for the beginning of the string; "polish 70"
    // or "polishUndone" would not match "polished".
    EXPECT_EQ(std::count_if(screen->calls.begin(), screen->calls.end(),
                            [](const std::string& c) { return c.rfind("polished", 0) == 0; }), 0);
    EXPECT_TRUE(log.has("polish reply: attribute index 2 refused"));
}

// A transfer can turn the material into a trinket of another slot. Here m1 goes out as type 0 and
// comes back with a type 1 design, so the bag's listing by type has to move it and not just
// overwrite its fields.
TEST_F(EquipModuleTest, ATransferReplyRefillsTheBagTrinketUnderItsNewTypeAndShowsSuccessLast) {
    auto h = hero("h1");
    wear(h, "w1", "r30q3");
    bagTrinket("m1", "r30q3");
    auto t = std::make_shared<STrinketTransferResponse>();
    t->heroId = "ghost";
    t->trinket = trinketInfo("w1", "r30q3", 5);
    t->material = trinketInfo("m1", "n10q3", 0);  // the material comes back as a type-1 trinket
    t->money = 777;
    LogCapture log(false);
    reply(t);
    EXPECT_TRUE(!screen || std::find(screen->calls.begin(), screen->calls.end(), "transferred") == screen->calls.end())
        << "no success for a reply that is refused";
    t->heroId = "h1";
    // The same message goes out again, now with the right hero. The count of "transferred" below
    // covers both replies and must be 1.
    reply(t);
    EXPECT_EQ(h->readTrinket(0)->level, 5);
    auto ofType = [&](int32_t type) {
        std::vector<std::string> out;
        for (const auto& x : user->readTrinkets(type)) out.push_back(x->id);
        return out;
    };
    EXPECT_EQ(ofType(0), std::vector<std::string>{});
    EXPECT_EQ(ofType(1), std::vector<std::string>{"m1"});
    // As with polishing, the reply gives the balance itself and not the cost.
    EXPECT_EQ(user->money(), 777);
    ASSERT_TRUE(screen);
    EXPECT_EQ(std::count(screen->calls.begin(), screen->calls.end(), "transferred"), 1);
}

// Between a request and its reply the player's trinkets can change. Such a reply must be refused
// as a whole, before money, trinkets or screen are touched. The cases share one hero and one bag,
// since none of them may leave a trace.
TEST_F(EquipModuleTest, PolishAndTransferRepliesForTrinketsNoLongerOwnedChangeNothing) {
    auto h = hero("h1");
    wear(h, "w1", "r30q3");
    // With two attributes the index 0 used below is valid, so a refusal can only come from the
    // missing trinket.
    bagTrinket("m1", "r30q3")->randomAttributes.resize(2);
    LogCapture log(false);
    struct Case {
        const char* what;
        std::string worn, material;
        bool transfer;
    };
    const Case cases[] = {
        {"a polish whose material was sold meanwhile", "w1", "gone", false},
        {"a polish of a trinket the hero does not wear", "other", "m1", false},
        {"a transfer whose bag trinket was sold meanwhile", "w1", "gone", true},
        {"a transfer without a bag trinket", "w1", "", true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        if (screen) screen->calls.clear();
        if (k.transfer) {
            auto t = std::make_shared<STrinketTransferResponse>();
            t->heroId = "h1";
            // Level 9 and a balance of 1 occur nowhere else here, so either would give away a
            // reply that was applied in part.
            t->trinket = trinketInfo(k.worn, "r30q3", 9);
            if (!k.material.empty()) t->material = trinketInfo(k.material, "r30q3", 9);
            t->money = 1;
            reply(t);
        } else {
            auto p = std::make_shared<STrinketPolishResponse>();
            p->heroId = "h1";
            p->removeTrinketId = k.material;
            p->trinket = trinketInfo(k.worn, "r30q3", 9);
            p->rightIndex = 0;
            p->money = 1;
            reply(p);
        }
        EXPECT_EQ(user->money(), 10000);
        EXPECT_EQ(h->readTrinket(0)->id, "w1");
        EXPECT_NE(h->readTrinket(0)->level, 9);
        EXPECT_TRUE(user->readTrinket("m1"));
        EXPECT_TRUE(!screen || screen->calls.empty());
    }
}

TEST_F(EquipModuleTest, TrinketStrengthenPreviewCostsAndTheLevelLoop) {
    auto h = hero("h1");
    auto t = wear(h, "w1", "r30q3", 19);
    t->baseAttributes = {{3, 100}};
    // Opens the strengthen view on a cleared screen and returns that screen. It is read after
    // raising the event because the first call is the one that creates it.
    auto open = [&](const TrinketUiDataPtr& view) {
        auto e = event<TrinketEvent>(EquipModule::EVENT_TRINKET_STRENGTHEN);
        e->data = view;
        e->heroId = "h1";
        if (screen) screen->clear();
        raise(e);
        return screen;
    };
    // Level 19, player 30: two steps, the first cost entries of options 19 and 20.
    auto s = open(t->readUiData());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->calls, (std::vector<std::string>{"trinketStrengthen"}));
    ASSERT_TRUE(s->nextData);
    EXPECT_EQ(s->nextData->strengthenLv, 20);
    ASSERT_EQ(s->nextData->strengthenAttributes.size(), 1u);
    EXPECT_NEAR(s->nextData->strengthenAttributes[0].value, 200, 1e-9);  // 100 x option 20's 2.0
    ASSERT_TRUE(s->oneItem);
    EXPECT_EQ(s->oneItem->designAmount, 19);
    EXPECT_EQ(s->itemNum, s->oneItem);
    ASSERT_TRUE(s->fiveItem);
    // Five steps are asked for, but the options end at 21: the steps from 19 and from 20 cost 19 +
    // 20 = 39, and no further step exists.
    EXPECT_EQ(s->fiveItem->designAmount, 19 + 20);
    // Player 18: no step allowed, no five-step cost.
    user->level = 18;
    s = open(t->readUiData());
    EXPECT_TRUE(s->fiveSet);
    EXPECT_FALSE(s->fiveItem);
    // At the highest level: the view opens, no next level and no costs.
    t->level = 21;
    s = open(t->readUiData());
    EXPECT_EQ(s->calls, (std::vector<std::string>{"trinketStrengthen"}));
    EXPECT_FALSE(s->nextData);
    EXPECT_FALSE(s->oneItem);
    EXPECT_FALSE(s->fiveSet);
    // A wear level below the strengthen level: code -18, no view.
    auto low = wear(hero("h2"), "w2", "low", 1);
    s = open(low->readUiData());
    EXPECT_TRUE(s->calls.empty());
    EXPECT_EQ(dialogText(), "饰品强化失败：饰品穿戴等级太低,无法强化");

    // The reply that reaches 21 sets the level, costs the stones and reports the highest level.
    user->level = 30;
    t->level = 20;
    auto r = std::make_shared<STrinketStrengthenResponse>();
    r->heroId = "h1";
    r->trinketId = "w1";
    r->type = 0;
    r->level = 21;
    // The consumed list is a money reward of 500, and it has to be taken away here, not added as a
    // reward would be.
    r->consumeList = {moneyReward(500)};
    screen->clear();
    const double before = user->money();
    reply(r);
    EXPECT_EQ(t->level, 21);
    EXPECT_EQ(user->money(), before - 500);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->successSet);
    EXPECT_FALSE(screen->successData) << "null: the highest level";
    EXPECT_EQ(screen->calls.front(), "refresh h1 502 0");

    // A level at the top of the number range is the highest level too; no next level is counted past it.
    r->level = std::numeric_limits<int32_t>::max();
    r->consumeList.clear();
    screen->clear();
    reply(r);
    EXPECT_TRUE(screen->successSet);
    EXPECT_FALSE(screen->successData);
}

// The dot asks for more than the slot opening does: the level must be above 30, not equal to it.
// The bag trinket must then go to an empty slot or outrank the worn one.
TEST_F(EquipModuleTest, TrinketRedDotNeedsALevelAboveTheSlotOpeningAndABetterBagTrinket) {
    auto h = hero("h1");
    auto& m = *EquipModule::instance();
    EXPECT_FALSE(m.trinketIsVisible()) << "empty bag";
    bagTrinket("b1", "n10q3");  // slot 1 opens at 30
    user->level = 30;
    EXPECT_FALSE(m.trinketIsVisible()) << "exactly at the opening level";
    user->level = 31;
    EXPECT_TRUE(m.trinketIsVisible()) << "empty slot, one level higher";
    // The worn trinket has the same design as the one in the bag, and a tie is not an improvement.
    wear(h, "w1", "n10q3");
    EXPECT_FALSE(m.trinketIsVisible()) << "the bag trinket does not outrank the worn one";
    // Same slot and wear level but quality 4, so the quality alone tips the comparison.
    design("n10q4", 1, 10, 4, 1);
    bagTrinket("b2", "n10q4");
    EXPECT_TRUE(m.trinketIsVisible()) << "same wear level, higher quality";
}

// Two separate reasons can light the dot. The test blocks one while it tries the other: at level
// 20 of 20 no strengthening is possible, and without an evolve design no evolving is.
TEST_F(EquipModuleTest, ArmorRedDotForAnAffordableStepOrAnEvolveWithEveryMaterial) {
    auto h = hero("h1", 10);  // cap 20
    auto& m = *EquipModule::instance();
    h->addEquip(EquipManager::instance().createEquip("helm", "g", 20), nullptr);
    EXPECT_FALSE(m.equipIsVisible()) << "at the cap, no evolve design";
    // Back to level 1 in the same slot, where the next step costs 200. 199 is one short, and
    // exactly 200 is enough.
    h->addEquip(EquipManager::instance().createEquip("helm", "g", 1), nullptr);
    user->setMoney(199);
    EXPECT_FALSE(m.equipIsVisible()) << "next step costs 200";
    user->setMoney(200);
    EXPECT_TRUE(m.equipIsVisible());
    auto d = EquipContainer::instance()->readEquipData(std::string("helm"));
    d->evolveDataId = "boots";
    auto gold = std::make_shared<RewardData>();
    gold->type = 100;
    gold->amountMax = 5000;
    d->evolveMaterial = RewardList{gold};
    // The piece returns to the cap so that strengthening cannot light the dot, which leaves the
    // evolve material. That is 5000 money, and the 200 at hand do not cover it.
    h->addEquip(EquipManager::instance().createEquip("helm", "g", 20), nullptr);
    EXPECT_FALSE(m.equipIsVisible()) << "material short";
    user->setMoney(5000);
    EXPECT_TRUE(m.equipIsVisible());
}

TEST_F(EquipModuleTest, TheScreensTipsJudgeEachPieceAndSlotOnItsOwn) {
    auto h = hero("h1", 10);  // cap 20
    h->addEquip(EquipManager::instance().createEquip("helm", "g", 1), nullptr);
    user->setMoney(200);
    auto view = h->readEquip(0)->readUiData(*h);
    EXPECT_TRUE(EquipTips::strengthenTip("h1", *view));
    EXPECT_TRUE(EquipTips::armorTip("h1", *view));
    // The view's flag wins over the record: the piece is at level 1 and the money is there, but a
    // view marked as full gets no dot.
    view->isStrengthenMax = true;
    EXPECT_FALSE(EquipTips::armorTip("h1", *view)) << "flagged strengthen-max: no dot, even with the money";
    EXPECT_FALSE(EquipTips::evolveTip("h1", *view)) << "no evolve design";
    EXPECT_FALSE(EquipTips::armorTip("other", *view)) << "a hero the record lacks";
    auto d = EquipContainer::instance()->readEquipData(std::string("helm"));
    d->evolveDataId = "boots";
    // An empty material list counts as everything gathered, so an evolve design alone is enough
    // for the dot.
    d->evolveMaterial = RewardList{};
    h->addEquip(EquipManager::instance().createEquip("helm", "g", 20), nullptr);
    EXPECT_TRUE(EquipTips::armorTip("h1", *h->readEquip(0)->readUiData(*h))) << "at the cap, nothing to gather";

    bagTrinket("b1", "n10q3");  // slot 1 opens at 30
    user->level = 30;
    EXPECT_FALSE(EquipTips::trinketTip("h1", 1)) << "exactly at the opening level";
    user->level = 31;
    EXPECT_TRUE(EquipTips::trinketTip("h1", 1));
    // Slot 0 has been open since level 10, so an open slot is not enough without a trinket of its
    // type in the bag.
    EXPECT_FALSE(EquipTips::trinketTip("h1", 0)) << "nothing of slot 0 in the bag";
    wear(h, "w1", "n10q3");
    EXPECT_FALSE(EquipTips::trinketTip("h1", 1)) << "the bag trinket does not outrank the worn one";
}

// Heroes go by level downwards and, when level and fighting are equal, by design id upwards. The
// design ids of "a" and "c" are set against the order of their names, so sorting by hero id would
// give a wrong list.
TEST_F(EquipModuleTest, HeroListAndBagAreInScreenOrder) {
    auto a = hero("a", 20);
    auto b = hero("b", 30);
    auto c = hero("c", 20);
    a->dataId = "hero_2";
    c->dataId = "hero_1";
    std::vector<std::string> order;
    for (const auto& h : EquipModule::heroOrder(*user)) order.push_back(h->id);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "a"})) << "equal level and fighting: design id ascending";

    bagTrinket("t1", "r20q3");
    bagTrinket("t2", "r30q4");
    bagTrinket("t3", "r30q3");
    bagTrinket("t0", "r30q3");
    // The higher wear level comes first, then the lower quality, then the lower id: t0 and t3 with
    // 30 and quality 3, t2 with quality 4, and t1 with 20 at the end. t3 was added before t0, so
    // the id decides between them and not the order of adding.
    EXPECT_EQ(ids(EquipModule::bagViews(*user, 0)), (std::vector<std::string>{"t0", "t3", "t2", "t1"}));

    EquipModule::instance()->showPanel(502);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->calls.front(), "list 502");
    EXPECT_EQ(screen->listedHeroes, (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(EquipModuleTest, ChoosingAHeroShowsItsScreenAndTheSlotOpenings) {
    auto h = hero("h1");
    h->addEquip(EquipManager::instance().createEquip("boots", "g"), nullptr);
    auto pick = event<EquipHeroSelectEvent>(EquipModule::EVENT_HERO_SELECT);
    pick->hero = std::make_shared<HeroUiData>();
    pick->hero->id = "h1";
    pick->type = 502;
    // One below the 30 that slot 1 needs, so that slot is reported closed and slot 0 with its 10
    // open.
    user->level = 29;
    raise(pick);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"hero h1 502", "bag 0 40"}));
    using Open = std::tuple<int32_t, int32_t, bool>;
    // Slots 2 and 3 have no entry in the level limits; they are reported with level 0 and as open.
    EXPECT_EQ(screen->slotsOpen, (std::vector<Open>{{1, 30, false}, {0, 10, true}, {3, 0, true}, {2, 0, true}}));
    screen->calls.clear();
    pick->type = 501;
    // Tab 501 leads to the armor view. The hero wears nothing but boots, so the slot shown is 2
    // and not 0.
    raise(pick);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"hero h1 501", "armorStrengthen 2"}));
}

// The module gets the stages that drop a material, and starts fights in them, through
// EquipFeatureLink. The fake link keeps a note of both, while the fake screen collects the
// ten-sweep state at VIP 2 and at VIP 3.
TEST_F(EquipModuleTest, MaterialSourcesAndTheTenSweepState) {
    auto stage = std::make_shared<QuickBattleUiData>();
    stage->instanceId = "s1";
    struct Sources : EquipFeatureLink {
        QuickBattleUiDataPtr stage;
        std::vector<std::string> asked;
        std::vector<std::pair<std::string, int32_t>> fights;
        std::vector<QuickBattleUiDataPtr> getOutPutArray(const std::string& id) override {
            asked.push_back(id);
            return {stage};
        }
        void quickBattle(const QuickBattleUiDataPtr& s, int32_t type, int32_t guide) override {
            // Packs both numbers into one value for the comparison: the expected 23 means type 2
            // and guide 3. This works as long as guide has a single digit.
            fights.emplace_back(s->instanceId, type * 10 + guide);
        }
    };
    auto sources = std::make_shared<Sources>();
    sources->stage = stage;
    EquipFeatureLink::install(sources);
    auto& asked = sources->asked;
    auto& fights = sources->fights;
    auto vip = std::make_shared<VipData>();
    vip->id = "vip";
    vip->vipPrivilegeData = VipData::Levels::value_type{};
    // The levels have gaps, and the right to ten sweeps starts at 3. At VIP 2 the screen must
    // therefore be told closed with 3, the lowest level that grants it.
    for (int32_t lv : {0, 3, 5}) {
        auto p = std::make_shared<VipPrivilegeData>();
        p->level = lv;
        p->canMopupTenTimes = lv >= 3;
        (*vip->vipPrivilegeData)[lv] = p;
    }
    VipContainer::instance()->mapDesignData = DesignDataMap{{"vip", vip}};
    hero("h1");
    auto material = std::make_shared<RewardUiData>();
    material->rewardDataID = "ore";
    auto e = event<ArmorQuickBattleEvent>(EquipModule::EVENT_QUICK_BATTLE);
    e->itemData = material;
    e->equipUiData = std::make_shared<EquipUiData>();
    e->equipUiData->type = 1;
    user->topUpData->vipLevel = 2;
    raise(e);
    EXPECT_EQ(asked, (std::vector<std::string>{"ore"}));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->stages.size(), 1u);
    user->topUpData->vipLevel = 3;
    auto fight = std::make_shared<QuickBattleEvent>(EquipModule::EVENT_QUICK_BATTLE_FIGHT);
    fight->battleData = stage;
    fight->materialData = material;
    fight->type = QuickBattleEvent::TYPE_TEN_QUICK_BATTLE;
    raise(fight);
    EXPECT_EQ(fights, (std::vector<std::pair<std::string, int32_t>>{{"s1", 23}}));
    // The call takes no arguments, so the module has to know the material from the earlier events
    // in order to ask for its stages again.
    EquipModule::instance()->refreshEquipGuidePanel();
    EXPECT_EQ(asked.size(), 2u);
    // The first pair was sent at VIP 2 and the second at VIP 3. Once the sweep is open, the level
    // passed along is 1 and no longer the one that grants it.
    EXPECT_EQ(screen->tenSweep, (std::vector<std::pair<bool, int32_t>>{{false, 3}, {true, 1}}));
}
