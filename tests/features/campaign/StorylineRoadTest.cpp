// The story line's road against the local zone server in this process: the module on the game's own link,
// the formation, battle and result exchanges, a real (headless) battle of chapter 1 stage 1, the settlement,
// next and fight again; and the resend of an unanswered finish after a re-login.
#include <gtest/gtest.h>

#include "app/main/BaseModule.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/flow/msg/FightMessageClasses.h"
#include "battle/view/result/PanelFightResult.h"
#include "battle/view/sweep/PanelSweep.h"
#include "core/data/DesignInstance.h"
#include "core/net/NetMessageHelper.h"
#include "core/net/TCPLink.h"
#include "display/DisplayFixture.h"
#include "features/campaign/guide/InstanceGuideModule.h"
#include "features/campaign/storyline/StorylineModule.h"
#include "features/formation/IPanelTactical.h"
#include "features/formation/TacticalModule.h"
#include "frame/ConfirmModule.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/user/EnergyRegeneration.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/base/SharedScreens.h"
#include "support/LinkedZoneFixture.h"
#include "support/ScopedInstall.h"
#include "support/StoryTables.h"
#include "support/ZoneFixture.h"

using namespace vt;
using namespace vt::test;

namespace {

// The chapter and stage list as the module sees it.
struct ListScreen : GpuDisplayBase, IPanelBattleList {
    std::vector<ChapterUiDataPtr> chapters;
    std::vector<InstanceUiDataPtr> stages;
    std::string chapterId;
    std::optional<std::vector<InstanceStarBonusUiDataPtr>> bonus;
    // Here and below, -1 means that the module has not set the value yet.
    int32_t chapterStar = -1;
    std::vector<ChapterUiDataPtr> refreshedCards;
    InstanceUiDataPtr shownInfo;
    int32_t tab = -1;
    int32_t itemNum = -1;
    std::pair<int32_t, int32_t> fighting{-1, -1};
    void showChapterList(const std::vector<ChapterUiDataPtr>& c, bool) override { chapters = c; }
    void showInstanceList(const std::vector<InstanceUiDataPtr>& s, const std::string& id, bool) override {
        stages = s;
        chapterId = id;
        // The position, counted from 1, is written into records shared with the module, so the
        // module sees it too.
        for (size_t i = 0; i < stages.size(); ++i) stages[i]->index = static_cast<int32_t>(i + 1);
    }
    void setStarBonus(const std::optional<std::vector<InstanceStarBonusUiDataPtr>>& b, int32_t star) override {
        bonus = b;
        chapterStar = star;
    }
    void refreshStarBonus(const InstanceStarBonusUiDataPtr&) override {}
    void refreshChapterData(const ChapterUiDataPtr& c) override { refreshedCards.push_back(c); }
    void showInstanceInfo(const InstanceUiDataPtr& s) override { shownInfo = s; }
    void setFightingInfo(int32_t r, int32_t f) override { fighting = {r, f}; }
    void quickBattleItemNum(int32_t n) override { itemNum = n; }
    void showTabVisible(bool) override {}
    void curTab(int32_t t) override { tab = t; }
    void refreshEnergy() override {}
};

// Exists only so that the formation module has a screen to open. It drops the back callback and
// has no confirm button, so the tests hand the confirming event to TacticalModule themselves.
struct FormationScreen : GpuDisplayBase, IPanelTactical {
    void initRoziviPetSkillList(const std::vector<RoziviPetUiDataPtr>&, const std::vector<RoziviPetUiDataPtr>&) override {}
    void registerBackCallback(BackFn) override {}
    void setBtnIsFight(bool) override {}
    void setTacticalSlotIsEnable(int32_t, bool, const std::string&) override {}
    void initHeroList(const std::vector<std::shared_ptr<HeroUiData>>&, const std::vector<std::shared_ptr<HeroUiData>>&) override {}
    void setFightingInfo(int32_t, int32_t) override {}
    void setPanelType(int32_t) override {}
};

class StorylineRoadTest : public LinkedZoneFixture {
protected:
    // The design tables are filled before the zone starts because client and server share one
    // process and read the same tables. The player's hero and formation can be added only after
    // the login has created the player in the server's store.
    void SetUp() override {
        LinkedZoneFixture::SetUp();
        StorylineContainer::registerClassAliases();
        registerStorylineMessageClasses();
        heroDesigns();
        itemDesigns();

        startZone("road", "StorylineContainer", storyTable());

        SharedScreens::install();
        auto ui = UIMain::instance();
        ui->setSize(1280, 720);
        // The factories also keep the created panel in the fixture. list, result and sweep
        // therefore stay null until the UI first asks for that screen, and a later creation
        // replaces the pointer.
        ui->registerPanelClass(IPanelBattleList::ID, [this] { return list = std::make_shared<ListScreen>(); });
        ui->registerPanelClass(TacticalModule::PANEL_ID, [] { return std::make_shared<FormationScreen>(); });
        ui->registerPanelClass(PanelFightResult::ID, [this] { return result = std::make_shared<PanelFightResult>(); });
        // The program's own sweep screen, under the class name the UI root maps its id to.
        ui->registerPanelClass("ui.fight.sweep.PanelSweep", [this] { return sweep = std::make_shared<PanelSweep>(); });
        makeLink();
        ConfirmModule::instance()->initialize();
        TacticalModule::instance()->initialize();
        FightModule::instance()->initialize();
        // Starts each test without a listener; a test that wants to hear the calls installs its
        // own for its scope.
        StorylineFeatureLink::install(nullptr);
        StorylineModule::instance()->initialize();
        InstanceGuideModule::instance()->initialize();
        // A failed login must end SetUp here, since the next line dereferences the player's entry
        // in the server's store.
        ASSERT_NO_FATAL_FAILURE(logInNewPlayer("road", "远征者"));
        // This is the server's own record, not a copy, so a test that changes it changes what the
        // server works with.
        stored = server->store().find("road")->user;
        auto hero = std::make_shared<DHeroInfo>();
        hero->id = "hA";
        hero->dataId = "allyHero";
        hero->level = 1;
        stored->allHeroes.push_back(hero);
        auto formation = std::make_shared<DUserTacticalInfo>();
        formation->id = TacticalModule::TACTICAL_SLOTS_DEFAULT;
        formation->heroIdSlots = std::vector<std::optional<std::string>>{std::string("hA")};
        stored->tacticalList = std::vector<std::shared_ptr<DUserTacticalInfo>>{formation};
        // The client's user is built from the record once the hero and the formation are in it.
        // From then on the two sides count separately, which is what makes comparing their energy,
        // money and exp meaningful. A later change to stored reaches the client only through
        // another initByMsg.
        user = std::make_shared<User>();
        user->initByMsg(*stored);
        // The modules find the user through the manager, so it has to be the same object the tests
        // inspect.
        UserManager::instance().user = user;
    }
    // Modules and design tables live as long as the process. Without the resets, the hero levels
    // one test writes into HeroContainer, for example, would still be there for the next.
    void TearDown() override {
        EnergyRegeneration::instance().resetForTests();
        StorylineFeatureLink::install(nullptr);
        IStageView::install(nullptr);
        FightModule::instance()->resetForTests();
        DesignInstance<StorylineContainer>::resetForTests();
        DesignInstance<ItemContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        StorylineTables::install(nullptr);
        LinkedZoneFixture::TearDown();
    }
    // Replaces the whole item map, so i001 and i014 are the only items known. The guided fight
    // names i001 as its item, and the sweep uses up i014.
    static void itemDesigns() {
        auto items = ItemContainer::instance();
        items->mapDesignData = DesignDataMap{};
        for (const char* id : {"i001", "i014"}) {
            auto item = std::make_shared<ItemNormalData>();
            item->id = id;
            item->name = id;
            (*items->mapDesignData)[id] = item;
        }
    }
    static void heroDesigns() {
        auto heroes = HeroContainer::instance();
        // Unlike the item map, an existing hero map is kept and only the two entries are set.
        if (!heroes->mapDesignData) heroes->mapDesignData = DesignDataMap{};
        for (const char* id : {"allyHero", "monsterHero"}) {
            auto h = std::make_shared<HeroData>();
            h->id = id;
            h->baseAttributes = {{1, 800}, {2, 800}};
            (*heroes->mapDesignData)[id] = h;
        }
    }
    // The pointer alone is not enough, because it stays set after the UI has moved on to another
    // screen. The newest panel must also be the result.
    bool resultShown() const { return result && UIMain::instance()->newPanelID() == std::optional<std::string>(PanelFightResult::ID); }
    void raise(const MessagePtr& e) { StorylineModule::instance()->callback(e); }
    // Counts the server's log lines that contain the number after the arrow. The match is by
    // substring, so the number must be given in full: 1009 would count 1009001 and 1009005
    // together.
    size_t requests(int32_t num) const {
        const std::string tag = "<- " + std::to_string(num);
        size_t n = 0;
        for (const auto& l : serverLog) n += l.find(tag) != std::string::npos;
        return n;
    }
    // Searches the stages last shown and gives null for an id not among them. It reads list
    // unchecked, so the chapter must have been opened before.
    InstanceUiDataPtr stageRecord(const std::string& id) const {
        for (const auto& s : list->stages)
            if (s->id == id) return s;
        return nullptr;
    }
    // Goes the player's way, through a click event on the first card. The stages arrive later, so
    // the wait runs until the screen has been given some.
    void openChapter1() {
        StorylineModule::instance()->showChapterList();
        ASSERT_TRUE(list);
        ASSERT_EQ(list->chapters.size(), 2u);
        raise(std::make_shared<ChapterItemEvent>(IPanelBattleList::EVENT_CHAPTER_ITEM_CLICK, list->chapters[0]));
        ASSERT_TRUE(pump([&] { return !list->stages.empty(); })) << serverLines();
    }
    // Starts the fight of a shown stage and confirms the formation; the battle then runs by itself.
    void fight(const std::string& stageId) {
        auto s = stageRecord(stageId);
        ASSERT_TRUE(s);
        raise(std::make_shared<InstanceEvent>(IPanelBattleList::EVENT_SHOW_INSTANCE_INFO_CLICK, s));
        raise(std::make_shared<InstanceEvent>(IPanelBattleList::EVENT_START_FIGHT_CLICK, s));
        // Stands in for the player's confirmation on the formation screen, with hA in the first
        // slot as in the stored formation.
        auto confirm = std::make_shared<TacticalEvent>();
        confirm->tacticalSlots = TacticalHeroIds{std::string("hA")};
        TacticalModule::instance()->callback(confirm);
        // The loading screen has no art here: its cover is taken as shown once the battle is entered.
        auto fm = FightModule::instance();
        // The guid is empty until the battle is entered. If the start is refused it stays empty,
        // and the wait fails with the server's log as the message.
        ASSERT_TRUE(pump([&] { return !fm->currGuid().empty(); })) << serverLines();
        fm->onUILoadingShowed();
    }

    DUserInfoPtr stored;
    std::shared_ptr<User> user;
    // The story module reaches the formation screen only through the link the program installs.
    ScopedInstall<FormationLink> formation{std::make_shared<TacticalFormationLink>()};
    std::shared_ptr<ListScreen> list;
    std::shared_ptr<PanelFightResult> result;
    std::shared_ptr<PanelSweep> sweep;
};

// The story line's calls to the features above it, in the order they came.
struct HeardFeatures : StorylineFeatureLink {
    std::vector<std::string> heard;
    void showBackground() override { heard.push_back("background"); }
    // The two texts keep apart an offer made with the local checks and one made without them, so a
    // test can tell which path asked for energy.
    void offerEnergy(bool localChecks) override { heard.push_back(localChecks ? "energy offer" : "energy offer, server"); }
    void checkFightWinLose(const std::string& instId, bool win) override {
        heard.push_back("verdict " + instId + (win ? " won" : " lost"));
    }
    void passInstance(bool elite) override { heard.push_back(elite ? "passed elite" : "passed"); }
};

// A headless battle view that shows one portrait for every hero.
class PortraitView : public IStageView {
public:
    explicit PortraitView(gpu::ImagePtr p) : portrait_(std::move(p)) {}
    // Answers for hA, the one hero the player owns, and gives null for another id. The same
    // pointer is handed out each time, so a test can compare it with the portrait on the result.
    gpu::ImagePtr readHeroPortrait(const std::string& heroId) const override {
        return heroId == "hA" ? portrait_ : nullptr;
    }

private:
    gpu::ImagePtr portrait_;
};

TEST_F(StorylineRoadTest, ChapterOneStageOneIsFoughtSettledAndLeadsToTheNextStage) {
    // Hero levels of 50 exp, read by the client and the in-process server alike.
    HeroContainer::instance()->options->levelExps = {{1, 50}, {2, 50}};
    putAtlas("test/portraits", "busts.png", {{"bust", 4, 4}});
    TextureMapPtr busts;
    loadFolder("test/portraits", &busts);
    ASSERT_TRUE(busts && busts->count("bust"));
    auto portrait = gpu::Image::create(TextureManager::instance().getTexture(busts->at("bust"), "bust"));
    struct Portraits : FightFeatureLink {
        gpu::ImagePtr portrait;
        std::shared_ptr<IStageView> makeStageView() override { return std::make_shared<PortraitView>(portrait); }
    };
    // The battle gets its view from this link, so it has to be installed before the fight starts.
    auto views = std::make_shared<Portraits>();
    views->portrait = portrait;
    ScopedInstall<FightFeatureLink> installed(views);
    openChapter1();
    EXPECT_TRUE(list->chapters[0]->isOpen);
    EXPECT_FALSE(list->chapters[1]->isOpen);
    EXPECT_EQ(list->chapters[1]->openLv, 5);
    EXPECT_EQ(list->chapterId, "cha01");
    EXPECT_EQ(stageRecord("s1")->openState, InstanceUiData::INSTANCE_STATE_OPEN);
    // The second stage stays closed until the first is passed; the end of the test checks that it
    // has opened.
    EXPECT_EQ(stageRecord("s2")->openState, InstanceUiData::INSTANCE_STATE_NOT_OPEN);
    // Taken before the fight, so that the charge of 6 can be checked as a difference, whatever a
    // new player starts with.
    const int32_t energy = user->energy();

    fight("s1");
    auto fm = FightModule::instance();
    // On a timeout the counts show how far the exchange came: 1009001 starts the fight, 1008002 is
    // the battle's check and 1009005 is the finish. A zero marks the step that was never reached.
    ASSERT_TRUE(pump([&] { return resultShown(); }))
        << "no result screen; requests 1009001: " << requests(1009001) << ", 1008002: " << requests(1008002)
        << ", 1009005: " << requests(1009005) << " guid " << fm->currGuid() << " stage " << (fm->battleStg != nullptr)
        << " fighting " << fm->isFighting();
    EXPECT_EQ(requests(1012001), 1u) << "the formation is saved first";
    EXPECT_EQ(requests(1009001), 1u);
    EXPECT_EQ(requests(1008002), 1u) << "the battle's own check";
    EXPECT_EQ(requests(1009005), 1u);
    EXPECT_TRUE(result->resultContent()->isWin());
    auto shown = StorylineModule::instance()->shownResult();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isWin);
    EXPECT_EQ(shown->star, 3);
    EXPECT_EQ(shown->addMoney, 100);
    EXPECT_EQ(shown->addExp, 20);
    ASSERT_TRUE(shown->slotHeros());
    ASSERT_EQ(shown->slotHeros()->size(), 1u);
    EXPECT_EQ(shown->slotHeros()->at(0)->addExp, 30);
    EXPECT_EQ(shown->slotHeros()->at(0)->res, portrait) << "the hero's portrait from the battle";
    ASSERT_TRUE(shown->getBonusList);
    EXPECT_EQ(shown->getBonusList->size(), 1u) << "the item";
    // The answer has to clear the kept finish, otherwise a later reconnect would send it again.
    EXPECT_FALSE(StorylineModule::instance()->pendingFinish());
    // The client agrees with the server on what the fight charged and granted.
    EXPECT_EQ(user->energy(), energy - 6);
    EXPECT_EQ(stored->energy, energy - 6);
    EXPECT_EQ(user->money(), stored->money);
    // The hero gains 30 of the 50 exp set for level 1, so no level is gained and the full 30
    // remains as exp.
    EXPECT_EQ(user->readHero("hA")->exp, 30);
    EXPECT_EQ(stored->allHeroes[0]->exp, 30) << "the server raised the formation's hero as the client did";
    EXPECT_TRUE(user->passStorylineInstance("cha01", "s1"));
    EXPECT_EQ(user->readInstanceStar("cha01", "s1"), 3);

    // Next moves the module's current stage from s1 to s2, which the pass recorded above has
    // opened.
    raise(std::make_shared<DisplayEvent>(PanelFightResult::EVENT_PANEL_FIGHT_RESULT_NEXT_CLICK));
    EXPECT_EQ(StorylineModule::instance()->currInstId(), std::optional<std::string>("s2"));
    EXPECT_EQ(stageRecord("s2")->openState, InstanceUiData::INSTANCE_STATE_OPEN);
}

TEST_F(StorylineRoadTest, ASweepOfABeatenStageShowsTheSweepScreenWithOneRowPerFight) {
    auto beaten = std::make_shared<DUserStorylineInfo>();
    beaten->chapterId = "cha01";
    beaten->instId = "s1";
    beaten->bPass = true;
    beaten->star = 3;
    stored->storylineList = std::vector<std::shared_ptr<DUserStorylineInfo>>{beaten};
    stored->materials["601"]["i014"] = 3;  // the stage's sweep items
    // The pass and the items were written to the server's record only. The client has to load them
    // before the chapter is opened, because the stage records are shown from its own user.
    user->initByMsg(*stored);
    openChapter1();
    raise(std::make_shared<InstanceEvent>(IPanelBattleList::EVENT_START_QUICK_BATTLE_CLICK, stageRecord("s1")));
    // The screen is null until the UI creates it, and it has no rows until the reply has been
    // handled, so the wait asks for both.
    ASSERT_TRUE(pump([&] { return sweep && sweep->sweepContent()->rows(); })) << serverLines();
    EXPECT_EQ(UIMain::instance()->newPanelID(), std::optional<std::string>(IPanelSweep::ID));
    const auto& rows = *sweep->sweepContent()->rows();
    ASSERT_EQ(rows.size(), 1u);
    auto first = std::dynamic_pointer_cast<SweepUiData>(rows[0]);
    ASSERT_TRUE(first);
    // Fights are numbered from 1, and the row's id joins chapter, stage and that number with bars.
    EXPECT_EQ(first->index, 1);
    EXPECT_EQ(first->id, "cha01|s1|1");
    // The back step returns to the stage list with the stage's details again.
    list->shownInfo = nullptr;
    // shownInfo was emptied just before, so details found afterwards can only come from this step.
    sweep->sweepContent()->onBack();
    EXPECT_TRUE(list->shownInfo);
}

// The rows are made by a static function from the reply alone, so no zone, link or fixture is
// needed.
TEST(StorylineSweepRows, AReplyWithoutPerFightRecordsStillShowsOneRowNumberedZero) {
    SStorylineMopup reply;
    reply.chapterId = "cha01";
    reply.instId = "s1";
    for (bool emptyList : {false, true}) {
        // The reply is reused: the first pass has no reward list at all, the second an empty one.
        // Both must give the same single row, whose 0 sets it apart from real fights counted from
        // 1.
        if (emptyList) reply.rewardList.emplace();
        const auto rows = StorylineModule::sweepRecords(reply);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]->index, 0);
        EXPECT_EQ(rows[0]->playerExp, 0);
        EXPECT_TRUE(rows[0]->bonusAry.empty()) << "no drop list: the row says it dropped nothing";
    }
}

TEST_F(StorylineRoadTest, AFinishUnansweredAtTheDropIsSentAgainUnlessTheLinkFlushedIt) {
    openChapter1();
    fight("s1");
    auto module = StorylineModule::instance();
    // Stops as soon as the finish is kept, before waiting for the result, so that the reconnect
    // finds it still unanswered.
    ASSERT_TRUE(pump([&] { return module->pendingFinish() != nullptr; }));
    auto kept = module->pendingFinish();
    // As after a re-login: the link flushed the finish from its queue, so it is not sent again...
    std::map<int32_t, bool> flushed{{CStorylineFightFinish::MSG_NUM, true}};
    module->checkReconnected(flushed);
    // ...and with nothing flushed it goes out once more; the server answers it as settled before.
    module->checkReconnected(std::nullopt);
    ASSERT_TRUE(pump([&] { return resultShown(); }));
    // The original and one resend make 2. Had the call with the flushed number sent it as well,
    // the count would be 3.
    EXPECT_EQ(requests(1009005), 2u);
    EXPECT_FALSE(module->pendingFinish());
    EXPECT_EQ(user->readInstanceStar("cha01", "s1"), 3);
    EXPECT_EQ(user->energy(), stored->energy) << "charged once on both sides";
}

// The guide starts the fight without the chapter list, so neither openChapter1 nor fight is used,
// and the formation is confirmed by hand. The guide module keeps its own pending finish, apart
// from the story module's.
TEST_F(StorylineRoadTest, AGuidedFightIsSettledUnderItsOwnNumbersAndItsFinishIsKeptForTheResend) {
    auto guide = InstanceGuideModule::instance();
    auto s1 = StorylineContainer::instance()->readInstanceData("cha01", "s1");
    auto entry = InstanceGuideModule::entryOf("cha01", 1, "i001", *s1, *user);
    guide->quickBattle(entry, QuickBattleEvent::TYPE_FIGHT, InstanceGuideModule::GUIDE_HERO_STRENGTHEN);
    auto confirm = std::make_shared<TacticalEvent>();
    confirm->tacticalSlots = TacticalHeroIds{std::string("hA")};
    TacticalModule::instance()->callback(confirm);
    auto fm = FightModule::instance();
    ASSERT_TRUE(pump([&] { return !fm->currGuid().empty(); })) << serverLines();
    fm->onUILoadingShowed();
    ASSERT_TRUE(pump([&] { return guide->pendingFinish() != nullptr; })) << serverLines();
    guide->checkReconnected(std::map<int32_t, bool>{{CGuideFightFinishRequest::MSG_NUM, true}});
    guide->checkReconnected(std::nullopt);
    // Waits for the result and also for the guide to let go of its finish, so the counts below are
    // taken after an answer has been handled.
    ASSERT_TRUE(pump([&] { return resultShown() && !guide->pendingFinish(); })) << serverLines();
    EXPECT_EQ(requests(1031001), 1u);
    EXPECT_EQ(requests(1031003), 2u) << "once, and once more after the re-login";
    // Zero finishes under the story line's own number show that the guided fight was settled by
    // 1031003 alone, though the pass is recorded for the same stage s1.
    EXPECT_EQ(requests(1009005), 0u);
    EXPECT_TRUE(user->passStorylineInstance("cha01", "s1"));
    EXPECT_EQ(user->energy(), stored->energy) << "charged once on both sides";
}

TEST_F(StorylineRoadTest, AFailedSettlementIsNoWinWhateverItsFlag) {
    openChapter1();
    auto module = StorylineModule::instance();
    // Makes s1 the current stage, so that the reply has a stage it could wrongly be credited to.
    module->currInstUIIdx("s1");
    const int32_t energy = user->energy();
    auto reply = std::make_shared<SStorylineFightFinish>();
    // Only the code says that the settlement failed; the other fields are those of a full win. The
    // module must look at the code first, or it would record a pass with 3 stars and charge 6
    // energy.
    reply->code = SStorylineFightFinish::ERROR_CODE_ENERGY_NOT_ENOUGH;
    reply->bWin = true;
    reply->bPass = true;
    reply->star = 3;
    reply->energy = 6;
    // The reply goes straight into the module, without a battle or a request to the server.
    module->callback(reply);
    EXPECT_FALSE(user->passStorylineInstance("cha01", "s1"));
    EXPECT_EQ(user->readInstanceStar("cha01", "s1"), 0);
    EXPECT_EQ(user->energy(), energy);
    EXPECT_FALSE(module->shownResult());
}

TEST_F(StorylineRoadTest, TheFeaturesAboveHearTheBackgroundTheEnergyOfferThePassAndTheVerdict) {
    auto features = std::make_shared<HeardFeatures>();
    ScopedInstall<StorylineFeatureLink> installed(features);
    openChapter1();
    // Too little energy: the purchase offer instead of a request.
    user->setEnergy(0);
    raise(std::make_shared<InstanceEvent>(IPanelBattleList::EVENT_START_FIGHT_CLICK, stageRecord("s1")));
    // The client refuses on its own count, before anything is sent; the server's record was not
    // touched.
    EXPECT_EQ(requests(1009001), 0u);
    user->setEnergy(60);
    fight("s1");
    ASSERT_TRUE(pump([&] { return resultShown(); })) << serverLines();
    // The offer comes from the refused start and the rest from the fight that follows. The text
    // without "server" shows that the local checks were asked for, and "passed" without "elite"
    // that cha01 is a normal chapter.
    EXPECT_EQ(features->heard, (std::vector<std::string>{"background", "energy offer", "passed", "background",
                                                         "verdict s1 won"}));
}

// Ten minutes of play with too little energy for a stage: the client's own tick and the server's clock each
// count the two points of the fixture's 300 s interval, so the stage the client now allows the server starts
// too, and both charge it alike.
TEST_F(StorylineRoadTest, AfterTenMinutesOfPlayTheStageTheClientAllowsIsStartedByTheServer) {
    auto features = std::make_shared<HeardFeatures>();
    ScopedInstall<StorylineFeatureLink> installed(features);
    openChapter1();
    // Both sides are set by hand because each keeps its own count. At 4 the stage is two points
    // out of reach.
    stored->energy = 4;  // s1 costs 6
    user->setEnergy(4);
    // The creation's countdown, started by the client after the server's (as a login answer starts it).
    EnergyRegeneration::instance().start();
    // 600 steps of 1000 ms make 600 s, which is two intervals of 300 s and so two points. Each
    // step moves the clock, lets the client tick on a frame, then polls server and link without
    // waiting, so both sides live through the same seconds.
    for (int s = 0; s < 600; ++s) {
        clock->advance(1000);
        frames.raise();
        server->poll(0);
        link->poll(0);
    }
    // 4 + 2 = 6 is exactly the cost of s1. With a point less on either side the start would be
    // refused.
    EXPECT_EQ(user->energy(), 6);
    fight("s1");
    ASSERT_TRUE(pump([&] { return resultShown(); })) << serverLines();
    EXPECT_EQ(features->heard, (std::vector<std::string>{"background", "passed", "background", "verdict s1 won"}))
        << "no purchase offer from a refused start";
    // The fight uses up all 6 points, so a difference of a single point between the two counts
    // would show here.
    EXPECT_EQ(user->energy(), 0);
    EXPECT_EQ(stored->energy, user->energy());
}

}  // namespace
