/*
 * Drives the tutorial's controller and checks what it shows, what it saves and what it asks of the
 * screens beside it. The fixture fills a table with numbered bubbles, installs a fake link to
 * those screens and registers panels that record what they are given. A test marks steps as done,
 * calls an entry point such as checkOpenFuntion, and plays the player by running the callback the
 * highlight panel holds. Shows that wait need frames stepped first. Switch, table, user and
 * message sender are shared state, so the fixture sets them up before each test and clears the
 * switch, table and sender afterwards.
 */
#include "features/tutorial/GuideModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/base/UiConstant.h"
#include "app/ui/IGuideFunctionPanel.h"
#include "app/ui/IGuidePanel.h"
#include "app/ui/IQuickGuidePanel.h"
#include "app/ui/UIMain.h"
#include "core/base/Properties.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/tutorial/GuideChildModule.h"
#include "features/tutorial/GuideContainer.h"
#include "features/tutorial/GuideFeatureLink.h"
#include "features/tutorial/GuideMessages.h"
#include "features/tutorial/ui/PanelGuide.h"
#include "model/tables/ProjectSettingContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "support/ModuleFixture.h"
#include "support/ScopedInstall.h"

namespace vt::test {

namespace {

// What the tutorial did to the screens beside it.
struct FakeGuideLink : GuideFeatureLink {
    bool home = true;
    // Last value set for each home key. Reading a key with [] adds it as false, so a test that
    // must know whether the gate set a key at all asks count() first, as for 203.
    std::map<int32_t, bool> visible, tips, featureTip;
    std::vector<int32_t> clicks;
    // One log for nearly all the screens, in call order. Many tests compare it whole, so a fake
    // method that starts logging changes what those tests must expect. Taps on home controls go to
    // clicks instead.
    std::vector<std::string> calls;
    std::map<int32_t, bool> cards;  // hero-list position -> in a slot
    std::map<std::string, int32_t> tacticalHeroes;
    bool canFight = true;
    // The two callbacks handed over with enterGuideFight. A test runs them itself to play the
    // battle's end.
    std::function<void()> finished;
    std::function<void(bool)> end;

    bool hasHome() override { return home; }
    void setBtnVisible(int32_t key, bool v) override { visible[key] = v; }
    void setTipsVisible(int32_t key, bool v) override { tips[key] = v; }
    // A key without an entry reads as having something to point out, so a dot that stays off in a
    // test was held back by the tutorial's own gate.
    bool featureTips(int32_t key) override { return featureTip.count(key) ? featureTip[key] : true; }
    std::set<int32_t> missing;  // home keys without a control
    bool guideClickBtn(int32_t key) override {
        // A refused tap is not recorded, so clicks holds the taps that reached a control. The
        // false return is what tells a lesson that the screen did not open.
        if (missing.count(key)) return false;
        clicks.push_back(key);
        return true;
    }
    void guideClickHeroCard() override { calls.push_back("heroCard"); }
    void showHome() override { calls.push_back("showHome"); }
    // The town's battle button and draw building, centred where the design points put their circles.
    std::optional<std::pair<double, double>> homeCentre(int32_t key) override {
        // Without a drawn town there is no centre to give, and the tests then expect the design
        // points. With one, the centre lies 80 to the right of and below that point: 563, 510
        // becomes 643, 590.
        if (!townDrawn) return std::nullopt;
        if (key == 200) return std::make_pair(563.0 + 80, 510.0 + 80);
        if (key == 207) return std::make_pair(930.0 + 80, 445.0 + 80);
        return std::nullopt;
    }
    bool townDrawn = false;
    bool enterGuideFight(std::function<void()> f, std::function<void(bool)> e) override {
        // Refuses before the callbacks are stored, so after a refusal finished and end are still
        // whatever they were.
        if (!canFight) return false;
        finished = std::move(f);
        end = std::move(e);
        calls.push_back("enterGuideFight");
        return true;
    }
    void playWinLoseAni(bool win, int32_t stars) override {
        calls.push_back("playWinLoseAni " + std::to_string(win) + " " + std::to_string(stars));
    }
    void openChapter(const std::string& id, int32_t index) override {
        calls.push_back("openChapter " + id + " " + std::to_string(index));
    }
    void setGuideShowInstanceInfo(int32_t p) override { calls.push_back("instanceInfo " + std::to_string(p)); }
    void battleListStarFight() override { calls.push_back("battleListStarFight"); }
    void resultNextInstance() override { calls.push_back("resultNext"); }
    void setTacticalSlotEnabled(int32_t slot, bool open) override {
        calls.push_back("slot " + std::to_string(slot) + (open ? " open" : " locked"));
    }
    std::optional<bool> tacticalCardInSlot(int32_t i) override {
        // Three answers: nothing when no card stands at that position, false for a card still
        // free, true for one already in a slot. The search for a free hero depends on telling the
        // first two apart.
        auto it = cards.find(i);
        if (it == cards.end()) return std::nullopt;
        return it->second;
    }
    int32_t tacticalHeroIndex(const std::string& id) override { return tacticalHeroes.count(id) ? tacticalHeroes[id] : -1; }
    void setGuideTacticalSlot(int32_t i) override { calls.push_back("tacticalSlot " + std::to_string(i)); }
    void tacticalStarFight() override { calls.push_back("tacticalStarFight"); }
    // Position of HC001 in the hero list. The default -1 means the hero is not there, which makes
    // the hero steps give up.
    int32_t heroAt = -1;
    bool strengthenEnabled = true;
    void heroShowPanel(std::function<void()> loaded) override {
        calls.push_back("heroShowPanel");
        // Runs inside the call, as if the screen loaded at once, so what the lesson does after
        // loading is logged right behind heroShowPanel and no frame has to be stepped. The
        // function must not be empty, or the call throws.
        loaded();
    }
    int32_t heroIndex(const std::string& id) override { return id == "HC001" ? heroAt : -1; }
    void heroSetTabEnabled(int32_t tab, bool v) override { calls.push_back("heroTab " + std::to_string(tab) + (v ? " on" : " off")); }
    void heroSelect(const std::string& id) override { calls.push_back("heroSelect " + id); }
    void heroInfoTab(int32_t tab) override { calls.push_back("heroInfoTab " + std::to_string(tab)); }
    void heroLvup() override { calls.push_back("heroLvup"); }
    bool heroStrengthenEnabled() override { return strengthenEnabled; }
    void heroEvolve() override { calls.push_back("heroEvolve"); }
    bool armorEnabled = true;
    void equipClickHero(int32_t i) override { calls.push_back("equipHero " + std::to_string(i)); }
    bool equipArmorStrengthenEnabled() override { return armorEnabled; }
    void equipArmorStrengthen() override { calls.push_back("armorStrengthen"); }
    void equipArmorLeftTab(int32_t i) override { calls.push_back("armorTab " + std::to_string(i)); }
    void equipClickTrinket(int32_t i) override { calls.push_back("trinket " + std::to_string(i)); }
    void equipWearTrinket() override { calls.push_back("wear"); }
    std::function<void()> resultHidden;
    void lotteryShowPanel() override { calls.push_back("lotteryShowPanel"); }
    // Kept rather than run: the test decides when the draw's result closes, and can look at the
    // state in between.
    void lotteryResultHidden(std::function<void()> fn) override { resultHidden = std::move(fn); }
    void lotteryBuyOne(bool cash) override { calls.push_back(cash ? "buyCash" : "buyMoney"); }
    void bonusShowType(int32_t tab) override { calls.push_back("bonusTab " + std::to_string(tab)); }
    void bonusReceive(int32_t row) override { calls.push_back("bonusReceive " + std::to_string(row)); }
    // Today's cell of the calendar once it has drawn its days.
    std::optional<SignCell> todayCell;
    std::optional<SignCell> signTodayCell() override { return todayCell; }
    void signReceive(int32_t day) override { calls.push_back("signReceive " + std::to_string(day)); }
    void signReceiveBtn() override { calls.push_back("signReceiveBtn"); }
    bool polishEnabled = true;
    std::function<void()> polishSuccess;
    void equipClickPolish() override { calls.push_back("polish"); }
    bool equipPolishEnabled() override { return polishEnabled; }
    // Kept until the test reports a successful polish. Whether it is set at all also shows if the
    // lesson got as far as confirming.
    void equipPolishSuccess(std::function<void()> fn) override { polishSuccess = std::move(fn); }
    void equipConfirmPolish() override { calls.push_back("confirmPolish"); }
    void equipClickBack() override { calls.push_back("equipBack"); }
    std::function<void()> chapterScreenShown;
    void showChapterScreen(std::function<void()> shown) override {
        calls.push_back("chapterScreen");
        // Kept so that a test can check that nothing else happens between asking for the chapter
        // screen and its being shown.
        chapterScreenShown = std::move(shown);
    }
    void battleListShowChapter(bool show) override { calls.push_back(show ? "chapters drawn" : "chapters hidden"); }
    void bonusClickTab(int32_t tab) override { calls.push_back("bonusClickTab " + std::to_string(tab)); }
    void heroSelectIndex(int32_t i) override { calls.push_back("heroSelectIndex " + std::to_string(i)); }
    void heroOnShowPanel() override { calls.push_back("heroOnShowPanel"); }
    void heroShowList(bool v) override { calls.push_back(v ? "heroList" : "no heroList"); }
    void equipShowList(bool v) override { calls.push_back(v ? "equipList" : "no equipList"); }
    void showSpinner(std::function<void()> shown) override {
        calls.push_back("spinner");
        // The callback may be empty here, so it is tested before the call. When given, it runs at
        // once, and its log entries follow "spinner" directly.
        if (shown) shown();
    }
    void hideSpinner() override { calls.push_back("spinner hidden"); }
    void setRootTouchable(bool v) override { calls.push_back(v ? "touchable" : "untouchable"); }
    void roziviCommonTrain() override { calls.push_back("train"); }
    void roziviPetTab() override { calls.push_back("petTab"); }
    void roziviActivate(int32_t i) override { calls.push_back("activate " + std::to_string(i)); }
    void roziviGemsClick(int32_t i) override { calls.push_back("gems " + std::to_string(i)); }
    void forestShowPanel(std::function<void()> loaded) override {
        calls.push_back("forestShowPanel");
        loaded();
    }
    void forestOnLoading() override { calls.push_back("forestOnLoading"); }
    bool forestClickEntrance(int32_t page, const std::string& id) override {
        calls.push_back("entrance " + std::to_string(page) + " " + id);
        return true;
    }
    void showMysteryShop() override { calls.push_back("mysteryShop"); }
    void astrolabeFavourTab() override { calls.push_back("favourTab"); }
    void artifactSelectHero(int32_t i) override { calls.push_back("artifactHero " + std::to_string(i)); }
    void trialClickChapter(int32_t i) override { calls.push_back("trialChapter " + std::to_string(i)); }
    void tacticalClickTab(int32_t t) override { calls.push_back("tacticalTab " + std::to_string(t)); }
    void setGuideRoziviPetTacticalSlot(int32_t i) override { calls.push_back("petSlot " + std::to_string(i)); }
    // Every control the lessons name stands on the stage.
    std::optional<gpu::Rectangle> controlBox(GuideControl, int32_t) override { return gpu::Rectangle{10, 10, 100, 50}; }
    // Answers still to come: each look while some are due uses one up.
    int32_t answersDue = 0;
    // The comparison comes first, so the count stops at zero: with answersDue at 2 three looks
    // give true, true, false, and a fourth still gives false.
    bool awaitingAnswer() override { return answersDue > 0 && answersDue--; }
    bool signDue = true, gemInsertable = true;
    bool signReceiveEnabled() override { return signDue; }
    bool roziviGemInsertable() override { return gemInsertable; }
    void roziviGemTipButton() override { calls.push_back("gemTip"); }
    bool forestSearchGuideCell() override {
        calls.push_back("searchCell");
        return true;
    }
};

// The quick-hint box as the lessons use it: it keeps the hint's id and the jump callback, and
// counts taps that reach it through guideTap.
class RecordingQuickPanel : public GpuDisplayBase, public IQuickGuidePanel {
public:
    void setQuickData(const std::string& id, const amf::Value&) override { guideId = id; }
    void setCbClickJump(const Fn<void(const amf::Value&)>& fn) override { jump = fn; }
    bool guideTap() override {
        ++taps;
        // A tap on the box acts as a choice of entry 0, and does nothing more than count when no
        // jump has been registered.
        if (jump) jump(amf::Value(0));
        return true;
    }
    std::string guideId;
    Fn<void(const amf::Value&)> jump;
    int32_t taps = 0;
};

// The highlight overlay as the tutorial's primitives leave it.
class RecordingGuidePanel : public GpuDisplayBase, public IGuidePanel {
public:
    void setGuideInfo(const GuideUiDataPtr& d, double x, double y, double w, double h, bool) override {
        // Circle targets arrive with width and height 0, so the tests compare four numbers for
        // circles and rectangles alike.
        info = {x, y, w, h};
        data = d;
    }
    void registerClickMouseAreaCallback(const Fn<void()>& fn) override { relay = fn; }
    void showBlackBg(bool circle, double x, double y, int32_t type, double w, double h, bool) override {
        mask = {x, y, w, h};
        maskCircle = circle;
        maskType = type;
    }
    void showGuideHandMove(double, double, const GuideUiDataPtr&) override {}
    void hideGuideHandMove() override {}
    void setAutoObj(const gpu::DisplayObjectPtr&) override {}
    void setShowHand(bool v) override { hand = v; }
    // Empties the rectangle but keeps data, so bubble() still gives the last text after a hide. A
    // test for "nothing on screen" therefore has to look at info, not at the bubble.
    void hide() override { info.clear(); }
    // The player's tap on the target.
    void tap() {
        // Runs a copy, because the lesson's next step may register a new callback on this same
        // panel during the call, which would replace the function while it is still running.
        auto fn = relay;
        if (fn) fn();
    }
    std::vector<double> info, mask;
    bool maskCircle = false, hand = false;
    int32_t maskType = -1;
    GuideUiDataPtr data;
    Fn<void()> relay;
};

class RecordingFunctionPanel : public GpuDisplayBase, public IGuideFunctionPanel {
public:
    void setOpenInfo(const std::string& t, int32_t ty, bool bg, const amf::Value& p) override {
        text = t;
        type = ty;
        background = bg;
        // Holds the object the controller passed in, not just its numbers: a test writes x and y
        // into it before ending the show, and the highlight then lands there.
        param = p;
    }
    void registerHideFinishedCallback(const Fn<void()>& fn) override { finished = fn; }
    std::string text;
    // Zero stands for no show. The panel outlives a single show, so loops over several cases set
    // it back themselves.
    int32_t type = 0;
    bool background = false;
    amf::Value param;
    Fn<void()> finished;
};

// The bubble list of a step: bubble n carries the text "<step>/<n>".
void addBubbles(GuideContainer& t, const std::string& step, int32_t count) {
    // Creates the step's list when there is none and otherwise appends to it. Texts count from 1
    // to match the bubble numbers of the table's lookup, so "step_n03/2" is the second bubble of
    // step_n03.
    auto& list = t.mapGuideData[step];
    for (int32_t i = 1; i <= count; ++i) {
        auto d = std::make_shared<GuideData>();
        d->guideTxt = step + "/" + std::to_string(i);
        list.push_back(d);
    }
}

}  // namespace

// Gives each test a full table, a level 5 user with nothing done, a recorder in place of the
// network and the three recording panels. Tests change progress through the helpers below and read
// the results from sent, link and the panels.
class GuideModuleTest : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        Properties::resetForTests();
        GuideModule::resetSwitchForTests();
        GuideContainer::resetForTests();
        table = std::make_shared<GuideContainer>();
        // Eight bubbles for each known step, enough for the highest number the tests expect, so a
        // missing bubble is not the reason when nothing is shown.
        for (const auto& id : UiConstant::guideStepIds()) addBubbles(*table, id, 8);
        // Types that get a function-open record. A type without one shows nothing, which a later
        // test brings about by erasing 102.
        for (int32_t type : {3, 4, 5, 6, 7, 102, 107, 201, 202, 204, 205, 206, 207, 208, 210, 211}) {
            auto f = std::make_shared<GuideFunctionData>();
            f->description = "open " + std::to_string(type);
            table->mapOpenData[type] = f;
        }
        table->setInstance(table);
        user = std::make_shared<User>();
        user->name = "Ana";
        user->level = 5;
        UserManager::instance().user = user;
        // Catches outgoing messages and keeps just the step requests. A request whose flag is
        // false gets a suffix, so it can't pass for a normal save in the comparisons.
        GuideModule::sender() = [this](const NetMessagePtr& m) {
            if (auto s = std::dynamic_pointer_cast<CGuideStepRequest>(m)) sent.push_back(s->guideId + (s->bl ? "" : " (not reached)"));
        };
        auto& root = *UIMain::instance();
        // The factories return the fixture's own panels, the same object at each show. What a
        // panel recorded stays until the next show overwrites it or the test clears it.
        root.registerPanelClass(UiConstant::PANEL_GUIDE, [this] { return guidePanel; });
        root.registerPanelClass(UiConstant::PANEL_GUIDE_FUNCTION, [this] { return functionPanel; });
        root.registerPanelClass(UiConstant::PANEL_QUICK_GUIDE, [this] { return quickPanel; });
    }
    void TearDown() override {
        // The recorder captures this, so it has to be replaced before the fixture goes away; a
        // later message would otherwise write into a destroyed object.
        GuideModule::sender() = [](const NetMessagePtr&) {};
        GuideContainer::resetForTests();
        GuideModule::resetSwitchForTests();
        Properties::resetForTests();
        ModuleFixture::TearDown();
    }

    // Writes straight into the user's progress without going through the controller, so nothing is
    // added to sent.
    void doneSteps(const std::vector<std::string>& steps) {
        for (const auto& s : steps) user->guideStep[s] = amf::Value(true);
    }
    // Every step of the chain up to and including `last`, in the chain's order.
    void doneThrough(const std::string& last) {
        // step_n11 stands between step_n03 and step_n04, so doneThrough("step_n04") marks it too,
        // while doneThrough("step_n03") leaves it due. The side steps step_n13_01 and step_n20_01
        // and the level steps step_n25 and step_n30 are not in the list; a test that needs them
        // done adds them with doneSteps.
        static const std::vector<std::string> chain = {"step_n00", "step_n01", "step_n02", "step_n03", "step_n11",
                                                       "step_n04", "step_n05", "step_n06", "step_n07", "step_n08",
                                                       "step_n09", "step_n10", "step_n13", "step_n14", "step_n15",
                                                       "step_n15_01", "step_n16", "step_n17", "step_n18", "step_n19",
                                                       "step_n20", "step_n21", "step_n22", "step_n23", "step_n24",
                                                       "step_n26", "step_n27", "step_n28", "step_n29"};
        for (const auto& s : chain) {
            user->guideStep[s] = amf::Value(true);
            // Stops after marking the named step. An id that is not in the list would mark the
            // whole chain as done.
            if (s == last) return;
        }
    }
    void pass(const std::string& stage) {
        auto d = std::make_shared<UserStorylineData>();
        // Takes the chapter from the stage's own id: "ins02_06" has "02" at position 3, which
        // gives "cha02". Stage ids must keep that shape.
        d->chapterId = "cha" + stage.substr(3, 2);
        d->instId = stage;
        d->bPass = true;
        user->addStorylineData(d);
    }
    // Replaces both the fixture's pointer and the manager's. Setting one alone would leave the
    // helpers writing progress that the controller doesn't read.
    void freshUser() {
        user = std::make_shared<User>();
        user->name = "Ana";
        user->level = 5;
        UserManager::instance().user = user;
    }
    static std::shared_ptr<GuideModule> readModule() { return GuideModule::instance(); }
    // Text of the last bubble handed to the panel, even if it has been hidden since; "(none)"
    // comes back when no data was given or the test cleared it.
    std::string bubble() const { return guidePanel->data ? guidePanel->data->guideTxt : "(none)"; }

    std::shared_ptr<GuideContainer> table;
    std::shared_ptr<User> user;
    std::vector<std::string> sent;
    std::shared_ptr<FakeGuideLink> link = std::make_shared<FakeGuideLink>();
    // Has to stay below link: members are initialised in the order they are declared, and this one
    // takes the finished link. Being destroyed first, it also ends the installation while the fake
    // still exists.
    ScopedInstall<GuideFeatureLink> installLink{link};
    std::shared_ptr<RecordingGuidePanel> guidePanel = std::make_shared<RecordingGuidePanel>();
    std::shared_ptr<RecordingFunctionPanel> functionPanel = std::make_shared<RecordingFunctionPanel>();
    std::shared_ptr<RecordingQuickPanel> quickPanel = std::make_shared<RecordingQuickPanel>();
};

// --- switch

TEST_F(GuideModuleTest, SwitchTextDecidesBeforeTheProjectSwitch) {
    // An absent stored text means that the property was never written, which is a different case
    // from an empty one, though both leave the decision to the project's switch.
    struct Case {
        std::optional<std::string> stored;
        bool project;
        bool disabled;
    };
    const std::vector<Case> cases = {
        {std::nullopt, false, false}, {std::nullopt, true, true}, {std::string(""), true, true},
        {std::string("on"), true, false}, {std::string("off"), false, true},
        {std::string("onsave"), true, false}, {std::string("offsave"), false, true},
        // Compared exactly: "Off" holds neither word; "on" is looked for first.
        {std::string("Off"), false, false}, {std::string("Off"), true, true}, {std::string("onoff"), true, false},
        {std::string("auto"), true, true},
    };
    for (const auto& c : cases) {
        // Stored text and switch state are both cleared for each case, so no answer can come from
        // the case before.
        Properties::resetForTests();
        GuideModule::resetSwitchForTests();
        ProjectSettingContainer::instance()->guideDisable = c.project;
        if (c.stored) Properties::instance().setProperty(GuideModule::STATE_KEY, amf::Value(*c.stored), false);
        EXPECT_EQ(GuideModule::guideDisable(), c.disabled) << c.stored.value_or("(absent)") << " project " << c.project;
        // The switch also picks the class: instance() gives a GuideChildModule exactly when the
        // tutorial is off. Callers use the same interface either way and need not ask about the
        // switch.
        EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<GuideChildModule>(GuideModule::instance())), c.disabled);
    }
    ProjectSettingContainer::instance()->guideDisable = false;
}

TEST_F(GuideModuleTest, OnlyASavingSwitchTextIsStored) {
    ProjectSettingContainer::instance()->guideDisable = false;
    GuideModule::changeGuideEnable("offsave");
    EXPECT_TRUE(GuideModule::guideDisable());
    // The text is stored as given, with its "save" ending. The case table above shows that
    // "offsave" read back still means off.
    EXPECT_EQ(Properties::instance().getProperty(GuideModule::STATE_KEY).toString(), "offsave");
    // A switch for this run only also clears what was stored.
    GuideModule::changeGuideEnable("on");
    EXPECT_FALSE(GuideModule::guideDisable());
    EXPECT_FALSE(Properties::instance().containsProperty(GuideModule::STATE_KEY));
    GuideModule::changeGuideEnable("auto");
    // Set after the change to "auto" and still obeyed, so "auto" does not freeze an answer but
    // lets the project's switch be read later.
    ProjectSettingContainer::instance()->guideDisable = true;
    EXPECT_TRUE(GuideModule::guideDisable());
    ProjectSettingContainer::instance()->guideDisable = false;
}

// Puts a hint on screen with its shield up, switches the tutorial off and checks each thing that
// would keep the player from the screen: the shield, the overlay, the guide mode flag, the closed
// home controls and the root's touch.
TEST_F(GuideModuleTest, SwitchingOffTakesTheShownHintAndItsShieldAwayAtOnce) {
    ProjectSettingContainer::instance()->guideDisable = false;
    doneThrough("step_n00");
    auto guide = readModule();
    guide->checkOpenFuntion();
    // The first step's highlight waits 10 frames, so 12 bring it up.
    step(12);
    auto& root = *UIMain::instance();
    // The shield's picture is the common atlas's, which this fixture lacks: stand in for it.
    root.guideShield()->addChild(gpu::Sprite::create());
    ASSERT_TRUE(guide->guideModeFlag());
    ASSERT_GT(root.guideLayer()->numChildren(), 0);
    // Emptied so that the checks below see just what switching off did, not what the check at home
    // had set earlier.
    link->visible.clear();
    link->calls.clear();
    GuideModule::changeGuideEnable("offsave");
    EXPECT_FALSE(root.guideMode()) << "the shield would keep every tap off the screen";
    EXPECT_EQ(root.guideLayer()->numChildren(), 0);
    EXPECT_FALSE(root.guideShow());
    EXPECT_FALSE(guide->guideModeFlag());
    EXPECT_TRUE(link->visible[201] && link->visible[102]) << "home's closed controls open without a refresh";
    EXPECT_NE(std::find(link->calls.begin(), link->calls.end(), "touchable"), link->calls.end());
    // Well past the 10-frame wait, so a show still queued at the switch would have appeared by
    // now.
    step(30);
    EXPECT_EQ(root.guideLayer()->numChildren(), 0) << "no pending show of the tutorial comes back";
}

TEST_F(GuideModuleTest, SwitchingOnOrOffAgainLeavesAShownHint) {
    ProjectSettingContainer::instance()->guideDisable = false;
    doneThrough("step_n00");
    readModule()->checkOpenFuntion();
    step(12);
    auto& root = *UIMain::instance();
    root.guideShield()->addChild(gpu::Sprite::create());
    // The tutorial is on already, so storing the choice must not tear down the hint the player is
    // looking at.
    GuideModule::changeGuideEnable("onsave");
    EXPECT_TRUE(root.guideMode());
    EXPECT_GT(root.guideLayer()->numChildren(), 0);
}

// --- gates

TEST_F(GuideModuleTest, GatesFollowStepsAndStages) {
    auto guide = readModule();
    struct Case {
        const char* what;
        // The gate takes the controller as an argument, so the same lambda can be asked of the
        // running tutorial and of the switched-off one.
        std::function<bool(GuideModule&)> gate;
        std::vector<std::string> steps;
        std::vector<std::string> stages;
        bool open;
    };
    // Each row marks just the named steps or stages, not the ones before them. A gate that opens
    // therefore depends on that one entry: step_n11 opens tab 4 although step_n02 is not done.
    const std::vector<Case> cases = {
        {"money shop closed", [](GuideModule& g) { return g.openMoneyShop(); }, {"step_n21"}, {}, false},
        {"money shop", [](GuideModule& g) { return g.openMoneyShop(); }, {"step_n22"}, {}, true},
        {"level-up tab", [](GuideModule& g) { return g.heroTabOpen(2); }, {"step_n02"}, {}, true},
        {"strengthen tab before step 11", [](GuideModule& g) { return g.heroTabOpen(3); }, {"step_n02"}, {}, false},
        {"star-up tab", [](GuideModule& g) { return g.heroTabOpen(4); }, {"step_n11"}, {}, true},
        {"slot 1 before 3-6", [](GuideModule& g) { return g.tacticalSlot(1).first; }, {}, {"ins02_06"}, false},
        {"slot 3 at 2-6", [](GuideModule& g) { return g.tacticalSlot(3).first; }, {}, {"ins02_06"}, true},
        {"slot 5 at 4-6", [](GuideModule& g) { return g.tacticalSlot(5).first; }, {}, {"ins04_06"}, true},
        {"close button", [](GuideModule& g) { return g.openBattleCloseBtn().value_or(true); }, {}, {"ins04_06"}, true},
        {"bag pet tab", [](GuideModule& g) { return g.getRoziviOpen(); }, {"step_n17"}, {}, false},
        {"bag artifact tab", [](GuideModule& g) { return g.getArtifaceOpen(); }, {"step_n28"}, {}, true},
        {"star-up red dot", [](GuideModule& g) { return g.getHeroStarUpOpen(); }, {}, {"ins02_05"}, true},
        {"world map", [](GuideModule& g) { return g.openForest(); }, {"step_n19"}, {}, false},
        {"pet tab", [](GuideModule& g) { return g.openTacticalPetTab(); }, {"step_n20"}, {}, true},
        {"hero stages", [](GuideModule& g) { return g.openHeroBattleTab(); }, {}, {"ins04_05"}, false},
    };
    for (const auto& c : cases) {
        user->guideStep.clear();
        // A new user for each row, as won stages would otherwise add up and open later gates. The
        // controller made before the loop is kept, so it has to read the current user at each
        // question.
        user = std::make_shared<User>();
        UserManager::instance().user = user;
        doneSteps(c.steps);
        for (const auto& s : c.stages) pass(s);
        EXPECT_EQ(c.gate(*guide), c.open) << c.what;
        // Switched off, every gate is open.
        GuideChildModule off;
        EXPECT_TRUE(c.gate(off)) << c.what << " (tutorial off)";
    }
    // The last row left a user who has won 4-5 alone, so slot 1 is still closed and names the
    // stage that opens it. With the tutorial off the slot is open and the text is empty.
    EXPECT_EQ(guide->tacticalSlot(1).second, "3-6");
    GuideChildModule off;
    EXPECT_EQ(off.tacticalSlot(1).second, "");
}

TEST_F(GuideModuleTest, HomeControlsOpenWithProgress) {
    // Two steps and two stages, chosen so that open and closed controls stand side by side.
    // Trinket key 4 shows the difference between the two maps: its red dot is already allowed
    // after 2-6 while its button still waits for 3-6.
    doneSteps({"step_n14", "step_n08"});
    pass("ins02_06");
    pass("ins02_02");
    readModule()->openHomeBtn();
    EXPECT_TRUE(link->visible[3]) << "armor after step 14";
    EXPECT_TRUE(link->visible[207]) << "lottery after step 8";
    EXPECT_FALSE(link->visible[4]) << "trinket only after 3-6";
    EXPECT_TRUE(link->tips[4]) << "while its red dot shows from 2-6 on";
    EXPECT_FALSE(link->visible[102]);
    EXPECT_FALSE(link->visible[106]);
    // The count comes before the [] on the next line, which would add the key as false and hide a
    // gate that had skipped it.
    ASSERT_TRUE(link->visible.count(203)) << "the gate sets the activity dungeons";
    EXPECT_FALSE(link->visible[203]) << "and they never open";
    EXPECT_TRUE(link->visible[101]);
    EXPECT_TRUE(link->tips[3]);
    EXPECT_FALSE(link->tips[2]) << "the hero dot waits for step 2";
    EXPECT_FALSE(link->tips[6]) << "the artifact never shows one";
}

TEST_F(GuideModuleTest, SwitchedOffEveryHomeControlButTheFightingRankAndTheActivityDungeonsIsOpen) {
    GuideChildModule off;
    link->visible[203] = true;  // whatever the home had, the gate closes it
    off.openHomeBtn();
    // The keys leave out 106 and 203, the two that stay closed even without a tutorial and are
    // checked separately below.
    for (int32_t key : {3, 4, 5, 6, 7, 101, 102, 103, 104, 105, 107, 108, 110, 201, 202, 204, 205, 206, 207, 208, 210, 211})
        EXPECT_TRUE(link->visible[key]) << key;
    EXPECT_FALSE(link->visible[106]);
    ASSERT_TRUE(link->visible.count(203));
    EXPECT_FALSE(link->visible[203]);
    EXPECT_TRUE(link->tips[2]) << "the hero dot follows the hero feature alone";
    EXPECT_FALSE(link->tips[6]);
}

// --- saving

TEST_F(GuideModuleTest, ASavedStepIsDoneAtOnceAndSentWithoutReply) {
    auto guide = readModule();
    // The step counts as done as soon as the call returns. No answer is played in this test, so
    // the local mark can't depend on one.
    guide->sendMsg("step_n05");
    EXPECT_TRUE(GuideModule::done("step_n05"));
    EXPECT_EQ(sent, std::vector<std::string>({"step_n05"}));
    GuideChildModule off;
    off.sendMsg("step_n06");
    EXPECT_FALSE(GuideModule::done("step_n06")) << "the switched-off controller saves nothing";
    EXPECT_EQ(sent.size(), 1u);
}

// --- the first battle

TEST_F(GuideModuleTest, FirstBattleAlwaysEndsAsAWinThatSavesStepZero) {
    auto guide = readModule();
    ASSERT_TRUE(guide->startGuideFight());
    ASSERT_TRUE(link->finished && link->end);
    // Callbacks in the order of a real end: the battle finishes first, then its end is reported.
    // Home is shown after the win animation, as the log's order demands.
    link->finished();
    link->end(true);
    // The bool is logged as a number, so "1 3" reads as a win with three stars.
    EXPECT_EQ(link->calls, std::vector<std::string>({"enterGuideFight", "playWinLoseAni 1 3", "showHome"}));
    EXPECT_EQ(sent, std::vector<std::string>({"step_n00"}));
    // The first run marked step_n00 as done, and that mark is what refuses the second.
    EXPECT_FALSE(guide->startGuideFight()) << "once done it never runs again";
}

TEST_F(GuideModuleTest, FirstBattleIsSkippedWithoutItsStageOrByTheProjectSwitch) {
    auto guide = readModule();
    // A false return tells the caller that no battle is coming and home has to be shown. It
    // happens for three reasons here: the link has no stage, the project's guideFight flag is set,
    // or the tutorial is off. None of them saves step_n00.
    link->canFight = false;
    EXPECT_FALSE(guide->startGuideFight()) << "no stage: home is shown at once";
    link->canFight = true;
    ProjectSettingContainer::instance()->guideFight = true;
    EXPECT_FALSE(guide->startGuideFight());
    ProjectSettingContainer::instance()->guideFight = false;
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(GuideChildModule().startGuideFight());
}

// --- the step chain

TEST_F(GuideModuleTest, ChainStartsTheFirstDueStep) {
    struct Case {
        // A row names the last step done, the stages won and the level, then either a bubble with
        // its point or the type of a function-open show. A row with neither expects silence and
        // guide mode off.
        std::string doneThrough;  // empty: nothing done
        std::vector<std::string> stages;
        int32_t level;
        std::string bubble;       // "" : nothing shown
        std::vector<double> at;   // the highlight's point
        int32_t openType = 0;     // a function-open show instead
    };
    // The step_n10 rows show the order of choice. Step 13 waits for stage 2-6: at level 5 nothing
    // comes, at level 19 the level step 7 fills the gap, and once 2-6 is won step 13 goes first
    // even at level 19. At level 28, with the chain done, show 7 still comes before 210.
    const std::vector<Case> cases = {
        {"", {}, 1, "step_n01/1", {563, 510, 0, 0}},
        {"step_n02", {}, 1, "step_n03/1", {560, 260, 0, 0}},
        {"step_n04", {}, 1, "", {}, 102},
        {"step_n08", {}, 1, "step_n09/1", {930, 445, 0, 0}},
        // Due, but its stage is still to win: nothing, unless a level step may run.
        {"step_n10", {}, 5, "", {}},
        {"step_n10", {}, 19, "", {}, 7},
        {"step_n10", {"ins02_06"}, 19, "step_n13/2", {-17, -20, 0, 0}},
        {"step_n29", {}, 28, "", {}, 7},
        {"step_n15", {}, 1, "step_n15_01/1", {-17, -20, 0, 0}},
    };
    for (const auto& c : cases) {
        user = std::make_shared<User>();
        user->level = c.level;
        UserManager::instance().user = user;
        if (!c.doneThrough.empty()) doneThrough(c.doneThrough);
        for (const auto& s : c.stages) pass(s);
        // The panels live across the rows, so their records are emptied; a row that expects
        // nothing would otherwise read the row before.
        guidePanel->data = nullptr;
        guidePanel->info.clear();
        functionPanel->type = 0;
        auto guide = readModule();
        guide->checkOpenFuntion();
        step(12);  // the chain's highlights wait 10 frames
        const bool shown = !c.bubble.empty() || c.openType;
        EXPECT_EQ(guide->guideModeFlag(), shown) << c.doneThrough;
        if (!c.bubble.empty()) {
            EXPECT_EQ(bubble(), c.bubble) << c.doneThrough;
            EXPECT_EQ(guidePanel->info, c.at) << c.doneThrough;
        }
        EXPECT_EQ(functionPanel->type, c.openType) << c.doneThrough;
    }
    // The user is still the last row's. No tap was made, so the mark can only come from showing
    // the highlight.
    EXPECT_TRUE(GuideModule::done("step_n15_01")) << "saved as soon as its highlight is shown";
}

TEST_F(GuideModuleTest, ChainCatchesUpStageStepsWonButNotSaved) {
    // The stage is won but step_n01 is not marked, as after a save that never got through. The
    // check at home then sends the step without asking the player to fight again.
    pass("ins01_01");
    readModule()->checkOpenFuntion();
    EXPECT_EQ(sent, std::vector<std::string>({"step_n01"}));
}

TEST_F(GuideModuleTest, FunctionOpenShowEndsInAButtonHighlight) {
    doneThrough("step_n04");
    auto guide = readModule();
    guide->checkOpenFuntion();
    ASSERT_EQ(functionPanel->type, 102);
    EXPECT_EQ(functionPanel->text, "open 102");
    EXPECT_FALSE(functionPanel->background);
    ASSERT_TRUE(functionPanel->finished);
    // Plays the end of the show. The highlight on the new button comes from this callback and is
    // up as soon as it returns, with no frame to wait for.
    functionPanel->finished();
    EXPECT_EQ(bubble(), "step_n05/2");
    EXPECT_EQ(guidePanel->info, std::vector<double>({-17, -20, 0, 0}));
    EXPECT_TRUE(guidePanel->maskCircle);
    // A building's show writes its own point before it ends.
    user = std::make_shared<User>();
    UserManager::instance().user = user;
    doneThrough("step_n07");
    guide->checkOpenFuntion();
    ASSERT_EQ(functionPanel->type, 207);
    EXPECT_TRUE(functionPanel->background);
    // Written into the shared object before the callback runs. The highlight must use 817, 505
    // from here, so the order of these lines matters.
    functionPanel->param.asObject()->set("x", amf::Value(817));
    functionPanel->param.asObject()->set("y", amf::Value(505));
    functionPanel->finished();
    EXPECT_EQ(guidePanel->info, std::vector<double>({817, 505, 0, 0}));
}

TEST_F(GuideModuleTest, AMissingFunctionRecordShowsNothingAndLeavesTouchFree) {
    // Without the record the show has no text to open with. The check must leave guide mode off,
    // or the shield would stay up with nothing to tap.
    table->mapOpenData.erase(102);
    doneThrough("step_n04");
    auto guide = readModule();
    guide->checkOpenFuntion();
    EXPECT_EQ(functionPanel->type, 0);
    EXPECT_FALSE(guide->guideModeFlag());
}

TEST_F(GuideModuleTest, HeroMenuPageLeavesEverythingAsItWas) {
    struct TowLink : FakeGuideLink {
        bool guideIsTowPanel() override { return true; }
    };
    auto tow = std::make_shared<TowLink>();
    ScopedInstall<GuideFeatureLink> in(tow);
    auto guide = readModule();
    // Guide mode is on before the check, which must neither clear the flag nor put up a highlight
    // while the link reports the hero menu page.
    guide->guideMode(true);
    guide->checkOpenFuntion();
    EXPECT_TRUE(guide->guideModeFlag());
    EXPECT_TRUE(guidePanel->info.empty());
}

// --- primitives

TEST_F(GuideModuleTest, AreaHighlightGrowsItsTouchAreaAndShrinksItsHole) {
    // The start-fight target of a stage (220 x 94 at 983, 580 on a 1280 x 720 screen).
    doneThrough("step_n00");
    // Position 0 holds a hero who is not in a slot yet.
    link->cards[0] = false;
    auto guide = readModule();
    guide->checkOpenFuntion();
    step(12);
    guidePanel->tap();  // battle button: the chapter card
    step(16);
    EXPECT_EQ(bubble(), "step_n01/2");
    EXPECT_EQ(guidePanel->info, std::vector<double>({98, 138, 249, 494}));
    guidePanel->tap();  // the chapter: its first stage's start button
    step(16);
    EXPECT_EQ(bubble(), "step_n01/3");
    // The touch area reaches 2 beyond the target on each side: 983 - 2, 580 - 2, 220 + 4, 94 + 4
    // gives 981, 578, 224, 98. The other rectangles in these tests carry the same margin, which is
    // where their "- 2" comes from.
    EXPECT_EQ(guidePanel->info, std::vector<double>({981, 578, 224, 98}));
    // The hole starts 2 inside the target and is 8 smaller each way: 983 + 2, 580 + 2, 220 - 8, 94
    // - 8 gives 985, 582, 212, 86.
    EXPECT_EQ(guidePanel->mask, std::vector<double>({985, 582, 212, 86}));
    EXPECT_FALSE(guidePanel->maskCircle);
}

TEST_F(GuideModuleTest, ASecondShowReplacesAPendingOne) {
    doneThrough("step_n00");
    auto guide = readModule();
    guide->checkOpenFuntion();  // waits 10 frames
    step(3);
    EXPECT_TRUE(UIMain::instance()->guideLayer()->numChildren() == 0);
    // Called after 3 of the 10 frames. The 12 frames that follow go past the point where the show
    // was due, so an empty layer means that hiding also cancelled it.
    UIMain::instance()->hideGuide();
    step(12);
    EXPECT_EQ(UIMain::instance()->guideLayer()->numChildren(), 0) << "the hidden show never comes";
}

TEST_F(GuideModuleTest, ABubbleThatNeedNotBeFollowedEndsGuideModeAfterFiveSeconds) {
    // Uses the real overlay in place of the recorder, because the recorder does nothing as time
    // passes and the bubble would stay up.
    auto overlay = std::make_shared<PanelGuide>();
    UIMain::instance()->registerPanelClass(UiConstant::PANEL_GUIDE, [overlay] { return overlay; });
    table->mapGuideData["step_n01"][0]->isForced = false;
    doneThrough("step_n00");
    auto guide = readModule();
    guide->checkOpenFuntion();
    EXPECT_TRUE(guide->guideModeFlag());
    // The clock is moved by hand to either side of five seconds: 4900 leaves guide mode on, and
    // 200 more makes 5100 and ends it. The step after each move lets the overlay look at the time.
    clock->advance(4900);
    step();
    EXPECT_TRUE(guide->guideModeFlag());
    clock->advance(200);
    step();
    EXPECT_FALSE(guide->guideModeFlag()) << "the bubble went and took guide mode with it";
    EXPECT_FALSE(UIMain::instance()->guideShow());
}

// --- the campaign road of the first stage

TEST_F(GuideModuleTest, FirstStageRoadLocksSlotsPlacesTheHeroAndStartsTheFight) {
    doneThrough("step_n00");
    // A free hero at position 0 makes the road include the hero card; the next test puts him in a
    // slot and loses that bubble.
    link->cards[0] = false;
    auto guide = readModule();
    guide->checkOpenFuntion();
    step(12);
    guidePanel->tap();
    EXPECT_EQ(link->clicks, std::vector<int32_t>({200}));
    step(16);
    guidePanel->tap();
    step(16);
    guidePanel->tap();  // start on the stage information: the formation screen
    // The formation screen's highlight needs a shorter wait than the 16 frames used for the
    // chapter and stage screens.
    step(8);
    EXPECT_EQ(bubble(), "step_n01/4");
    const double dy600 = 60;
    // The screen's frame is 600 high and centred on 720, which moves it down by (720 - 600) / 2 =
    // 60. The card's area then starts at 90 + 60 - 2 = 148.
    EXPECT_EQ(guidePanel->info, std::vector<double>({77, 90 + dy600 - 2, 144, 164}));
    guidePanel->tap();  // the hero card
    EXPECT_EQ(bubble(), "step_n01/5");
    guidePanel->tap();  // start fight
    EXPECT_FALSE(guide->guideModeFlag());
    // The full order matters here: the stage information has to be opened before its start button
    // is used, and slots 0 and 4 are locked before the hero is placed and the fight starts.
    const std::vector<std::string> want = {"openChapter cha01 1", "instanceInfo 0", "battleListStarFight", "slot 0 locked",
                                           "slot 4 locked", "tacticalSlot 0", "tacticalStarFight"};
    EXPECT_EQ(link->calls, want);
    EXPECT_TRUE(sent.empty()) << "a stage step is saved when its stage is won";
}

TEST_F(GuideModuleTest, StepsWithoutAHeroCardGoStraightToTheStartButton) {
    doneThrough("step_n11");  // step 4 is due
    link->cards[0] = true;    // the first hero already stands in a slot
    auto guide = readModule();
    guide->checkOpenFuntion();
    step(12);
    guidePanel->tap();
    step(16);
    // Step 4 plays in the second chapter. Its card's area starts at 376, where the first chapter's
    // starts at 98.
    EXPECT_EQ(guidePanel->info[0], 378 - 2) << "the second chapter's card";
    guidePanel->tap();
    step(16);
    guidePanel->tap();
    step(8);
    // Comes right after the stage's start button. In step 1 bubble 4 was the hero card and bubble
    // 5 the start button, so bubble numbers are counted per step and do not name a fixed control.
    EXPECT_EQ(bubble(), "step_n04/4");
    EXPECT_EQ(guidePanel->info, std::vector<double>({956, 582, 272, 98}));
}

// --- fight hooks

TEST_F(GuideModuleTest, WinningAWatchedStageSavesItAndPointsAtTheNextStage) {
    doneThrough("step_n00");
    auto guide = readModule();
    guide->checkFightWinLose("ins01_01", true);
    EXPECT_TRUE(guide->guideModeFlag());
    // During the wait guide mode is already on but the layer takes no touch, so the player can't
    // act before the bubble is there.
    EXPECT_FALSE(UIMain::instance()->guideLayer()->touchable());
    // 85 frames fall short of the 90 and the 6 after them make 91, so the save and the bubble are
    // pinned to the end of the wait.
    step(85);
    EXPECT_TRUE(sent.empty()) << "the win hook waits 90 frames";
    step(6);
    EXPECT_EQ(sent, std::vector<std::string>({"step_n01"}));
    EXPECT_EQ(bubble(), "step_n01/6");
    EXPECT_EQ(guidePanel->info, std::vector<double>({776, 611, 274, 96}));
    guidePanel->tap();
    step(16);
    // The player stays on the same chapter, so step 2 starts at its third bubble and the battle
    // button and chapter card are left out.
    EXPECT_EQ(bubble(), "step_n02/3") << "the next step's stage, already on its chapter";
    EXPECT_EQ(link->calls, std::vector<std::string>({"instanceInfo -1", "resultNext", "openChapter cha01 1", "instanceInfo 1"}));
}

TEST_F(GuideModuleTest, FightHookTable) {
    // guided is the flag right after the hook, before any frame; frames is the hook's wait, 40
    // after a loss and 90 after a win. The first and third rows show that a loss is not treated
    // alike everywhere: 1-1 leads back to its stage, 2-6 leaves the player alone.
    struct Case {
        std::string doneThrough;
        std::string stage;
        bool win;
        bool guided;
        int32_t frames;
        std::string bubble;
        std::vector<std::string> saved;
    };
    const std::vector<Case> cases = {
        {"step_n00", "ins01_01", false, true, 40, "step_n01/2", {}},
        {"step_n01", "ins01_02", true, true, 90, "step_n02/5", {"step_n02"}},
        {"step_n10", "ins02_06", false, false, 40, "(none)", {}},
        // The later stages are saved by their own scripts, once the chain has started them.
        {"step_n10", "ins02_06", true, true, 90, "step_n13/1", {}},
        // A done step watches nothing.
        {"step_n01", "ins01_01", true, false, 90, "(none)", {}},
    };
    for (const auto& c : cases) {
        BaseModule::resetForTests();
        user = std::make_shared<User>();
        UserManager::instance().user = user;
        doneThrough(c.doneThrough);
        // Clearing data makes bubble() give "(none)", which both the silent rows and the check
        // during the wait rely on.
        guidePanel->data = nullptr;
        sent.clear();
        auto guide = readModule();
        guide->checkFightWinLose(c.stage, c.win);
        EXPECT_EQ(guide->guideModeFlag(), c.guided) << c.stage << " " << c.win;
        // Stops 5 frames short of the wait, checks for silence, then goes 6 further: for a wait of
        // 40 the looks are at frames 35 and 41.
        step(c.frames - 5);
        EXPECT_EQ(bubble(), "(none)") << "the hook waits";
        step(6);
        EXPECT_EQ(bubble(), c.bubble) << c.stage << " " << c.win;
        EXPECT_EQ(sent, c.saved) << c.stage << " " << c.win;
    }
}

// --- formation step

TEST_F(GuideModuleTest, FormationStepFindsTheFirstFreeHero) {
    doneSteps({"step_n13"});
    // Positions 0 and 1 are taken, so the search has to pass over them and settle on 2.
    link->cards = {{0, true}, {1, true}, {2, false}};
    auto guide = readModule();
    guide->checkTacticalGuide();
    step(8);
    EXPECT_EQ(bubble(), "step_n13_01/1");
    EXPECT_FALSE(guidePanel->hand);
    guidePanel->tap();
    step(8);
    EXPECT_EQ(guide->tacticalIndex, 2);
    // Cards stand 140 apart, so position 2 lies 280 to the right of the first: 79 + 280 - 2 = 357.
    // Position 0 gave 77 on the campaign road.
    EXPECT_EQ(guidePanel->info[0], 79 + 280 - 2);
    guidePanel->tap();
    step(8);
    guidePanel->tap();
    EXPECT_EQ(sent, std::vector<std::string>({"step_n13_01"}));
    EXPECT_EQ(link->calls, std::vector<std::string>({"tacticalSlot 2", "tacticalStarFight"}));
}

TEST_F(GuideModuleTest, FormationStepWithNoFreeHeroStandsAtPositionEight) {
    doneSteps({"step_n13"});
    // The fake holds no cards, so each position answers "no card" and not "free". The search then
    // ends at 8 and the lesson goes on instead of stopping.
    auto guide = readModule();
    guide->checkTacticalGuide();
    step(8);
    guidePanel->tap();
    EXPECT_EQ(guide->tacticalIndex, 8);
}

// --- hero, draw and unguided steps

TEST_F(GuideModuleTest, HeroLevelUpLeadsStraightIntoStrengthenOnTheSameScreen) {
    doneThrough("step_n02");
    // Position 3 is neither in the first row nor in the first column, so the cell's place below
    // tests both offsets.
    link->heroAt = 3;
    auto guide = readModule();
    guide->checkOpenFuntion();
    guidePanel->tap();  // the hero figure: the hero menu
    EXPECT_EQ(bubble(), "step_n03/2");
    EXPECT_EQ(guidePanel->info, std::vector<double>({555, 480, 0, 0}));
    guidePanel->tap();  // the hero button: the hero screen on its list
    EXPECT_EQ(bubble(), "step_n03/3");
    // Two cells to a row, 480 apart, with rows 140 apart: position 3 is column 1 of row 1, so the
    // area starts at 140 + 480 - 2 = 618 and 192 + 140 - 2 = 330.
    EXPECT_EQ(guidePanel->info, std::vector<double>({140 + 480 - 2, 192 + 140 - 2, 478, 139})) << "cell of position 3";
    guidePanel->tap();
    EXPECT_EQ(bubble(), "step_n03/4");
    // A frame higher than the screen moves up: (720 - 760) / 2 = -20, so the top edge is 372 - 20
    // - 2 = 350.
    EXPECT_EQ(guidePanel->info[1], 372 - 20 - 2) << "the 760-high frame on a 720-high screen";
    guidePanel->tap();
    EXPECT_EQ(bubble(), "step_n03/5");
    guidePanel->tap();
    EXPECT_EQ(sent, std::vector<std::string>({"step_n03"}));
    // Saving step 3 makes step 11 due at once. It starts at its fourth bubble because the hero
    // screen is already open on the right hero.
    EXPECT_EQ(bubble(), "step_n11/4");
    EXPECT_EQ(guidePanel->info[1], 477 - 20 - 2);
    const std::vector<std::string> want = {"heroCard",     "heroShowPanel", "heroOnShowPanel", "heroTab 2 on",
                                           "heroSelect HC001", "heroInfoTab 2", "heroLvup", "heroTab 3 on",
                                           "heroTab 4 on"};
    EXPECT_EQ(link->calls, want) << "the hero is not selected again";
    guidePanel->tap();
    step(4);  // the strengthen button is judged once no answer is due
    EXPECT_EQ(bubble(), "step_n11/5");
    guidePanel->tap();
    step(4);
    // The bubble for strengthening again. The step was already saved with the first strengthen, so
    // this second one is an extra that can be left out.
    EXPECT_EQ(bubble(), "step_n11/6");
    EXPECT_EQ(sent.back(), "step_n11");
    guidePanel->tap();
    step(4);
    EXPECT_EQ(bubble(), "step_n11/7") << "back home while step 4 is to come";
    EXPECT_EQ(std::count(link->calls.begin(), link->calls.end(), "heroEvolve"), 2) << "strengthened once, then once more";
}

// "Once more" stands on the strengthen button only when the first strengthen's answer leaves it usable; until
// that answer the lesson shows nothing (the shield stays), and a greyed button is passed over to the way home.
TEST_F(GuideModuleTest, StrengtheningOnceMoreWaitsForTheAnswerAndIsPassedOverWhenItGreysTheButton) {
    for (const bool greyed : {false, true}) {
        // Names the failing round in the output, since both rounds share the same lines.
        SCOPED_TRACE(greyed ? "the answer greys the button" : "the button stays usable");
        freshUser();
        sent.clear();
        link->calls.clear();
        link->strengthenEnabled = true;
        doneThrough("step_n03");
        link->heroAt = 0;
        auto guide = readModule();
        guide->checkOpenFuntion();
        for (int i = 0; i < 4; ++i) guidePanel->tap();  // hero figure, hero button, the hero's row, strengthen tab
        step(4);
        ASSERT_EQ(bubble(), "step_n11/5");
        // Thirty due answers keep the lesson waiting through the next 20 frames and are used up
        // during the 20 after that.
        link->answersDue = 30;
        guidePanel->tap();
        step(20);
        EXPECT_TRUE(guidePanel->info.empty()) << "a bubble while the strengthen's answer is still due";
        EXPECT_TRUE(guide->guideModeFlag()) << "the lesson let go while the answer is still due";
        // The button changes while the answer is still due. A lesson that judged the button at the
        // moment of the tap would see it usable in both rounds and point at the greyed one.
        link->strengthenEnabled = !greyed;
        step(20);
        if (greyed) {
            EXPECT_EQ(bubble(), "step_n11/7");
        } else {
            EXPECT_EQ(bubble(), "step_n11/6");
            guidePanel->tap();
            step(4);
            EXPECT_EQ(bubble(), "step_n11/7");
        }
        // One strengthen when the second is passed over, two otherwise. The saved step is the same
        // in both rounds, as the first strengthen already earned it.
        EXPECT_EQ(std::count(link->calls.begin(), link->calls.end(), "heroEvolve"), greyed ? 1 : 2);
        EXPECT_EQ(sent, std::vector<std::string>({"step_n11"}));
    }
}

TEST_F(GuideModuleTest, HeroStepsPauseWithoutTheirHeroAndSkipADisabledStrengthen) {
    doneThrough("step_n02");
    auto guide = readModule();
    guide->checkOpenFuntion();
    guidePanel->tap();
    guidePanel->tap();
    // heroAt is still -1, so the hero screen has no HC001 to point at. Guide mode has to end here
    // or the shield would lock the player in, and the unsaved step can come up again later.
    EXPECT_FALSE(guide->guideModeFlag()) << "no hero: the step ends unsaved";
    EXPECT_TRUE(sent.empty());
    // Marks step 3 by hand to make step 11 due, and goes on with the same controller, which must
    // have recovered from the step it gave up.
    user->guideStep["step_n03"] = amf::Value(true);
    link->heroAt = 0;
    link->strengthenEnabled = false;
    guide->checkOpenFuntion();
    guidePanel->tap();
    guidePanel->tap();
    guidePanel->tap();
    guidePanel->tap();  // strengthen tab: the disabled button is skipped
    step(4);
    // The step is saved although nothing was strengthened. Otherwise a player whose button is
    // greyed would be led through the same step again at each check.
    EXPECT_EQ(sent, std::vector<std::string>({"step_n11"}));
    EXPECT_EQ(bubble(), "step_n11/7");
}

// Each strengthen bubble stands on a button the player can use and its tap strengthens; the second piece's
// button greyed (short of money after the first) ends the lesson without pointing at it.
TEST_F(GuideModuleTest, ArmorStepStrengthensTheFirstHerosArmorAndPointsAtTheSecondPiece) {
    for (const bool secondGreyed : {false, true}) {
        SCOPED_TRACE(secondGreyed ? "the second piece's button greyed" : "both usable");
        freshUser();
        sent.clear();
        link->calls.clear();
        link->clicks.clear();
        link->armorEnabled = true;
        doneThrough("step_n13");
        pass("ins03_02");
        auto guide = readModule();
        guide->checkOpenFuntion();
        ASSERT_EQ(functionPanel->type, 3);
        // Ends the show for the new equipment button; the lesson then leads to that button through
        // the hero figure.
        functionPanel->finished();
        EXPECT_EQ(bubble(), "step_n14/3");
        guidePanel->tap();  // the hero figure
        EXPECT_EQ(bubble(), "step_n14/4");
        EXPECT_EQ(guidePanel->info, std::vector<double>({701, 480, 0, 0}));
        guidePanel->tap();  // the equipment button
        EXPECT_EQ(link->clicks, std::vector<int32_t>({3}));
        EXPECT_EQ(bubble(), "step_n14/5");
        guidePanel->tap();
        step(4);
        EXPECT_EQ(bubble(), "step_n14/6");
        guidePanel->tap();
        step(4);
        // Saved with the first piece. The second piece is a bonus, so its greyed button ends the
        // lesson without losing the step.
        EXPECT_EQ(sent, std::vector<std::string>({"step_n14"}));
        EXPECT_EQ(bubble(), "step_n14/7");
        // Set after the first strengthen and before the tap that selects the second piece, so the
        // state is read when that piece is chosen and not remembered from the first.
        link->armorEnabled = !secondGreyed;
        guidePanel->tap();
        step(4);
        std::vector<std::string> want = {"heroCard", "equipHero 0", "armorStrengthen", "armorTab 1"};
        if (secondGreyed) {
            // Looks at info because the bubble text stays behind after a hide and would still read
            // "step_n14/7".
            EXPECT_TRUE(guidePanel->info.empty()) << "a bubble on the greyed button: " << bubble();
        } else {
            EXPECT_EQ(bubble(), "step_n14/8");
            guidePanel->tap();
            want.push_back("armorStrengthen");
        }
        EXPECT_FALSE(guide->guideModeFlag());
        EXPECT_EQ(link->calls, want);
    }
}

TEST_F(GuideModuleTest, WearingATrinketLeadsStraightIntoItsPolish) {
    doneThrough("step_n15_01");
    pass("ins03_06");
    auto guide = readModule();
    guide->checkOpenFuntion();
    functionPanel->finished();
    guidePanel->tap();  // hero figure
    guidePanel->tap();  // trinket button
    EXPECT_EQ(bubble(), "step_n16/5");
    guidePanel->tap();  // first hero
    EXPECT_EQ(bubble(), "step_n16/6");
    // A 1050 x 546 frame centred on 1280 x 720 moves by (1280 - 1050) / 2 = 115 and (720 - 546) /
    // 2 = 87, so the area starts at 670 + 115 - 2 = 783 and 55 + 87 - 2 = 140.
    EXPECT_EQ(guidePanel->info, std::vector<double>({670 + 115 - 2, 55 + 87 - 2, 101, 101})) << "the 1050 x 546 frame";
    guidePanel->tap();  // first trinket
    EXPECT_EQ(bubble(), "step_n16/7");
    guidePanel->tap();  // wear
    EXPECT_EQ(sent, std::vector<std::string>({"step_n16"}));
    // Saving step 16 makes step 17 due on the same screen, so it begins at its fourth bubble.
    // Begun from home, as in the next test, it starts at bubble 1.
    EXPECT_EQ(bubble(), "step_n17/4");
    guidePanel->tap();
    EXPECT_EQ(bubble(), "step_n17/5");
    EXPECT_EQ(guidePanel->info[0], 350 + 115 - 2);
    // The hero and the trinket are chosen a second time after "wear", since the polish step makes
    // its own selection of the trinket it points at.
    EXPECT_EQ(link->calls, std::vector<std::string>({"heroCard", "equipHero 0", "trinket 0", "wear", "equipHero 0", "trinket 0"}));
}

TEST_F(GuideModuleTest, PolishSavesAtItsPressAndFreesTouchWhetherOrNotItSucceeds) {
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "polish enabled" : "polish disabled");
        user->guideStep.clear();
        sent.clear();
        link->calls.clear();
        // Emptied so that the check further down tells whether this round registered a callback,
        // not the round before.
        link->polishSuccess = nullptr;
        link->polishEnabled = enabled;
        doneThrough("step_n16");
        auto guide = readModule();
        guide->checkOpenFuntion();
        EXPECT_EQ(bubble(), "step_n17/1");
        guidePanel->tap();  // hero figure
        EXPECT_EQ(bubble(), "step_n16/4") << "the polish step borrows the wear step's bubble";
        guidePanel->tap();  // trinket button
        guidePanel->tap();  // first hero
        guidePanel->tap();  // first trinket
        EXPECT_EQ(bubble(), "step_n17/5");
        guidePanel->tap();  // the detail's polish button
        EXPECT_EQ(bubble(), "step_n17/6");
        EXPECT_EQ(guidePanel->info[0], 755 + 115 - 2);
        guidePanel->tap();  // the polish view's button
        // Saved at the press in both rounds, before any result is known. A polish that is refused
        // has no success to report, so a save that waited for one would never come.
        EXPECT_EQ(sent, std::vector<std::string>({"step_n17"}));
        EXPECT_FALSE(guide->guideModeFlag());
        EXPECT_FALSE(UIMain::instance()->guideMode()) << "a refused polish never calls back";
        // With the button disabled the last call is still the one that opened the polish view, so
        // the press confirmed nothing.
        EXPECT_EQ(link->calls.back(), enabled ? "confirmPolish" : "polish");
        EXPECT_EQ(bool(link->polishSuccess), enabled);
        // The refused round ends here, as there is no callback to run.
        if (!enabled) continue;
        link->polishSuccess();
        EXPECT_EQ(bubble(), "step_n17/7");
        // Measured from the right edge of the 1280-wide screen: 1280 - 168 = 1112. The point lies
        // partly above the top edge, hence the negative y.
        EXPECT_EQ(guidePanel->info, std::vector<double>({1280 - 168, -16, 0, 0}));
        guidePanel->tap();
        EXPECT_EQ(link->calls.back(), "equipBack");
    }
}

TEST_F(GuideModuleTest, StageHintsOpenTheirChapterTwoFramesAfterTheChapterScreen) {
    struct Case {
        // Last step done, the hint that follows from it, and the call that opens the hinted
        // chapter, whose number appears both in the id and as the index.
        const char* milestone;
        const char* hint;
        const char* chapter;
    };
    for (const Case c : {Case{"step_n09", "guide_01", "openChapter cha02 2"}, Case{"step_n13", "guide_02", "openChapter cha03 3"},
                         Case{"step_n17", "guide_05", "openChapter cha04 4"}}) {
        SCOPED_TRACE(c.hint);
        user->guideStep.clear();
        link->calls.clear();
        doneSteps({c.milestone});
        auto guide = readModule();
        guide->showQuickGuide();
        ASSERT_EQ(quickPanel->guideId, c.hint);
        ASSERT_TRUE(quickPanel->jump);
        quickPanel->jump(amf::Value(int32_t(0)));
        // The jump asks for the chapter screen and nothing else; opening a chapter has to wait
        // until that screen reports that it is shown.
        EXPECT_EQ(link->calls, std::vector<std::string>({"chapterScreen"}));
        ASSERT_TRUE(link->chapterScreenShown);
        link->chapterScreenShown();
        // One frame is too early and two more are enough. "chapters drawn" comes last, after the
        // chapter has been chosen.
        step(1);
        EXPECT_EQ(link->calls.size(), 1u) << "the chapter waits two frames";
        step(2);
        EXPECT_EQ(link->calls, std::vector<std::string>({"chapterScreen", c.chapter, "chapters drawn"}));
    }
}

TEST_F(GuideModuleTest, GrowthHintEntriesJump) {
    struct Case {
        // entry is the row of the growth hint that the player picks. frames is about how long
        // touch stays locked, with 0 for entries that just press a home control and lock nothing.
        int32_t entry;
        int32_t frames;
        std::vector<int32_t> clicks;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        // The hero and equipment screens open without their hero lists, the spinner over them until the hero is chosen.
        {0, 1, {}, {"untouchable", "heroShowPanel", "no heroList", "heroOnShowPanel", "spinner", "heroSelectIndex 0",
                    "heroInfoTab 3", "spinner hidden", "touchable"}},
        {1, 20, {3}, {"untouchable", "no equipList", "spinner", "equipHero 0", "spinner hidden", "touchable"}},
        {2, 20, {4}, {"untouchable", "no equipList", "spinner", "equipHero 0", "spinner hidden", "touchable"}},
        {3, 1, {102}, {"untouchable", "bonusClickTab 0", "touchable"}},
        {4, 0, {5}, {}},
        {5, 0, {8}, {}},
    };
    doneSteps({"step_n21"});
    auto guide = readModule();
    guide->showQuickGuide();
    ASSERT_EQ(quickPanel->guideId, "guide_07");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        link->calls.clear();
        link->clicks.clear();
        // Runs the same jump callback for each row: the hint is shown once, and its callback has
        // to work repeatedly.
        quickPanel->jump(amf::Value(int32_t(c.entry)));
        if (c.frames > 1) {
            // Steps to one frame before the end and then 2 more, so a wait of 20 is looked at
            // after 19 and 21 frames.
            step(c.frames - 1);
            // back() must not be called on an empty log, so that is tested first.
            EXPECT_TRUE(link->calls.empty() || link->calls.back() != "touchable") << "still waiting";
        }
        step(2);
        EXPECT_EQ(link->clicks, c.clicks);
        EXPECT_EQ(link->calls, c.calls);
    }
}

TEST_F(GuideModuleTest, CashDrawLeadsIntoTheMoneyDrawOnTheSameScreen) {
    doneThrough("step_n07");
    auto guide = readModule();
    guide->checkOpenFuntion();
    ASSERT_EQ(functionPanel->type, 207);
    functionPanel->finished();
    guidePanel->tap();  // the lottery building
    EXPECT_EQ(bubble(), "step_n08/3");
    EXPECT_EQ(guidePanel->info, std::vector<double>({778, 518, 164, 164}));
    guidePanel->tap();
    EXPECT_EQ(sent, std::vector<std::string>({"step_n08"})) << "saved at the tap, before the draw's reply";
    // Guide mode is off while the draw's result is on screen, so the player can close it; the
    // lesson goes on when the result is hidden.
    EXPECT_FALSE(guide->guideModeFlag());
    ASSERT_TRUE(link->resultHidden);
    // Runs a copy because the next step may store a new callback in resultHidden during the call
    // and replace the one that is running.
    auto hidden = link->resultHidden;
    hidden();
    // The cash draw's saved step makes the money draw due. It starts at bubble 2, as the player is
    // already in the lottery.
    EXPECT_EQ(bubble(), "step_n09/2");
    EXPECT_EQ(guidePanel->info[0], 133);
    guidePanel->tap();
    link->resultHidden();
    EXPECT_EQ(bubble(), "step_n09/4");
    // The lottery screen is asked for again before the money draw, although the player has not
    // left it.
    EXPECT_EQ(link->calls, std::vector<std::string>({"lotteryShowPanel", "buyCash", "lotteryShowPanel", "buyMoney"}));
}

TEST_F(GuideModuleTest, RewardStepsClaimTheFirstMainLineRowAndPointBackHome) {
    struct Case {
        const char* doneThrough;
        // Null when the step needs no stage beyond the steps before it, so it is tested before
        // pass() builds a string from it.
        const char* stage;  // to win before the step is due
        const char* step;
        bool functionShow;  // the first reward step starts with the reward button's function-open show
    };
    for (const Case c : {Case{"step_n04", nullptr, "step_n05", true}, Case{"step_n10", "ins02_06", "step_n13", false}}) {
        SCOPED_TRACE(c.step);
        user->guideStep.clear();
        sent.clear();
        link->calls.clear();
        link->clicks.clear();
        doneThrough(c.doneThrough);
        if (c.stage) pass(c.stage);
        auto guide = readModule();
        guide->checkOpenFuntion();
        if (c.functionShow) {
            ASSERT_EQ(functionPanel->type, 102);
            functionPanel->finished();
        }
        EXPECT_EQ(bubble(), std::string(c.step) + "/2");
        guidePanel->tap();
        EXPECT_EQ(link->clicks, std::vector<int32_t>({102}));
        EXPECT_EQ(bubble(), std::string(c.step) + "/3");
        // The same area for both steps, as each claims row 0 of tab 1.
        EXPECT_EQ(guidePanel->info, std::vector<double>({83, 578, 250, 97}));
        EXPECT_TRUE(sent.empty()) << "not saved before the claim";
        guidePanel->tap();
        EXPECT_EQ(sent, std::vector<std::string>({c.step}));
        EXPECT_EQ(bubble(), std::string(c.step) + "/4");
        EXPECT_EQ(guidePanel->info, std::vector<double>({1280 - 168, -16, 0, 0}));
        EXPECT_EQ(link->calls, std::vector<std::string>({"bonusTab 1", "bonusReceive 0"}));
    }
}

// The server signs only today's cell, so the lesson highlights the cell the calendar draws for today and
// claims that day, on the first of the month as on any later day.
TEST_F(GuideModuleTest, SignInStepClaimsTodaysCellThenTheAccumulatedReward) {
    // The first number of a cell is the day, counted from 0, followed by x, y, width and height.
    // The claim must carry that number unchanged: day 13 gives "signReceive 13".
    struct Case {
        GuideFeatureLink::SignCell cell;
        // A square of 134 around the cell's middle. For the cell at 60, 130 sized 121 x 138 the
        // middle is 120, 199 in whole numbers, and taking 67 off each gives 53, 132. The cell at
        // 181, 267 gives 174, 269 in the same way.
        std::vector<double> area;
        const char* claim;
        bool due;  // the accumulated reward's button usable after the day's claim
    } cases[] = {
        {{0, 60, 130, 121, 138}, {53, 132, 134, 134}, "signReceive 0", true},
        {{13, 181, 267, 121, 138}, {174, 269, 134, 134}, "signReceive 13", true},
        {{0, 60, 130, 121, 138}, {53, 132, 134, 134}, "signReceive 0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.claim) + (c.due ? "" : ", the accumulated reward not due"));
        freshUser();
        link->calls.clear();
        link->clicks.clear();
        link->signDue = c.due;
        sent.clear();
        doneThrough("step_n14");
        pass("ins03_04");
        auto guide = readModule();
        guide->checkOpenFuntion();
        ASSERT_EQ(functionPanel->type, 107);
        functionPanel->finished();
        EXPECT_EQ(bubble(), "step_n15/3");
        // Set just before the tap that opens the calendar, as today's cell is known once the days
        // are drawn. A lesson that asked for it earlier would find nothing.
        link->todayCell = c.cell;
        guidePanel->tap();
        EXPECT_EQ(link->clicks, std::vector<int32_t>({107}));
        EXPECT_EQ(bubble(), "step_n15/4");
        EXPECT_EQ(guidePanel->info, c.area) << "a square on today's cell";
        guidePanel->tap();
        step(4);
        EXPECT_EQ(sent, std::vector<std::string>({"step_n15"})) << "saved at the day's claim";
        // When the accumulated reward can't be claimed, bubble 5 is passed over and the lesson
        // goes from the day's claim to the way home. The step is saved in both cases.
        if (c.due) {
            EXPECT_EQ(bubble(), "step_n15/5");
            EXPECT_EQ(guidePanel->info, std::vector<double>({923, 606, 254, 94}));
            guidePanel->tap();
            step(4);
        }
        EXPECT_EQ(bubble(), "step_n15/6");
        EXPECT_EQ(guidePanel->info, std::vector<double>({1280 - 173, -15, 0, 0}));
        EXPECT_EQ(link->calls, c.due ? std::vector<std::string>({c.claim, "signReceiveBtn"}) : std::vector<std::string>({c.claim}));
        EXPECT_TRUE(guide->guideModeFlag()) << "still guiding until back home";
    }
}

TEST_F(GuideModuleTest, ABuildingStepSavesOpensItsFeatureAndEnds) {
    doneThrough("step_n22");
    pass("ins05_04");
    auto guide = readModule();
    guide->checkOpenFuntion();
    ASSERT_EQ(functionPanel->type, 205);
    functionPanel->finished();
    guidePanel->tap();
    EXPECT_EQ(link->clicks, std::vector<int32_t>({205}));
    EXPECT_EQ(sent, std::vector<std::string>({"step_n23"}));
    // Guide mode ends here with the save, so the player is free inside the opened feature.
    EXPECT_FALSE(guide->guideModeFlag());
    // Winning 5-6 makes step 24 due. The same controller must pick it up at the next check at
    // home.
    pass("ins05_06");
    guide->checkOpenFuntion();
    EXPECT_EQ(functionPanel->type, 201) << "the chain goes on";
}

// --- the pet, world-map, pet-slot and late-feature scripts, from their entry to their end

namespace {
// One bubble of a script: its text, the rectangle it points at (a circle target has no size) and whether the
// touch shield is on while it shows; then what the player does (a tap on it, unless the stop says otherwise).
struct Stop {
    std::string bubble;
    std::vector<double> rect;
    bool shield = true;
    // Runs after the tap and its frames, for a stop whose next bubble comes from something the
    // screen reports and not from the tap itself.
    std::function<void(GuideModule&)> then = nullptr;
};
struct Script {
    const char* name;
    // Held as a function because the rows are built before the loop gives each script its new
    // user; progress written any earlier would go to the wrong one.
    std::function<void()> arrange;
    std::function<void(GuideModule&)> start;  // none: the home screen's chain check
    int32_t show;                             // the function-open show it begins with, 0 for none
    std::vector<Stop> stops;
    std::vector<std::string> calls;
    std::vector<int32_t> clicks;
    std::vector<std::string> saved;
    // True when the script ends on its way to a further bubble and keeps its shield; of these
    // scripts only the dragon training does so.
    bool guidingAfter;
};
}  // namespace

TEST_F(GuideModuleTest, StepScriptsPointSaveAndEndAsWritten) {
    const auto through = [this](const char* step, std::vector<std::string> stages = {}, int32_t level = 5,
                            std::vector<std::string> extra = {}) {
        // Copies the arguments, since they are gone by the time the lambda runs, but reaches user
        // through this, so it finds the user who is current then.
        return [=, this] {
            doneThrough(step);
            for (const auto& s : stages) pass(s);
            doneSteps(extra);
            user->level = level;
        };
    };
    // The order of the stops is the order of taps, and calls, clicks and saved are compared whole
    // at the end. Scripts past the pet slot mark step_n20_01 by hand, because doneThrough does not
    // cover it.
    const std::vector<Script> scripts = {
        {"dragon training then pets", through("step_n17", {"ins04_03"}), nullptr, 5,
         {{"step_n18/3", {560, 260, 0, 0}},
          {"step_n18/4", {412, 480, 0, 0}},
          {"step_n18/5", {738, 591, 274, 94}},
          // Training leads straight into the pet steps on the same screen.
          {"step_n19/3", {628, 6, 204, 94}},
          {"step_n19/4", {158, 175, 184, 184}},
          {"step_n19/5", {168, 548, 102, 102}},
          {"step_n19/6", {378, 388, 224, 94}}},
         {"heroCard", "train", "petTab", "activate 0", "gems 0", "gemTip"}, {5}, {"step_n18", "step_n19"}, true},
        {"world map", through("step_n19"), nullptr, 204,
         {{"step_n20/2", {0, 0, 0, 0}},
          // The entrance tap leaves its bubble; the search grid then reports its first open cell.
          {"step_n20/3", {808, 462, 0, 0}, true,
           [](GuideModule& g) {
               // Plays the search grid's report of its first open cell. The highlight keeps the
               // reported x and lies 68 above the reported y: 400, 300 becomes 400, 232.
               g.showForestSearchGuide(400, 300);
           }},
          {"step_n20/4", {400, 232, 0, 0}}},
         {"forestShowPanel", "forestOnLoading", "entrance 0 F_01", "searchCell"}, {}, {"step_n20"}, false},
        {"formation pet slot", through("step_n20"), [](GuideModule& g) { g.showTacticalRoziviSkillGuide(); }, 0,
         {{"step_n20_01/1", {243, 43, 196, 94}}, {"step_n20_01/2", {71, 168, 132, 132}}},
         {"tacticalTab 1", "petSlot 0"}, {}, {"step_n20_01"}, false},
        {"mystery shop", through("step_n21", {"ins05_02"}, 5, {"step_n20_01"}), nullptr, 202, {{"step_n22/3", {0, 0, 0, 0}}},
         {"mysteryShop"}, {}, {"step_n22"}, false},
        {"arena, its bubbles without the shield", through("step_n23", {"ins05_06"}, 5, {"step_n20_01"}), nullptr, 201,
         {{"step_n24/3", {0, 0, 0, 0}}, {"step_n24/4", {981, 265, 212, 94}, false}, {"step_n24/5", {98, 568, 304, 94}, false}},
         {}, {201}, {"step_n24"}, false},
        {"astrolabe at level 19, its chart-list bubble twice", through("step_n24", {}, 19, {"step_n20_01"}), nullptr, 7,
         {{"step_n25/3", {560, 260, 0, 0}},
          {"step_n25/4", {996, 480, 0, 0}},
          {"step_n25/5", {98, 188, 244, 459}},
          {"step_n25/6", {464, 13, 184, 94}},
          {"step_n25/5", {98, 178, 244, 459}}},
         {"heroCard", "favourTab"}, {7}, {"step_n25"}, false},
        {"tower, anchored to the bottom edge", through("step_n26", {"ins06_06"}, 5, {"step_n20_01"}), nullptr, 206,
         {{"step_n27/3", {0, 0, 0, 0}}, {"step_n27/4", {378, 568, 504, 154}}, {"step_n27/5", {898, 318, 304, 94}}},
         {}, {206}, {"step_n27"}, false},
        {"artifact", through("step_n27", {"ins07_06"}, 5, {"step_n20_01"}), nullptr, 6,
         {{"step_n28/3", {560, 260, 0, 0}},
          {"step_n28/4", {266, 480, 0, 0}},
          {"step_n28/5", {138, 138, 478, 139}},
          {"step_n28/6", {943, 553, 246, 94}}},
         {"heroCard", "artifactHero 0"}, {6}, {"step_n28"}, false},
        {"artifact trial", through("step_n28", {}, 5, {"step_n20_01"}), nullptr, 208,
         {{"step_n29/2", {0, 0, 0, 0}}, {"step_n29/3", {58, 138, 284, 494}}}, {"trialChapter 0"}, {208}, {"step_n29"},
         false},
        {"resource war at level 28", through("step_n24", {}, 28, {"step_n20_01", "step_n25"}), nullptr, 210,
         {{"step_n30/3", {0, 0, 0, 0}},
          {"step_n30/4", {83, 603, 236, 94}},
          {"step_n30/5", {963, 238, 226, 94}},
          {"step_n30/6", {933, 603, 256, 94}}},
         {}, {210}, {"step_n30"}, false},
    };
    for (const auto& s : scripts) {
        SCOPED_TRACE(s.name);
        freshUser();
        sent.clear();
        link->calls.clear();
        link->clicks.clear();
        functionPanel->type = 0;
        guidePanel->data = nullptr;
        s.arrange();
        auto guide = readModule();
        // A script without its own entry starts with the check at home, the way most lessons
        // begin.
        s.start ? s.start(*guide) : guide->checkOpenFuntion();
        if (s.show) {
            ASSERT_EQ(functionPanel->type, s.show);
            functionPanel->finished();
        }
        for (const auto& stop : s.stops) {
            // Ends the test at the first wrong bubble, as each later tap would land on a different
            // control and report failures that say nothing.
            ASSERT_EQ(bubble(), stop.bubble);
            EXPECT_EQ(guidePanel->info, stop.rect) << stop.bubble;
            // Checked at each stop, because the shield can go down in mid-script: the arena's
            // first bubble has it and its next two do not.
            EXPECT_EQ(guide->guideModeFlag(), stop.shield) << stop.bubble;
            guidePanel->tap();
            step(4);  // a step that waits for the answers to its control's request
            if (stop.then) stop.then(*guide);
        }
        EXPECT_EQ(link->calls, s.calls);
        EXPECT_EQ(link->clicks, s.clicks);
        EXPECT_EQ(sent, s.saved);
        // A script that should have ended but still has the flag would leave the player behind the
        // shield.
        EXPECT_EQ(guide->guideModeFlag(), s.guidingAfter);
    }
}

TEST_F(GuideModuleTest, AStepWhoseScreenDoesNotOpenEndsUnsavedAndFreesTouch) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        // show is the function-open show, missing the home key whose tap is refused, and taps the
        // number needed to reach that key: one for a building on the home screen, two for a
        // feature behind the hero figure.
        int32_t show, missing, taps;
    };
    const std::vector<Case> cases = {
        {"astrolabe", [this] { doneThrough("step_n24"), user->level = 19; }, 7, 7, 2},
        {"tower", [this] { doneThrough("step_n26"), pass("ins06_06"); }, 206, 206, 1},
        {"artifact", [this] { doneThrough("step_n27"), pass("ins07_06"); }, 6, 6, 2},
        {"artifact trial", [this] { doneThrough("step_n28"); }, 208, 208, 1},
        {"resource war", [this] { doneThrough("step_n24"), doneSteps({"step_n25"}), user->level = 28; }, 210, 210, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshUser();
        sent.clear();
        // Replaces the whole set, so each case refuses its own key and the key of the case before
        // works again.
        link->missing = {c.missing};
        c.arrange();
        doneSteps({"step_n20_01"});
        auto guide = readModule();
        guide->checkOpenFuntion();
        ASSERT_EQ(functionPanel->type, c.show);
        functionPanel->finished();
        for (int32_t i = 0; i < c.taps; ++i) guidePanel->tap();
        // Nothing is saved because the feature was not reached; the step stays due. Guide mode and
        // the bubble must both be gone, as there is no target left to tap.
        EXPECT_TRUE(sent.empty());
        EXPECT_FALSE(guide->guideModeFlag());
        EXPECT_TRUE(guidePanel->info.empty()) << "no bubble left";
    }
}

// Without a gem of the slot to inlay the lesson does not point at the tip's button: it goes home.
TEST_F(GuideModuleTest, TheGemLessonGoesHomeWithoutPointingAtATipThatOffersNoInlay) {
    doneThrough("step_n18");
    link->gemInsertable = false;
    auto guide = readModule();
    guide->checkOpenFuntion();
    step(12);
    // Begun from home, the step shows its bubbles from the first; after the dragon training it
    // joined at the third. The tap on bubble 5 opens the gem tip, where bubble 6 would stand if a
    // gem could be inlaid.
    for (const char* at : {"step_n19/1", "step_n19/2", "step_n19/3", "step_n19/4", "step_n19/5"}) {
        ASSERT_EQ(bubble(), at);
        guidePanel->tap();
        step(4);
    }
    EXPECT_TRUE(guidePanel->info.empty()) << "a bubble on the tip: " << bubble();
    EXPECT_EQ(std::count(link->calls.begin(), link->calls.end(), "gemTip"), 0);
    // Saved even though no gem went in, so a player without a fitting gem is not held up by this
    // step.
    EXPECT_EQ(sent, std::vector<std::string>({"step_n19"}));
}

// The hint step's bubble stands on the quick-hint box it speaks of, and its tap is the box's own: the hint's
// jump runs and the lesson lets go.
TEST_F(GuideModuleTest, TheHintStepsTapIsTheQuickHintBoxsOwn) {
    doneThrough("step_n15");
    auto guide = readModule();
    guide->checkOpenFuntion();
    step(12);
    ASSERT_EQ(bubble(), "step_n15_01/1");
    // The lesson names its target by kind of control and index, not by coordinates.
    EXPECT_EQ(guide->shownControl(), std::make_optional(std::make_pair(GuideControl::QuickHint, 0)));
    EXPECT_EQ(quickPanel->guideId, "guide_04");
    guidePanel->tap();
    // The tap went to the highlight, and the count shows that it was passed on to the box once.
    // The box then runs its own jump, which is why the chapter screen is asked for below.
    EXPECT_EQ(quickPanel->taps, 1);
    EXPECT_EQ(link->calls, std::vector<std::string>({"chapterScreen"})) << "guide_04 jumps to a chapter's stages";
    EXPECT_FALSE(guide->guideModeFlag());
}

// --- level-up pointer and quick hints

TEST_F(GuideModuleTest, LevelPointerPrefersTheAstrolabe) {
    // Level 28 is high enough for both level features, so the pointer has to choose between
    // step_n25 and step_n30.
    user->level = 28;
    auto guide = readModule();
    guide->levelOpenGuide();
    EXPECT_EQ(bubble(), "step_n25/1");
    // Placed from the right edge: 1280 - 303 = 977.
    EXPECT_EQ(guidePanel->info, std::vector<double>({1280 - 303, -15, 0, 0}));
    EXPECT_FALSE(guide->guideModeFlag()) << "the pointer does not switch guide mode on";
    guidePanel->data = nullptr;
    // With both level steps done there is nothing left to point at. The record was emptied above,
    // so "(none)" shows that this second call put up no bubble.
    doneSteps({"step_n25", "step_n30"});
    guide->levelOpenGuide();
    EXPECT_EQ(bubble(), "(none)");
}

}  // namespace vt::test
