/*
 * Leads a new player through lessons made of bubbles drawn over the real screens. checkOpenFuntion
 * picks the first unfinished step from the user's guideStep map and shows its bubble; a tap runs a
 * method that usually presses the control through GuideFeatureLink and shows the next bubble.
 * sendMsg marks a step done locally and reports it, and later choices read that mark, so its place
 * in a method decides what follows. aim() names the target of the one bubble shown right after it.
 * endGuideMode closes a lesson and drops its waiting timers.
 */
#include "features/tutorial/GuideModule.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "app/base/UiConstant.h"
#include "app/main/GameMain.h"
#include "app/ui/IGuidePanel.h"
#include "app/ui/IQuickGuidePanel.h"
#include "app/ui/UIMain.h"
#include "core/base/Properties.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "display/base/DisplayHost.h"
#include "features/tutorial/GuideChildModule.h"
#include "features/tutorial/GuideContainer.h"
#include "features/tutorial/GuideFeatureLink.h"
#include "features/tutorial/GuideMessages.h"
#include "model/tables/ProjectSettingContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"

namespace vt {

namespace {

constexpr const char* kClass = "GuideModule";

// The switch text is read from the settings store once, at the first use of the class.
struct Switch {
    bool read = false;
    std::optional<std::string> state;
    bool remembered = false;
};
// Loads the text lazily, and a stored value that is not a string counts as no text. The read flag
// is set before the lookup, so a store without the key is not asked again.
Switch& switchState() {
    static Switch s;
    if (!s.read) {
        s.read = true;
        const amf::Value v = Properties::instance().getProperty(GuideModule::STATE_KEY);
        if (v.isString()) s.state = v.toString();
    }
    return s;
}

bool contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// Home keys the tutorial gates, opens and presses.
enum Key : int32_t {
    // Keys below 100 sit in the hero sub-menu, those from 101 on the top bar and those from 200 in
    // the town. onHideFinished relies on this split to choose where a bubble goes, so a new key
    // has to fall in the right range.
    HERO = 2, ARMOR = 3, TRINKET = 4, DRMON = 5, ARTIFACT = 6, ASTROLABE = 7, BAG = 8,
    MALL = 101, BONUS = 102, RANK = 103, ACTIVITY = 104, LOGIN_BONUS = 105, FIGHTING = 106, SIGN = 107,
    FRIENDS = 108, FIRST_TOPUP = 110, BATTLE = 200, ARENA = 201, MYSTERY_SHOP = 202, ACTIVITY_INST = 203,
    FOREST = 204, UNION = 205, TOWER = 206, LOTTERY = 207, ARTIFACT_BATTLE = 208, RES_ROB = 210, SCHOOL = 211,
};

// The stage steps of the campaign: the pair that makes each due, the chapter it opens and what the formation
// screen shows for it.
enum class Card { None, First, Hero };
// One campaign lesson. onClickShowBattleList, onClickChapter, onClickInstanceStart and
// onClickTactical each look up the due row anew instead of handing it on, so they agree only as
// long as no step is saved between them.
struct StageStep {
    const char* step;
    const char* prev;  // null: due while the step itself is not done
    const char* chapter;
    int32_t chapterIndex;
    int32_t cardX;
    // Zero-based place of the stage in its chapter: step_n06 has 1 and its fight is ins02_02.
    int32_t position;
    Card card;
    const char* heroId;
    // Sub-step of the bubble on the start-fight button, used by onClickTactical.
    int32_t startSub;
};
const std::vector<StageStep>& stageSteps() {
    static const std::vector<StageStep> t = {
        {"step_n01", nullptr, "cha01", 1, 100, 0, Card::First, "", 5},
        {"step_n02", "step_n01", "cha01", 1, 100, 1, Card::None, "", 4},
        {"step_n04", "step_n11", "cha02", 2, 378, 0, Card::None, "", 4},
        {"step_n06", "step_n05", "cha02", 2, 378, 1, Card::Hero, "HC014", 5},
        {"step_n07", "step_n06", "cha02", 2, 378, 2, Card::None, "", 4},
        {"step_n10", "step_n09", "cha02", 2, 378, 3, Card::Hero, "HC013", 4},
    };
    return t;
}
// Returns the first row in table order whose predecessor is done and which is itself open. There
// are gaps: with step_n01 and step_n02 done but step_n11 open, step_n04 is not due yet and the
// result is null. Callers must handle that null.
const StageStep* dueStageStep() {
    for (const auto& s : stageSteps())
        if ((!s.prev || GuideModule::done(s.prev)) && !GuideModule::done(s.step)) return &s;
    return nullptr;
}

// The fight hooks: the step each stage's fight ends, and whether a loss there is guided too.
struct FightStep {
    const char* stage;
    const char* step;
    bool alsoLoss;
};
const std::vector<FightStep>& fightSteps() {
    static const std::vector<FightStep> t = {
        {"ins01_01", "step_n01", true},  {"ins01_02", "step_n02", true},  {"ins02_01", "step_n04", true},
        {"ins02_02", "step_n06", true},  {"ins02_03", "step_n07", true},  {"ins02_04", "step_n10", true},
        {"ins02_06", "step_n13", false}, {"ins03_02", "step_n14", false}, {"ins03_04", "step_n15", false},
        {"ins03_06", "step_n16", false}, {"ins04_03", "step_n18", false}, {"ins04_06", "step_n21", false},
        {"ins05_02", "step_n22", false}, {"ins05_04", "step_n23", false}, {"ins05_06", "step_n24", false},
        {"ins06_03", "step_n26", false}, {"ins06_06", "step_n27", false}, {"ins07_06", "step_n28", false},
    };
    return t;
}
// A stage stops matching once its step is saved, so winning ins01_01 a second time finds no row
// and brings up no bubble. The returned pointer refers to the static table and stays valid after
// the step is saved.
const FightStep* fightStepOf(const std::string& insId) {
    for (const auto& f : fightSteps())
        if (!GuideModule::done(f.step) && insId == f.stage) return &f;
    return nullptr;
}

// Dereferences without a test, so the caller has to check UIMain::exists() first.
UIMain& ui() { return *UIMain::instance(); }

// Null while no guide panel is cached, which is why the bubble methods ask for it after showGuide
// and still test the result.
IGuidePanel* guidePanel() {
    if (!UIMain::exists()) return nullptr;
    return dynamic_cast<IGuidePanel*>(ui().cachedPanel(UiConstant::PANEL_GUIDE).get());
}

}  // namespace

// --- switch and instance

bool GuideModule::guideDisable() {
    // The player's text wins over the project setting, and "on" is looked for before "off": "on
    // save" enables, "off save" disables, while an empty text or one with neither word falls back
    // to the project setting.
    const auto& s = switchState();
    const bool project = ProjectSettingContainer::instance()->guideDisable;
    if (!s.state || s.state->empty()) return project;
    if (contains(*s.state, "on")) return false;
    if (contains(*s.state, "off")) return true;
    return project;
}

void GuideModule::changeGuideEnable(const std::string& state) {
    // The old answer has to be taken before the text is replaced; the test further down compares
    // the two to find a change from on to off.
    const bool wasOff = guideDisable();
    switchState().state = state;
    auto& p = Properties::instance();
    // Without the word "save" the stored text is removed, so the change lasts for this run and the
    // next one starts from the project setting.
    if (contains(state, "save")) p.setProperty(STATE_KEY, amf::Value(state), true);
    else p.removeProperty(STATE_KEY, true);
    // Turning the tutorial on, or leaving it as it was, needs no work on the screen. The lines
    // below run just for a change from on to off.
    if (wasOff || !guideDisable()) return;
    // Off means no hint is shown from now on: the one on screen goes with its touch shield, and home's controls
    // that the tutorial held closed open at once, not only after the next home refresh.
    if (hasModule<GuideModule>()) readModule<GuideModule>()->endGuideMode();
    if (UIMain::exists()) {
        ui().hideGuide();
        ui().hideQuickGuide();
        ui().setGuideMode(false);
    }
    GuideFeatureLink::get().setRootTouchable(true);
    // instance() reads the switch again, so with the tutorial now off this call goes to
    // GuideChildModule and not to this class.
    instance()->openHomeBtn();
}

// Without a text the struct is left unread, so the next use loads the settings store again. With a
// text, the assignment comes last and replaces whatever the store supplied.
void GuideModule::resetSwitchForTests(std::optional<std::string> state) {
    switchState() = Switch{};
    if (!state) return;
    switchState().read = true;
    switchState().state = std::move(state);
}

// The module is chosen afresh on each call. A pointer kept across changeGuideEnable would still
// name the module of the earlier setting.
std::shared_ptr<GuideModule> GuideModule::instance() {
    auto& s = switchState();
    const bool off = guideDisable();
    if (off != s.remembered) s.remembered = off;
    if (off) return readModule<GuideChildModule>();
    return readModule<GuideModule>();
}

// Returns a reference to the static function so that the way messages leave can be replaced. An
// empty function is allowed: sendMsg then marks the step and sends nothing.
std::function<void(const NetMessagePtr&)>& GuideModule::sender() {
    static std::function<void(const NetMessagePtr&)> s = [](const NetMessagePtr& m) {
        GameMain::instance().link().sendMsg(m);
    };
    return s;
}

void GuideModule::initDesignData() { GuideContainer::registerClassAliases(); }

void GuideModule::initNetwork() { registerMessageClass<CGuideStepRequest>(CGuideStepRequest::MSG_NUM); }

// --- progress

bool GuideModule::done(const std::string& stepId) {
    // With no user loaded no step counts as done, so gates built on this stay closed.
    const auto& u = UserManager::instance().user;
    if (!u) return false;
    auto it = u->guideStep.find(stepId);
    // The entry has to be a boolean and true. A missing key, a stored false or a value of another
    // type reads as not done.
    return it != u->guideStep.end() && it->second.isBool() && it->second.asBool();
}

// The chapter id is built from the two digits of the stage id: "ins02_06" gives "cha02". The
// length test keeps substr(3, 2) within the text and makes a shorter id count as not passed.
bool GuideModule::passed(const std::string& stageId) {
    const auto& u = UserManager::instance().user;
    if (!u || stageId.size() < 5) return false;
    return u->passStorylineInstance("cha" + stageId.substr(3, 2), stageId);
}

void GuideModule::sendMsg(const std::string& guideId) {
    // The mark is set before the message goes out and waits for no answer. Callers rely on this:
    // done() is already true on the line after sendMsg, so the next lookup moves on to the
    // following step.
    if (const auto& u = UserManager::instance().user) u->guideStep[guideId] = amf::Value(true);
    auto msg = std::make_shared<CGuideStepRequest>();
    msg->guideId = guideId;
    msg->bl = true;
    if (auto& send = sender()) send(msg);
    Utility::debug(kClass, "新手引导保存步骤：" + guideId);
}

// Sets the module's own flag alone. UIMain keeps a separate guide mode, which endGuideMode and
// checkOpenFuntion change together with this one.
void GuideModule::guideMode(bool v) { _guideMode = v; }

// Bubble positions are written for a 1280 by 720 stage, and these two offsets keep them centred on
// another size. A width of 1600 gives 160, one of 1200 gives -40.
int32_t GuideModule::dx() const { return UIMain::exists() ? static_cast<int32_t>((ui().uiWidth() - 1280) / 2) : 0; }
int32_t GuideModule::dy() const { return UIMain::exists() ? static_cast<int32_t>((ui().uiHeight() - 720) / 2) : 0; }

// --- gates

bool GuideModule::openMoneyShop() const { return done(UiConstant::GUIDE_STEP_22); }

// Tabs 3 and 4 share one gate, and a tab not named here is open. The lessons work on these tabs
// before their step is saved, so onSelectHero enables them itself.
bool GuideModule::heroTabOpen(int32_t tab) const {
    if (tab == 2) return done(UiConstant::GUIDE_STEP_02);
    if (tab == 3 || tab == 4) return done(UiConstant::GUIDE_STEP_11);
    return true;
}

// The text is the stage the player still has to win, given even when the slot is already open.
// Slot 3 opens with ins02_06 and is the one checkTacticalGuide points at; slots not listed are
// open with an empty text.
std::pair<bool, std::string> GuideModule::tacticalSlot(int32_t slot) const {
    if (slot == 1) return {passed("ins03_06"), "3-6"};
    if (slot == 3) return {passed("ins02_06"), "2-6"};
    if (slot == 5) return {passed("ins04_06"), "4-6"};
    return {true, ""};
}

std::optional<bool> GuideModule::openBattleCloseBtn() const { return passed("ins04_06"); }
bool GuideModule::getRoziviOpen() const { return done(UiConstant::GUIDE_STEP_18); }
bool GuideModule::getArtifaceOpen() const { return done(UiConstant::GUIDE_STEP_28); }
bool GuideModule::getHeroStarUpOpen() const { return passed("ins02_05"); }
bool GuideModule::openForest() const { return done(UiConstant::GUIDE_STEP_20); }
bool GuideModule::openTacticalPetTab() const { return done(UiConstant::GUIDE_STEP_20); }
bool GuideModule::openHeroBattleTab() const { return passed("ins04_06"); }

// Two kinds of gate are mixed here. A key on passed() opens as soon as the stage is won, so
// TRINKET is there before its lesson, while a key on done() waits until its lesson has been saved.
// HERO, BAG and BATTLE are not in the list and keep the state they have.
void GuideModule::openHomeBtn() {
    auto& link = GuideFeatureLink::get();
    if (!link.hasHome()) return;
    // The first top-up button needs both conditions: a state other than 2, and a project setting
    // that does not switch it off.
    const bool firstTopUp = link.firstTopUpState() != 2 && !ProjectSettingContainer::instance()->topUpFirstDisable;
    const std::vector<std::pair<int32_t, bool>> keys = {
        {ARMOR, done(UiConstant::GUIDE_STEP_14)},
        {TRINKET, passed("ins03_06")},
        {DRMON, passed("ins04_03")},
        {ARTIFACT, passed("ins07_06")},
        {ASTROLABE, done(UiConstant::GUIDE_STEP_25)},
        {MALL, true},
        {BONUS, done(UiConstant::GUIDE_STEP_05)},
        {RANK, true},
        {ACTIVITY, true},
        {LOGIN_BONUS, !link.carnivalViewClosed()},
        {FIGHTING, false},
        {SIGN, done(UiConstant::GUIDE_STEP_15)},
        {FRIENDS, true},
        {FIRST_TOPUP, firstTopUp},
        {ARENA, passed("ins05_06")},
        {MYSTERY_SHOP, done(UiConstant::GUIDE_STEP_22)},
        {ACTIVITY_INST, false},  // not yet open: its building answers with its "opening soon" bubble
        {FOREST, done(UiConstant::GUIDE_STEP_20)},
        {UNION, done(UiConstant::GUIDE_STEP_23)},
        {TOWER, passed("ins06_06")},
        {LOTTERY, done(UiConstant::GUIDE_STEP_08)},
        {ARTIFACT_BATTLE, done(UiConstant::GUIDE_STEP_29)},
        {RES_ROB, done(UiConstant::GUIDE_STEP_30)},
        {SCHOOL, passed("ins06_03")},
    };
    // The flags are set for the whole list first and refreshBtn follows once. The red dots come
    // last, as they belong to the buttons just set.
    for (const auto& [key, visible] : keys) link.setBtnVisible(key, visible);
    link.refreshBtn();
    refreshTips();
}

void GuideModule::refreshTips() {
    auto& link = GuideFeatureLink::get();
    if (!link.hasHome()) return;
    // Each gate decides whether a red dot may appear; the feature itself decides whether there is
    // anything to show. ARMOR, for example, needs ins02_02 won and a true answer from featureTips.
    const std::vector<std::pair<int32_t, bool>> gates = {
        {HERO, done(UiConstant::GUIDE_STEP_02)}, {BONUS, done(UiConstant::GUIDE_STEP_04)}, {ACTIVITY, true},
        {SIGN, passed("ins02_04")},              {LOGIN_BONUS, true},                     {TRINKET, passed("ins02_06")},
        {DRMON, true},                           {ARMOR, passed("ins02_02")},             {MALL, true},
        {ASTROLABE, true},                       {SCHOOL, passed("ins06_03")},
    };
    // With a closed gate the feature is not asked at all, and the dot is cleared.
    for (const auto& [key, gate] : gates) link.setTipsVisible(key, gate && link.featureTips(key));
    link.setTipsVisible(ARTIFACT, false);
    link.refreshBtnTips();
}

// Announces a level step while the player is on a screen other than the battle. The tap only
// returns home; checkOpenFuntion holds the same two level limits and starts the lesson itself.
void GuideModule::levelOpenGuide() {
    if (!UIMain::exists()) return;
    const auto cur = ui().curPanel();
    if (cur == std::optional<std::string>(PANEL_BATTLE)) return;
    const auto& u = UserManager::instance().user;
    if (!u) return;
    std::string step;
    // The lower level is tested first, so a player of level 30 with both steps open gets
    // GUIDE_STEP_25 now and GUIDE_STEP_30 after that one is saved.
    if (u->level >= 19 && !done(UiConstant::GUIDE_STEP_25)) step = UiConstant::GUIDE_STEP_25;
    else if (u->level >= 28 && !done(UiConstant::GUIDE_STEP_30)) step = UiConstant::GUIDE_STEP_30;
    else return;
    // Measured from the right edge: on a 1280 wide stage the home button's bubble stands at 977.
    // The task screen points at the back button instead, at 1112.
    const int32_t x = static_cast<int32_t>(ui().uiWidth()) - (cur == std::optional<std::string>(PANEL_BONUS) ? 168 : 303);
    aim(cur == std::optional<std::string>(PANEL_BONUS) ? GuideControl::TopBack : GuideControl::TopHome);
    showBtnGuide(step, 1, x, -15, follow(&GuideModule::onClickBackHome));
}

// The milestones run from the latest to the earliest, and the first one done decides. With
// step_n15_01 done but step_n17 open the hint is guide_04. A new milestone has to be placed above
// the ones it follows, or it is hidden by them.
void GuideModule::showQuickGuide() {
    static const std::vector<std::pair<const char*, const char*>> milestones = {
        {"step_n29", nullptr},     {"step_n27", "guide_08"}, {"step_n21", "guide_07"},
        {"step_n20", "guide_06"},  {"step_n17", "guide_05"}, {"step_n15_01", "guide_04"},
        {"step_n14", "guide_03"},  {"step_n13", "guide_02"}, {"step_n09", "guide_01"},
    };
    // Stays null in two cases: no milestone is reached, or step_n29 is done, whose entry has no
    // hint. Both leave the method before anything is shown.
    const char* hint = nullptr;
    for (const auto& [step, id] : milestones)
        if (done(step)) {
            hint = id;
            break;
        }
    if (!hint || !UIMain::exists()) return;
    auto table = GuideContainer::instance();
    const auto* list = table ? table->readQuickGuideData(hint) : nullptr;
    std::vector<amf::Value> entries;
    if (list)
        for (const auto& e : *list) entries.emplace_back(e);
    Fn<void(const amf::Value&)> jump;
    // guide_08 gets an empty callback, so its box has nowhere to jump to.
    if (std::string(hint) != "guide_08") {
        const std::string id = hint;
        // An index that is not a number is taken as entry 0.
        jump = Fn<void(const amf::Value&)>([w = weak_from_this(), id](const amf::Value& index) {
            if (auto self = w.lock()) self->onClickJumpPanel(id, index.isNumber() ? static_cast<int32_t>(index.toNumber()) : 0);
        });
    }
    ui().showQuickGuide(hint, amf::Value(amf::makeArray(std::move(entries))), jump);
}

// --- primitives

Fn<void()> GuideModule::follow(void (GuideModule::*method)()) {
    // The callback holds the module weakly, so a bubble or timer that outlives the module does
    // nothing when it fires. It also means the module must be owned by a shared_ptr.
    return Fn<void()>([w = weak_from_this(), method] {
        if (auto self = w.lock()) ((*self).*method)();
    });
}

// Shows a bubble on a round button, given by its point without a size. Call aim() right before it
// to tie the bubble to a control; otherwise it stays at x and y.
void GuideModule::showBtnGuide(const std::string& stepId, int32_t step, int32_t x, int32_t y, const Fn<void()>& cb,
                               int32_t delay) {
    // A wait started by an earlier bubble must not replace the one shown now, so both handles are
    // dropped first. Code that wants a recheck for this bubble has to set it after this call.
    recheck_.reset();
    settle_.reset();
    if (!UIMain::exists()) {
        // The aim is thrown away with the bubble. Left in place, it would attach itself to the
        // next bubble shown.
        aim_.reset();
        return;
    }
    shownStep_ = stepId;
    shownSub_ = step;
    auto& root = ui();
    // The old bubble is taken down before the new one is put up, also when both belong to the same
    // step.
    root.hideGuide();
    auto bubble = GuideContainer::instance() ? GuideContainer::instance()->readGuideUiData(stepId, step, true) : nullptr;
    root.showGuide(bubble, x, y, cb, 0, 0, delay);
    if (auto* g = guidePanel()) {
        g->setClickAreaType(SHOW_CLICK_COMMON);
        g->setShowHand(true);
        g->showBlackBg(true, x, y, SHOW_CLICK_COMMON);
    }
    applyAim();
}

void GuideModule::applyAim() {
    // Taking the aim out empties the member, so one aim serves one bubble. A bubble shown without
    // a new aim is then not tied to the control of the previous one.
    const auto a = std::exchange(aim_, std::nullopt);
    shownControl_.reset();
    if (a) shownControl_ = std::make_pair(a->control, a->index);
    auto* g = guidePanel();
    if (!a || !g) return;
    const auto control = a->control;
    const int32_t index = a->index;
    // The anchor is a function and not a fixed box: it asks for the control's place when it is
    // called, so a control that is put up or moved after the bubble is still found.
    g->setAnchor([control, index] { return GuideFeatureLink::get().controlBox(control, index); });
}

// Shows a bubble on a rectangular area. The tap area is two units wider on each side and the cut
// in the dark cover is smaller: for 245 by 490 at (100, 140) the tap area is 249 by 494 at (98,
// 138) and the cut is 237 by 482 at (102, 142).
void GuideModule::showCommonGuide(const std::string& stepId, int32_t step, int32_t x, int32_t y, const Fn<void()>& cb,
                                  int32_t w, int32_t h, bool hand, int32_t delay) {
    recheck_.reset();
    settle_.reset();
    if (!UIMain::exists()) {
        aim_.reset();
        return;
    }
    shownStep_ = stepId;
    shownSub_ = step;
    auto& root = ui();
    root.hideGuide();
    auto bubble = GuideContainer::instance() ? GuideContainer::instance()->readGuideUiData(stepId, step, false) : nullptr;
    root.showGuide(bubble, x - 2, y - 2, cb, w + 4, h + 4, delay);
    if (auto* g = guidePanel()) {
        g->showBlackBg(false, x + 2, y + 2, SHOW_CLICK_COMMON, w - 8, h - 8);
        // The hand is set after the cover, and hand = false leaves a bubble that explains a
        // control without the pointing hand.
        g->setShowHand(hand);
    }
    applyAim();
}

// Plays the announcement of a newly opened function and puts up the lesson's bubble when it
// closes. False means that nothing was shown; checkOpenFuntion uses this to leave guide mode off.
bool GuideModule::showOpenGuide(int32_t type, const std::string& stepId, int32_t step, const Fn<void()>& cb, int32_t x,
                                int32_t y) {
    auto table = GuideContainer::instance();
    auto record = table ? table->readGuideOpenFuntion(type) : nullptr;
    if (!record || !UIMain::exists()) {
        Utility::debug(kClass, "no function-open record for type " + std::to_string(type) + " of " + stepId);
        return false;
    }
    // The same object goes to the announcement and into the closing callback. The callback reads x
    // and y from it when the announcement ends, and a missing or non-numeric entry counts as 0.
    auto param = amf::makeObject();
    param->set("id", amf::Value(stepId));
    param->set("step", amf::Value(step));
    param->set("x", amf::Value(x));
    param->set("y", amf::Value(y));
    const amf::Value value(param);
    recheck_.reset();
    ui().showGuideOpenFunction(record->description, type,
                               Fn<void()>([w = weak_from_this(), type, stepId, step, cb, param] {
                                   auto self = w.lock();
                                   if (!self) return;
                                   auto num = [&](const char* k) {
                                       const amf::Value* v = param->find(k);
                                       return v && v->isNumber() ? static_cast<int32_t>(v->toNumber()) : 0;
                                   };
                                   self->onHideFinished(type, stepId, step, cb, num("x"), num("y"));
                               }),
                               value);
    return true;
}

// Runs when the announcement has closed. The record's type doubles as the home key: ARMOR is 3 and
// leads to home's hero, BONUS is 102 and leads to its own button. The aim is set here and not
// before the announcement, because the bubble that takes it is created only now.
void GuideModule::onHideFinished(int32_t type, const std::string& stepId, int32_t step, const Fn<void()>& cb, int32_t x,
                                 int32_t y) {
    // A hero sub-menu feature is announced on home's hero, which opens the sub-menu; the rest on their own
    // button or building.
    if (type < 100) aim(GuideControl::HeroFigure);
    else aim(GuideControl::HomeKey, type);
    showBtnGuide(stepId, step, x, y, cb);
    refreshTips();
}

void GuideModule::onHideGuide() {
    // This is the last tap of several lessons, and for the formation's pet lesson it also does the
    // work: between the two steps it puts pet 0 into the slot and saves GUIDE_STEP_20_01.
    if (done(UiConstant::GUIDE_STEP_20) && !done(UiConstant::GUIDE_STEP_20_01)) {
        GuideFeatureLink::get().setGuideRoziviPetTacticalSlot(0);
        sendMsg(UiConstant::GUIDE_STEP_20_01);
    }
    endGuideMode();
}

// The common end of a lesson. It drops both waits, takes the bubble down and clears UIMain's guide
// mode together with the module's flag, so a method that gives up calls this and not hideGuide
// alone. It can be called again without harm to the state.
void GuideModule::endGuideMode() {
    recheck_.reset();
    settle_.reset();
    if (UIMain::exists()) {
        ui().hideGuide();
        ui().setGuideMode(false);
    }
    _guideMode = false;
}

// Hides the bubble, waits until the requests of the last tap have been answered, then runs the
// continuation. With a control given, it also waits for that control to be on the stage. There is
// one wait at a time: a second call replaces the first.
void GuideModule::afterAnswers(const Fn<void()>& then, std::optional<GuideControl> control) {
    if (UIMain::exists()) ui().hideGuide();
    settled_ = then;
    settleControl_ = control;
    settleLooks_ = 0;
    settleQuiet_ = 0;
    // The timer callback holds a bare this, so its handle is kept in a member and goes with the
    // module. The runLater callbacks take a weak pointer instead, since they have no handle.
    settle_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn([this](const amf::Value&) { onSettleLook(); }), 1);
}

// Three quiet frames in a row: an answer may send the next request of the screen a frame later. After 20 s
// without quiet the step goes on all the same, as the screen then stands.
void GuideModule::onSettleLook() {
    auto& link = GuideFeatureLink::get();
    // One look with a request still open starts the count again from zero.
    settleQuiet_ = link.awaitingAnswer() ? 0 : settleQuiet_ + 1;
    // The control is waited for during the first 60 looks. After that the step goes on without it,
    // and the continuation's own test decides what to do.
    const bool placed = !settleControl_ || settleLooks_ >= 60 || link.controlBox(*settleControl_, 0).has_value();
    // With no request open and no control to wait for, the first two looks arm the timer again and
    // the third goes on. The look counter rises just on the way to another look, and reaching 600
    // ends the wait whatever is still open.
    if ((settleQuiet_ < 3 || !placed) && ++settleLooks_ < 600) {
        settle_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn([this](const amf::Value&) { onSettleLook(); }), 1);
        return;
    }
    // The continuation is taken out before it runs because it may start a new wait:
    // offerArmorStrengthen can lead through to another afterAnswers. Clearing the member
    // afterwards would erase that new continuation.
    const Fn<void()> then = std::exchange(settled_, Fn<void()>());
    if (then) then();
}

// A control can be offered when the feature allows it, it stands on the stage and it is not
// greyed. An empty answer from controlEnabled differs from false, so a control that cannot be
// greyed passes the last test.
bool GuideModule::usable(GuideControl control, bool enabled, int32_t index) {
    auto& link = GuideFeatureLink::get();
    return enabled && link.controlBox(control, index).has_value() && link.controlEnabled(control, index) != false;
}

// The way out when a control the lesson needs cannot be found: it logs what was missing and ends
// guide mode, so the player is not left waiting for a tap that cannot come.
void GuideModule::unguided(const std::string& what) {
    Utility::debug(kClass, "新手引导：" + what + " is not there; the step ends here");
    endGuideMode();
}

// --- A. the first battle

bool GuideModule::startGuideFight() {
    // The result tells the caller whether the battle was entered. Three cases give false: the step
    // is done, the project setting guideFight is on, or there is no stage for it.
    if (done(UiConstant::GUIDE_STEP_00)) return false;
    if (ProjectSettingContainer::instance()->guideFight) return false;
    auto& link = GuideFeatureLink::get();
    auto self = weak_from_this();
    const bool entered = link.enterGuideFight(
        [self] {
            if (auto s = self.lock()) s->onGuideFightFinished();
        },
        [self](bool win) {
            if (auto s = self.lock()) s->onGuideFightEnd(win);
        });
    if (!entered) {
        Utility::debug(kClass, "no first-battle stage in the tutorial table: home is shown at once");
        return false;
    }
    // The screen is cleared only after the battle has really been entered. On the failing path
    // above, background and layer stay as they are for home.
    if (UIMain::exists()) ui().removeUIBackground();
    if (auto* layer = DisplayHost::get().layer2d()) layer->removeChildren();
    GlobalTimer::instance().runLater(15, [] { GuideFeatureLink::get().removeLoginMc(); });
    return true;
}

// The tutorial battle's result display is fixed to a win with three stars and does not depend on
// how the fight went.
void GuideModule::onGuideFightFinished() { GuideFeatureLink::get().playWinLoseAni(true, 3); }

void GuideModule::onGuideFightEnd(bool win) {
    // Only a win saves the step. After a loss it stays open, so startGuideFight can enter the
    // battle again; home is shown in both cases.
    if (win && !done(UiConstant::GUIDE_STEP_00)) sendMsg(UiConstant::GUIDE_STEP_00);
    GuideFeatureLink::get().showHome();
}

// --- B. the step chain

void GuideModule::checkOpenFuntion() {
    auto& link = GuideFeatureLink::get();
    recheck_.reset();
    // Catches up on a stage that is won while its step was not saved. It stands before the early
    // return, so progress is corrected even when no bubble can be shown, and at most one of the
    // two steps is saved in a call.
    if (!done(UiConstant::GUIDE_STEP_01) && passed("ins01_01")) sendMsg(UiConstant::GUIDE_STEP_01);
    else if (!done(UiConstant::GUIDE_STEP_04) && passed("ins02_01")) sendMsg(UiConstant::GUIDE_STEP_04);
    if (link.guideIsTowPanel() || !UIMain::exists()) return;

    const int32_t dX = dx(), dY = dy();
    // Used for the lessons that begin on home's hero. On a 720 high stage the y is 260.
    const int32_t heroX = 560, heroY = static_cast<int32_t>(ui().uiHeight() / 2 - 100);
    // The battle button and the draw building where this town draws them, else at their design points.
    auto homeTarget = [&link](int32_t key, int32_t x, int32_t y) {
        // The bubble's point lies 80 left of and above the centre: a battle button centred at
        // (640, 590) gives (560, 510).
        if (auto c = link.homeCentre(key))
            return std::make_pair(static_cast<int32_t>(c->first) - 80, static_cast<int32_t>(c->second) - 80);
        return std::make_pair(x, y);
    };
    const auto [battleX, battleY] = homeTarget(BATTLE, 563 + dX, 510 + dY);
    const auto [lotteryX, lotteryY] = homeTarget(LOTTERY, 930 + dX, 445 + dY);
    enum class Show { Btn, Open, BtnSave };
    // One lesson's start on home. The chain is linear: each row names the row before it as prev,
    // so inserting a step means changing the prev of the row that follows as well.
    struct Row {
        const char* step;
        const char* prev;
        // The stage that must be won before the step may start; null when finishing the previous
        // step is enough.
        const char* stage;
        Show show;
        // The home key of the control, and for an Open row also the type of its announcement
        // record. It is 0 for the bubbles on the battle button and the hero, which are told apart
        // by tap.
        int32_t type;
        int32_t sub;
        int32_t x, y;
        // Null for the rows without a guided screen, UNION and SCHOOL. Their tap comes from
        // openAndEnd.
        void (GuideModule::*tap)();
    };
    auto S = &GuideModule::onClickShowBattleList;
    auto H = &GuideModule::onClickHeroMc;
    // step_n25 and step_n30 are absent on purpose of the flow: they depend on the player's level
    // and are handled in the last branch below.
    const std::vector<Row> rows = {
        {"step_n01", nullptr, nullptr, Show::Btn, 0, 1, battleX, battleY, S},
        {"step_n02", "step_n01", nullptr, Show::Btn, 0, 1, battleX, battleY, S},
        {"step_n03", "step_n02", nullptr, Show::Btn, 0, 1, heroX, heroY, H},
        {"step_n11", "step_n03", nullptr, Show::Btn, 0, 1, heroX, heroY, H},
        {"step_n04", "step_n11", nullptr, Show::Btn, 0, 1, battleX, battleY, S},
        {"step_n05", "step_n04", nullptr, Show::Open, BONUS, 2, -17, -20, &GuideModule::onClickBonus},
        {"step_n06", "step_n05", nullptr, Show::Btn, 0, 1, battleX, battleY, S},
        {"step_n07", "step_n06", nullptr, Show::Btn, 0, 1, battleX, battleY, S},
        {"step_n08", "step_n07", nullptr, Show::Open, LOTTERY, 2, 0, 0, &GuideModule::onClickLottery},
        {"step_n09", "step_n08", nullptr, Show::Btn, LOTTERY, 1, lotteryX, lotteryY, &GuideModule::onClickLottery},
        {"step_n10", "step_n09", nullptr, Show::Btn, 0, 1, battleX, battleY, S},
        {"step_n13", "step_n10", "ins02_06", Show::Btn, BONUS, 2, -17, -20, &GuideModule::onClickBonus},
        {"step_n14", "step_n13", "ins03_02", Show::Open, ARMOR, 3, heroX, heroY, H},
        {"step_n15", "step_n14", "ins03_04", Show::Open, SIGN, 3, 70, -20, &GuideModule::onClickSingBonus},
        {"step_n15_01", "step_n15", nullptr, Show::BtnSave, BONUS, 1, -17, -20, &GuideModule::onClickQuickHint},
        {"step_n16", "step_n15_01", "ins03_06", Show::Open, TRINKET, 3, heroX, heroY, H},
        {"step_n17", "step_n16", nullptr, Show::Btn, 0, 1, heroX, heroY, H},
        {"step_n18", "step_n17", "ins04_03", Show::Open, DRMON, 3, heroX, heroY, H},
        {"step_n19", "step_n18", nullptr, Show::Btn, 0, 1, heroX, heroY, H},
        {"step_n20", "step_n19", nullptr, Show::Open, FOREST, 2, 0, 0, &GuideModule::onClickForest},
        {"step_n21", "step_n20", "ins04_06", Show::Btn, 0, 2, battleX, battleY, S},
        {"step_n22", "step_n21", "ins05_02", Show::Open, MYSTERY_SHOP, 3, 0, 0, &GuideModule::onClickCommonShop},
        {"step_n23", "step_n22", "ins05_04", Show::Open, UNION, 3, 0, 0, nullptr},
        {"step_n24", "step_n23", "ins05_06", Show::Open, ARENA, 3, 0, 0, &GuideModule::onClickArenaBtn},
        {"step_n26", "step_n24", "ins06_03", Show::Open, SCHOOL, 3, 0, 0, nullptr},
        {"step_n27", "step_n26", "ins06_06", Show::Open, TOWER, 3, 0, 0, &GuideModule::onClickTower},
        {"step_n28", "step_n27", "ins07_06", Show::Open, ARTIFACT, 3, heroX, heroY, H},
        {"step_n29", "step_n28", nullptr, Show::Open, ARTIFACT_BATTLE, 2, 0, 0, &GuideModule::onClickArtifactInstBtn},
    };
    bool started = false;
    const Row* due = nullptr;
    // The search stops at the first open step, even if its stage is still to be won, so no later
    // lesson can overtake it.
    for (const auto& r : rows)
        if ((!r.prev || done(r.prev)) && !done(r.step)) {
            due = &r;
            break;
        }
    // An open step whose stage is not won goes to the else branch. With step_n13 done, ins03_02
    // not won and level 19, the astrolabe lesson can run in between.
    if (due && (!due->stage || passed(due->stage))) {
        const Fn<void()> cb = due->tap ? follow(due->tap) : openAndEnd(due->step, due->type);
        if (due->show == Show::Open) {
            started = showOpenGuide(due->type, due->step, due->sub, cb, due->x, due->y);
        } else {
            // The aim follows from the tap method first and from the key second, because the
            // battle and hero rows carry type 0.
            if (due->tap == S) aim(GuideControl::HomeKey, BATTLE);
            else if (due->tap == H) aim(GuideControl::HeroFigure);
            else if (due->show == Show::BtnSave) aim(GuideControl::QuickHint);
            else aim(GuideControl::HomeKey, due->type);
            showBtnGuide(due->step, due->sub, due->x, due->y, cb, 10);
            started = true;
            // The battle button and the draw building are the targets that the town itself places,
            // so these may lack a centre when home has just been opened.
            const bool onTown = due->tap == &GuideModule::onClickShowBattleList || due->type == LOTTERY;
            if (onTown && !link.homeCentre(due->type == LOTTERY ? LOTTERY : BATTLE) && rechecks_ < 6) {
                // Tries again up to six times, five frames apart, as long as the town has not
                // placed the building. This has to come after showBtnGuide, which drops recheck_.
                // Once the tries are used up, the bubble stays at its design point and the counter
                // starts over.
                ++rechecks_;
                recheck_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn([this](const amf::Value&) {
                    if (UIMain::exists() && ui().curPanel() == std::optional<std::string>(PANEL_HOME)) checkOpenFuntion();
                }), 5);
            } else {
                rechecks_ = 0;
            }
            if (due->show == Show::BtnSave) {
                // This step is saved when its bubble is shown, not when it is tapped. The order
                // matters: step_n15_01 is the milestone of guide_04, so showQuickGuide finds that
                // hint only after the save.
                sendMsg(due->step);
                showQuickGuide();
            }
        }
    } else {
        // Nothing of the chain is due (or its stage is still to win): the level steps may run.
        const auto& u = UserManager::instance().user;
        // Without a user the level is 0 and neither level step can start.
        const int32_t level = u ? u->level : 0;
        if (level >= 19 && !done(UiConstant::GUIDE_STEP_25))
            started = showOpenGuide(ASTROLABE, UiConstant::GUIDE_STEP_25, 3, follow(&GuideModule::onClickHeroMc), heroX, heroY);
        else if (level >= 28 && !done(UiConstant::GUIDE_STEP_30))
            started = showOpenGuide(RES_ROB, UiConstant::GUIDE_STEP_30, 3, follow(&GuideModule::onClickResRob));
    }
    // Without a lesson, a bubble left from an earlier state is removed. Both guide flags then
    // follow started, so they are also switched off here when nothing is due.
    if (!started) ui().hideGuide();
    _guideMode = started;
    ui().setGuideMode(started);
    Utility::debug(kClass, std::string("新手引导：") + (started ? "a step is shown" : "nothing is due"));
}

// --- C. the formation step

void GuideModule::checkTacticalGuide() {
    // Runs only between the two steps: the slot has been opened by the stage behind step 13 and
    // the lesson about it has not been finished.
    if (!done(UiConstant::GUIDE_STEP_13) || done(UiConstant::GUIDE_STEP_13_01)) return;
    // The substitute slot the second chapter's end opened.
    aim(GuideControl::FormationSlot, 3);
    showCommonGuide(UiConstant::GUIDE_STEP_13_01, 1, 505 + dx(), 415 + dy(), follow(&GuideModule::onClickTacticalCenter),
                    140, 160, false, 7);
}

void GuideModule::onClickTacticalCenter() {
    auto& link = GuideFeatureLink::get();
    int32_t p = 8;
    // Looks through the first eight list positions for a card that is not in a slot. A position
    // without a card gives an empty answer, which is not equal to false and is passed over.
    for (int32_t i = 0; i < 8; ++i)
        if (link.tacticalCardInSlot(i) == false) {
            p = i;
            break;
        }
    // Kept for the tap, so that onClickTacticalHero places the same card the bubble stands on.
    tacticalIndex = p;
    aim(GuideControl::FormationCard, p);
    // The card row is laid out on a height of 600, so it has its own offset. On a 720 high stage
    // this is 60 and the bubble's y is 150; the card at position 2 has x 359 before dx.
    const int32_t dy600 = UIMain::exists() ? static_cast<int32_t>((ui().uiHeight() - 600) / 2) : 0;
    showCommonGuide(UiConstant::GUIDE_STEP_13_01, 2, 79 + 140 * p + dx(), 90 + dy600,
                    follow(&GuideModule::onClickTacticalHero), 140, 160, true, 7);
}

void GuideModule::onClickTacticalHero() {
    // The tap places the card and moves on to the start button. The step is not saved yet:
    // onClickStarFight does that, so a player who leaves earlier gets the lesson again.
    GuideFeatureLink::get().setGuideTacticalSlot(tacticalIndex);
    aim(GuideControl::FormationStart);
    showCommonGuide(UiConstant::GUIDE_STEP_13_01, 3, 958 + dx(), 584 + dy(), follow(&GuideModule::onClickStarFight), 268,
                    94, true, 7);
}

// --- D. the fight hooks

void GuideModule::checkFightWinLose(const std::string& insId, bool bWin) {
    // The flag is raised at once although the bubble comes later, so the player cannot tap away
    // from the result in between. A loss counts just for the stages marked alsoLoss.
    if (const auto* f = fightStepOf(insId); f && (bWin || f->alsoLoss)) _guideMode = true;
    if (_guideMode && UIMain::exists()) {
        ui().guideLayer()->setTouchable(false);
        ui().setGuideMode(true);
    }
    auto self = weak_from_this();
    // The hook waits for the result display, longer after a win than after a loss. It looks the
    // step up again by stage id when it runs.
    if (bWin)
        GlobalTimer::instance().runLater(90, [self, insId] {
            if (auto s = self.lock()) s->onWinHook(insId);
        });
    else
        GlobalTimer::instance().runLater(40, [self, insId] {
            if (auto s = self.lock()) s->onLoseHook(insId);
        });
}

void GuideModule::onWinHook(const std::string& insId) {
    // Clears the stage position set by onClickChapter. This happens on each win, before the test
    // for a guided stage.
    GuideFeatureLink::get().setGuideShowInstanceInfo(-1);
    const auto* f = fightStepOf(insId);
    if (!f || !UIMain::exists()) return;
    // The result buttons hang on the lower edge, so the whole extra height is added, not half of
    // it as in dy(). At a height of 820 the next-stage button's bubble has y 713.
    const int32_t H = static_cast<int32_t>(ui().uiHeight() - 720);
    const int32_t homeX = static_cast<int32_t>(ui().uiWidth()) - 303;
    const std::string step = f->step;
    // These three steps are followed by another stage, so the bubble goes on the next-stage
    // button. Saving comes first: after step_n01 the tap's lookup finds step_n02 and opens stage
    // position 1.
    if (step == "step_n01" || step == "step_n06" || step == "step_n10") {
        sendMsg(step);
        aim(GuideControl::ResultNext);
        showCommonGuide(step, 6, 778 + dx(), 613 + H, follow(&GuideModule::onClickNextInstance), 270, 92, true);
    } else if (step == "step_n02" || step == "step_n04" || step == "step_n07") {
        // Here the next lesson starts on home. The step is complete with the win and is saved
        // before the way back is shown.
        sendMsg(step);
        aim(GuideControl::TopHome);
        showBtnGuide(step, 5, homeX, -15, follow(&GuideModule::onClickBackHome));
    } else {
        // From step_n13 on, a win just leads the player home. The step stays open because its
        // lesson begins there, and that lesson's own methods save it.
        aim(GuideControl::TopHome);
        showBtnGuide(step, 1, homeX, -15, follow(&GuideModule::onClickBackHome));
    }
}

void GuideModule::onLoseHook(const std::string& insId) {
    const auto* f = fightStepOf(insId);
    // The step is not saved after a loss. onClickBackList then finds the same stage step due and
    // leads the player to its start button once more.
    if (!f || !f->alsoLoss || !UIMain::exists()) return;
    const int32_t H = static_cast<int32_t>(ui().uiHeight() - 720);
    aim(GuideControl::ResultBack);
    showCommonGuide(f->step, 2, 510 + dx(), 593 + H, follow(&GuideModule::onClickBackList), 270, 92, true);
}

void GuideModule::onClickNextInstance() {
    GuideFeatureLink::get().resultNextInstance();
    onClickChapter();
}

void GuideModule::onClickBackList() {
    GuideFeatureLink::get().resultBack();
    onClickChapter();
}

void GuideModule::onClickBackHome() {
    // Guide mode is left as it is; checkOpenFuntion sets it anew when it next runs.
    if (UIMain::exists()) ui().returnPanel(PANEL_HOME);
}

// --- the campaign and formation steps

void GuideModule::onClickShowBattleList() {
    auto& link = GuideFeatureLink::get();
    tempX = 100 + dx();
    tempY = 140 + dy();
    // Looked up before the press and used after it. When no stage step is due, the same tap may
    // belong to the hero-stage lesson, open between steps 20 and 21.
    const auto* s = dueStageStep();
    const bool heroBranch = !s && done(UiConstant::GUIDE_STEP_20) && !done(UiConstant::GUIDE_STEP_21);
    if (s) {
        tempStepId = s->step;
        tempStep = 2;
        tempX = s->cardX + dx();
    }
    if (!link.guideClickBtn(BATTLE)) {
        unguided("the battle button");
        return;
    }
    if (s) {
        aim(GuideControl::ChapterCard, s->chapterIndex);
        showCommonGuide(tempStepId, tempStep, tempX, tempY, follow(&GuideModule::onClickChapter), 245, 490, true, 15);
    } else if (heroBranch) {
        // The hero-stage tab is opened before the bubble points at it.
        link.battleListTabOpen(true);
        aim(GuideControl::HeroStageTab);
        showCommonGuide(UiConstant::GUIDE_STEP_21, 3, 639 + dx(), 15, follow(&GuideModule::onClickShowHeroBattleList),
                        190, 90, true, 0);
    } else {
        unguided("the chapter screen");
    }
}

void GuideModule::onClickChapter() {
    auto& link = GuideFeatureLink::get();
    const auto* s = dueStageStep();
    std::string chapter;
    int32_t index = 0, position = -1;
    if (s) {
        chapter = s->chapter;
        index = s->chapterIndex;
        position = s->position;
    } else if (done(UiConstant::GUIDE_STEP_10) && !done(UiConstant::GUIDE_STEP_13)) {
        chapter = "cha02";
        index = 2;
        position = 4;
    }
    if (chapter.empty()) {
        unguided("a chapter with no stage step due");
        return;
    }
    // The chapter is opened first, then the bubble is put up, and the stage position is passed on
    // last. With no stage step due, position 4 is still passed on but the player goes on without a
    // bubble.
    link.openChapter(chapter, index);
    if (s) {
        aim(GuideControl::StageStart);
        showCommonGuide(s->step, 3, 983 + dx(), 580 + dy(), follow(&GuideModule::onClickInstanceStart), 220, 94, true, 15);
    } else
        endGuideMode();
    link.setGuideShowInstanceInfo(position);
}

void GuideModule::onClickInstanceStart() {
    auto& link = GuideFeatureLink::get();
    link.battleListStarFight();
    const auto* s = dueStageStep();
    if (!s) {
        unguided("the formation screen");
        return;
    }
    // Stays -1 for the steps without a card lesson, which then go straight to the start button.
    int32_t candidate = -1;
    const std::string step = s->step;
    // The first fights are limited by slots: step_n01 closes slots 0 and 4, step_n06 opens slot 0,
    // and step_n10 opens both.
    if (step == "step_n01") {
        link.setTacticalSlotEnabled(0, false);
        link.setTacticalSlotEnabled(4, false);
        candidate = 0;
    } else if (step == "step_n06") {
        link.setTacticalSlotEnabled(0, true);
        link.setTacticalSlotEnabled(4, false);
        candidate = link.tacticalHeroIndex(s->heroId);
    } else if (step == "step_n10") {
        link.setTacticalSlotEnabled(0, true);
        link.setTacticalSlotEnabled(4, true);
        candidate = link.tacticalHeroIndex(s->heroId);
    }
    // The card bubble is shown only if the card exists and is not in a slot yet. If the player has
    // already placed the hero, or does not have it, the lesson continues at the start button.
    if (s->card != Card::None && candidate >= 0 && link.tacticalCardInSlot(candidate) == false) {
        const int32_t dy600 = UIMain::exists() ? static_cast<int32_t>((ui().uiHeight() - 600) / 2) : 0;
        aim(GuideControl::FormationCard, candidate);
        showCommonGuide(step, 4, 79 + 140 * candidate + dx(), 90 + dy600, follow(&GuideModule::onClickGuideTactical), 140,
                        160, true, 7);
    } else {
        onClickTactical(7);
    }
}

// A tap on the card bubble needs no delay, as the formation already stands; the direct way from
// onClickInstanceStart passes 7.
void GuideModule::onClickGuideTactical() { onClickTactical(0); }

void GuideModule::onClickTactical(int32_t delay) {
    auto& link = GuideFeatureLink::get();
    const auto* s = dueStageStep();
    if (!s) {
        unguided("the start-fight button");
        return;
    }
    // The candidate is worked out again because this method is reached with and without the card
    // bubble. A step with no card lesson uses position 0, and a card already in a slot is left
    // alone.
    const int32_t candidate = s->card == Card::Hero ? link.tacticalHeroIndex(s->heroId) : 0;
    if (candidate >= 0 && link.tacticalCardInSlot(candidate) == false) link.setGuideTacticalSlot(candidate);
    aim(GuideControl::FormationStart);
    showCommonGuide(s->step, s->startSub, 958 + dx(), 584 + dy(), follow(&GuideModule::onClickStarFight), 268, 94, true,
                    delay);
}

void GuideModule::onClickStarFight() {
    GuideFeatureLink::get().tacticalStarFight();
    // Guide mode ends when the fight starts. A campaign step is still open here and is saved by
    // onWinHook; only the formation lesson is saved by this tap.
    endGuideMode();
    if (done(UiConstant::GUIDE_STEP_13) && !done(UiConstant::GUIDE_STEP_13_01)) sendMsg(UiConstant::GUIDE_STEP_13_01);
}

void GuideModule::onClickShowHeroBattleList() {
    GuideFeatureLink::get().battleListClickTab(1);
    tempX = 100 + dx();
    tempY = 140 + dy();
    aim(GuideControl::ChapterCard, 1);
    showCommonGuide(UiConstant::GUIDE_STEP_21, 4, tempX, tempY, follow(&GuideModule::onClickHeroChapter), 245, 490, true, 0);
}

void GuideModule::onClickHeroChapter() {
    aim(GuideControl::StageStart);
    // The bubble is put up before the chapter opens. This works because its anchor looks for the
    // start button when it is asked, not now.
    showCommonGuide(UiConstant::GUIDE_STEP_21, 5, 983 + dx(), 580 + dy(), follow(&GuideModule::onClickHeroInstance), 220,
                    94, true, 0);
    GuideFeatureLink::get().openChapter("hcha01", 1);
    // The step is saved on opening the chapter, so the hero-stage fight itself is not required for
    // it.
    sendMsg(UiConstant::GUIDE_STEP_21);
}

void GuideModule::onClickHeroInstance() {
    GuideFeatureLink::get().battleListStarFight();
    endGuideMode();
}

// --- the hero-menu dispatcher

void GuideModule::onClickHeroMc() {
    // The sub-menu is opened first, whichever lesson follows, since the buttons in the table below
    // belong to it.
    GuideFeatureLink::get().guideClickHeroCard();
    const auto& u = UserManager::instance().user;
    const int32_t level = u ? u->level : 0;
    struct Branch {
        bool due;
        // The step whose bubble is shown, which can differ from the one due: the polish lesson
        // step_n17 borrows sub-step 4 of step_n16.
        const char* bubbleStep;
        int32_t sub;
        int32_t x;
        int32_t key;
        int32_t delay;
        Fn<void()> tap;
    };
    const Fn<void()> hero = follow(&GuideModule::onClickHero);
    const std::vector<Branch> branches = {
        {done("step_n02") && !done("step_n03"), "step_n03", 2, 555, HERO, 8, hero},
        {done("step_n03") && !done("step_n11"), "step_n11", 2, 555, HERO, 0, hero},
        {done("step_n13") && !done("step_n14"), "step_n14", 4, 701, ARMOR, 0, follow(&GuideModule::onClickEquip)},
        {done("step_n15_01") && !done("step_n16"), "step_n16", 4, 846, TRINKET, 0, follow(&GuideModule::onClickTrinket)},
        {done("step_n16") && !done("step_n17"), "step_n16", 4, 846, TRINKET, 0, follow(&GuideModule::onClickTrinket)},
        {done("step_n17") && !done("step_n18"), "step_n18", 4, 412, DRMON, 0, follow(&GuideModule::onClickRozivi)},
        {done("step_n18") && !done("step_n19"), "step_n19", 2, 412, DRMON, 0, follow(&GuideModule::onClickRoziviDevelop)},
        {level >= 19 && !done("step_n25"), "step_n25", 4, 996, ASTROLABE, 0, follow(&GuideModule::onClickAstrolabe)},
        {done("step_n27") && !done("step_n28"), "step_n28", 4, 266, ARTIFACT, 0, follow(&GuideModule::onClickArtifact)},
    };
    // The first due branch wins, so the table order is the priority. The conditions were evaluated
    // when the table was built, on entry to this tap.
    for (const auto& b : branches) {
        if (!b.due) continue;
        aim(GuideControl::HomeKey, b.key);
        showBtnGuide(b.bubbleStep, b.sub, b.x + dx(), 480 + dy(), b.tap, b.delay);
        return;
    }
    // No branch: the hero-menu page stays open with no bubble.
    endGuideMode();
}

// --- hero level-up and strengthen

int32_t GuideModule::dy760() const {
    // The hero screen's layout is 760 high, so the offset is negative on the design height: 720
    // gives -20, and a point at 230 moves to 210.
    return UIMain::exists() ? static_cast<int32_t>((ui().uiHeight() - 760) / 2) : 0;
}

bool GuideModule::heroStepDue(const char* step) {
    // Any name other than step_n03 is answered as step_n11, so this serves these two steps alone.
    if (std::string(step) == "step_n03") return done("step_n02") && !done("step_n03");
    return done("step_n03") && !done("step_n11");
}

void GuideModule::onClickHero() {
    auto self = weak_from_this();
    // The screen loads first and the lesson goes on in the callback, which does nothing if the
    // module is gone by then.
    GuideFeatureLink::get().heroShowPanel([self] {
        if (auto s = self.lock()) s->onLoadingResFinished();
    });
}

void GuideModule::onLoadingResFinished() {
    auto& link = GuideFeatureLink::get();
    // Called even when no lesson is due, because this callback is also what brings the loaded
    // screen up.
    link.heroOnShowPanel();
    const bool n03 = heroStepDue("step_n03"), n11 = !n03 && heroStepDue("step_n11");
    if (!n03 && !n11) return;
    tempStepId = n03 ? "step_n03" : "step_n11";
    const int32_t i = link.heroIndex(GUIDE_HERO);
    if (i < 0) {
        unguided("hero " + std::string(GUIDE_HERO) + " is not in the hero list");
        return;
    }
    // The list has two columns: index 3 gives column 1 and row 1, so x is 620 and y is 332 before
    // the offsets.
    tempX = 140 + 480 * (i % 2) + dx();
    tempY = 192 + 140 * (i / 2) + dy();
    aim(GuideControl::HeroRow, i);
    showCommonGuide(tempStepId, 3, tempX, tempY, follow(&GuideModule::onSelectHeroRefresh), 474, 135, true, 10);
}

// Exists because follow() takes methods without arguments. A tap in the list has to select the
// hero, hence true.
void GuideModule::onSelectHeroRefresh() { onSelectHero(true); }

void GuideModule::onSelectHero(bool refresh) {
    auto& link = GuideFeatureLink::get();
    if (heroStepDue("step_n03")) {
        link.heroSetTabEnabled(2, true);
        link.heroSelect(GUIDE_HERO);
        aim(GuideControl::HeroTab, 2);
        showCommonGuide("step_n03", 4, 50 + dx(), 372 + dy760(), follow(&GuideModule::onClickHeroLeftTab), 168, 110, true, 8);
    } else if (heroStepDue("step_n11")) {
        link.heroSetTabEnabled(3, true);
        link.heroSetTabEnabled(4, true);
        // Skipped when coming from the level-up, where the same hero is already selected.
        if (refresh) link.heroSelect(GUIDE_HERO);
        aim(GuideControl::HeroTab, 3);
        showCommonGuide("step_n11", 4, 50 + dx(), 477 + dy760(), follow(&GuideModule::onClickHeroLeftTab), 168, 110, true, 8);
    }
}

void GuideModule::onClickHeroLeftTab() {
    auto& link = GuideFeatureLink::get();
    if (heroStepDue("step_n03")) {
        link.heroInfoTab(2);
        aim(GuideControl::HeroLevelUpItem);
        showCommonGuide("step_n03", 5, 729 + dx(), 230 + dy760(), follow(&GuideModule::onClickHeroDevelop), 200, 200, true, 8);
    } else if (heroStepDue("step_n11")) {
        link.heroInfoTab(3);
        // The tab asks the server what the next strengthen costs: the button is judged on that answer.
        afterAnswers(follow(&GuideModule::offerHeroStrengthen), GuideControl::HeroStrengthen);
    }
}

// If the button cannot be used, the next method is called as if it had been tapped. It saves the
// step and leads back, so a player without the means is not stuck.
void GuideModule::offerHeroStrengthen() {
    if (!heroStepDue("step_n11")) return endGuideMode();
    if (usable(GuideControl::HeroStrengthen, GuideFeatureLink::get().heroStrengthenEnabled())) {
        aim(GuideControl::HeroStrengthen);
        showCommonGuide("step_n11", 5, 810 + dx(), 595 + dy760(), follow(&GuideModule::onClickHeroDevelop), 280, 100, true, 8);
    } else {
        onClickHeroDevelop();
    }
}

void GuideModule::onClickHeroDevelop() {
    auto& link = GuideFeatureLink::get();
    if (heroStepDue("step_n03")) {
        // Saved before onSelectHero is called, because that method chooses by the open step: with
        // step_n03 done it takes the step_n11 branch.
        sendMsg("step_n03");
        link.heroLvup();
        onSelectHero(false);  // now sub-step 4 of the strengthen step, on the same screen
    } else if (heroStepDue("step_n11")) {
        // The step counts as done with the press, whatever the server answers. The second
        // strengthen below is an extra and is not needed for progress.
        sendMsg("step_n11");
        if (link.heroStrengthenEnabled()) {
            link.heroEvolve();
            // "Once more" only where the first one's answer leaves the button usable (the next step may want
            // a higher hero level).
            afterAnswers(follow(&GuideModule::offerHeroStrengthenAgain), GuideControl::HeroStrengthen);
        } else {
            onClickHeroBack();
        }
    }
}

void GuideModule::offerHeroStrengthenAgain() {
    if (!usable(GuideControl::HeroStrengthen, GuideFeatureLink::get().heroStrengthenEnabled())) return onClickHeroBack();
    aim(GuideControl::HeroStrengthen);
    showCommonGuide("step_n11", 6, 810 + dx(), 575 + dy(), follow(&GuideModule::onClickHeroStrengthenAgain), 280, 100, true, 8);
}

void GuideModule::onClickHeroStrengthenAgain() {
    auto& link = GuideFeatureLink::get();
    // Asked again at the tap, since the state may have changed while the bubble was up.
    if (!link.heroStrengthenEnabled()) return onClickHeroBack();
    link.heroEvolve();
    afterAnswers(follow(&GuideModule::onClickHeroBack));
}

void GuideModule::onClickHeroBack() {
    // The way home is shown only while step_n04, the next in the chain, is still open. Otherwise
    // the lesson ends on the spot.
    if (done("step_n11") && !done("step_n04") && UIMain::exists()) {
        aim(GuideControl::TopHome);
        showBtnGuide("step_n11", 7, static_cast<int32_t>(ui().uiWidth()) - 303, -15, follow(&GuideModule::onClickBackHome));
    } else
        endGuideMode();
}

// --- armor strengthen, trinket wear and polish

int32_t GuideModule::trinketX() const {
    // The trinket window is 1050 by 546 and centred. On a 1280 by 720 stage its corner is (115,
    // 87), so the first item's bubble stands at (785, 142).
    return UIMain::exists() ? static_cast<int32_t>((ui().uiWidth() - 1050) / 2) : 0;
}
int32_t GuideModule::trinketY() const {
    return UIMain::exists() ? static_cast<int32_t>((ui().uiHeight() - 546) / 2) : 0;
}

void GuideModule::onClickEquip() {
    if (!GuideFeatureLink::get().guideClickBtn(ARMOR)) {
        unguided("the armor button");
        return;
    }
    // List position 0 is used, so this lesson works with whichever hero comes first.
    aim(GuideControl::EquipHeroRow, 0);
    showCommonGuide("step_n14", 5, 140 + dx(), 192 + dy(), follow(&GuideModule::onClickArmor), 474, 135, true, 10);
}

void GuideModule::onClickArmor() {
    GuideFeatureLink::get().equipClickHero(0);
    afterAnswers(follow(&GuideModule::offerArmorStrengthen), GuideControl::ArmorStrengthen);
}

// A strengthen button the player cannot use is passed over: the step is saved and the second piece follows.
void GuideModule::offerArmorStrengthen() {
    if (!usable(GuideControl::ArmorStrengthen, GuideFeatureLink::get().equipArmorStrengthenEnabled()))
        return onClickEquipStrengthen();
    aim(GuideControl::ArmorStrengthen);
    showCommonGuide("step_n14", 6, 957 + dx(), 580 + dy(), follow(&GuideModule::onClickEquipStrengthen), 230, 90, true, 6);
}

void GuideModule::onClickEquipStrengthen() {
    auto& link = GuideFeatureLink::get();
    // Saved ahead of the strengthen, so a player who cannot pay, and arrives here without a
    // bubble, finishes the step too.
    sendMsg("step_n14");
    if (link.equipArmorStrengthenEnabled()) {
        link.equipArmorStrengthen();
        // After a strengthen the player is shown the tab of the second piece. When none took
        // place, the tab is changed without a bubble.
        afterAnswers(follow(&GuideModule::offerArmorLeftTab));
    } else {
        onClickArmorLeftTab();
    }
}

void GuideModule::offerArmorLeftTab() {
    aim(GuideControl::ArmorTab, 1);
    showCommonGuide("step_n14", 7, 40 + dx(), 246 + dy(), follow(&GuideModule::onClickArmorLeftTab), 168, 110, true, 0);
}

void GuideModule::onClickArmorLeftTab() {
    GuideFeatureLink::get().equipArmorLeftTab(1);
    afterAnswers(follow(&GuideModule::offerSecondArmorStrengthen), GuideControl::ArmorStrengthen);
}

// The second piece's strengthen: offered only where the player can pay for it, and the tap strengthens it.
void GuideModule::offerSecondArmorStrengthen() {
    if (!usable(GuideControl::ArmorStrengthen, GuideFeatureLink::get().equipArmorStrengthenEnabled())) return onHideGuide();
    aim(GuideControl::ArmorStrengthen);
    showCommonGuide("step_n14", 8, 957 + dx(), 580 + dy(), follow(&GuideModule::onClickSecondArmorStrengthen), 230, 90, true, 0);
}

void GuideModule::onClickSecondArmorStrengthen() {
    auto& link = GuideFeatureLink::get();
    if (link.equipArmorStrengthenEnabled()) link.equipArmorStrengthen();
    onHideGuide();
}

// The trinket step due: wear after the quick hint's milestone, polish after wearing.
const char* GuideModule::trinketStep() {
    // Both trinket steps share the methods below, which ask here for the current one. Saving
    // step_n16 in the middle therefore turns the same path into the polish lesson.
    if (done("step_n15_01") && !done("step_n16")) return "step_n16";
    if (done("step_n16") && !done("step_n17")) return "step_n17";
    return nullptr;
}

void GuideModule::onClickTrinket() {
    const char* step = trinketStep();
    if (!step || !GuideFeatureLink::get().guideClickBtn(TRINKET)) {
        unguided("the trinket button");
        return;
    }
    aim(GuideControl::EquipHeroRow, 0);
    // The same row has other sub-step numbers in each lesson: 5 for wearing and 3 for polishing.
    showCommonGuide(step, std::string(step) == "step_n16" ? 5 : 3, 140 + dx(), 192 + dy(),
                    follow(&GuideModule::onSelectEquipHero), 474, 135, true, 10);
}

void GuideModule::onSelectEquipHero() {
    const char* step = trinketStep();
    if (!step) return;
    // Reached twice in a row when a trinket is worn for the first time: from the hero row, and
    // again from onClickEquipTrinket, then with step_n17 due and sub-step 4.
    GuideFeatureLink::get().equipClickHero(0);
    aim(GuideControl::TrinketItem, 0);
    showCommonGuide(step, std::string(step) == "step_n16" ? 6 : 4, 670 + trinketX(), 55 + trinketY(),
                    follow(&GuideModule::onClickEquipTrinketItem), 97, 97, true, 8);
}

void GuideModule::onClickEquipTrinketItem() {
    const char* step = trinketStep();
    if (!step) return;
    GuideFeatureLink::get().equipClickTrinket(0);
    aim(std::string(step) == "step_n16" ? GuideControl::TrinketWear : GuideControl::TrinketPolish);
    if (std::string(step) == "step_n16")
        showCommonGuide(step, 7, 643 + trinketX(), 500 + trinketY(), follow(&GuideModule::onClickEquipTrinket), 225, 90, true, 0);
    else
        showCommonGuide(step, 5, 350 + trinketX(), 500 + trinketY(), follow(&GuideModule::onClickEquipPolish), 225, 90, true, 0);
}

void GuideModule::onClickEquipTrinket() {
    GuideFeatureLink::get().equipWearTrinket();
    // Has to stand before the next call. With step_n16 still open, trinketStep would return it
    // again and the wear lesson would repeat.
    sendMsg("step_n16");
    onSelectEquipHero();  // wearing leads straight into polishing
}

void GuideModule::onClickEquipPolish() {
    GuideFeatureLink::get().equipClickPolish();
    aim(GuideControl::PolishConfirm);
    showCommonGuide("step_n17", 6, 755 + trinketX(), 500 + trinketY(), follow(&GuideModule::onClickConfirmPolish), 225, 90, true, 0);
}

// A polish the server refuses never calls back, so the touch shield goes at the press either way; a success
// still shows the back bubble.
void GuideModule::onClickConfirmPolish() {
    auto& link = GuideFeatureLink::get();
    if (link.equipPolishEnabled()) {
        auto self = weak_from_this();
        // Registered before the polish is sent, so that the answer finds its callback.
        link.equipPolishSuccess([self] {
            if (auto s = self.lock()) s->onTrinketPolishSuccess();
        });
        link.equipConfirmPolish();
    }
    endGuideMode();
    sendMsg("step_n17");
}

void GuideModule::onTrinketPolishSuccess() {
    if (!UIMain::exists()) return;
    aim(GuideControl::TopBack);
    showBtnGuide("step_n17", 7, static_cast<int32_t>(ui().uiWidth()) - 168, -16, follow(&GuideModule::onClickTrinketBack));
}

void GuideModule::onClickTrinketBack() {
    GuideFeatureLink::get().equipClickBack();
    endGuideMode();
}

// --- task reward and sign-in

void GuideModule::onClickBonus() {
    auto& link = GuideFeatureLink::get();
    // The tab is chosen before the screen is opened by the press below.
    link.bonusShowType(1);  // the main-line tab, whose first row the step claims
    if (!link.guideClickBtn(BONUS)) {
        unguided("the task reward button");
        return;
    }
    // The screen opens once the reward data has come; the bubble waits behind the spinner meanwhile.
    if (done("step_n04") && !done("step_n05")) tempStepId = "step_n05";
    // The name is kept in a member because the receive tap saves the step, after which these tests
    // no longer name it, while the back bubble still needs it.
    if (done("step_n10") && !done("step_n13")) tempStepId = "step_n13";
    aim(GuideControl::BonusReceive, 0);
    showCommonGuide(tempStepId, 3, 85 + dx(), 580 + dy(), follow(&GuideModule::onClickReceiveBonus), 246, 93, true, 10);
}

void GuideModule::onClickReceiveBonus() {
    GuideFeatureLink::get().bonusReceive(0);
    if (done("step_n04") && !done("step_n05")) sendMsg("step_n05");
    else if (done("step_n10") && !done("step_n13")) sendMsg("step_n13");
    if (!UIMain::exists()) return;
    aim(GuideControl::TopBack);
    showBtnGuide(tempStepId, 4, static_cast<int32_t>(ui().uiWidth()) - 168, -16, follow(&GuideModule::onClickBackHome), 8);
}

void GuideModule::onClickSingBonus() {
    if (!GuideFeatureLink::get().guideClickBtn(SIGN)) {
        unguided("the sign-in button");
        return;
    }
    if (done("step_n14") && !done("step_n15")) {
        // The counter is shared with the rechecks in checkOpenFuntion, so it must start from zero
        // here.
        rechecks_ = 0;
        showSignToday();
    } else {
        endGuideMode();
    }
}

// The server signs only today's cell (an earlier day is overdue), so the lesson highlights and claims the cell
// the calendar draws for today, once its answer has come and the grid stands.
void GuideModule::showSignToday() {
    const auto cell = GuideFeatureLink::get().signTodayCell();
    if (!cell) {
        // 120 looks 5 frames apart: 20 s for the answer and the screen's textures.
        if (++rechecks_ > 120) {
            rechecks_ = 0;
            unguided("today's cell of the sign-in calendar");
            return;
        }
        // Looks again in five frames. The handle is kept in recheck_, so the end of the lesson or
        // another bubble stops the search.
        recheck_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn([this](const amf::Value&) { showSignToday(); }), 5);
        return;
    }
    rechecks_ = 0;
    // The index is kept for the tap, so the day claimed is the one highlighted.
    signDay_ = cell->index;
    // Centres a square of SIGN_AREA on the cell: one at x 400 with width 100 has its centre at
    // 450, and half the square is taken off from there.
    const int32_t x = static_cast<int32_t>(cell->x + cell->width / 2) - SIGN_AREA / 2;
    const int32_t y = static_cast<int32_t>(cell->y + cell->height / 2) - SIGN_AREA / 2;
    aim(GuideControl::SignToday);
    showCommonGuide("step_n15", 4, x, y, follow(&GuideModule::onClickReceiveSignBonus), SIGN_AREA, SIGN_AREA, true, 13);
}

void GuideModule::onClickReceiveSignBonus() {
    GuideFeatureLink::get().signReceive(signDay_);
    // Saved with the claim. The accumulated reward that follows is optional and does not hold the
    // step open.
    sendMsg("step_n15");
    afterAnswers(follow(&GuideModule::offerSignReceive), GuideControl::SignReceive);
}

// The accumulated reward is due only after enough sign-ins: short of them its button is passed over.
void GuideModule::offerSignReceive() {
    if (!usable(GuideControl::SignReceive, GuideFeatureLink::get().signReceiveEnabled())) return showSignBack();
    aim(GuideControl::SignReceive);
    showCommonGuide("step_n15", 5, 925 + dx(), 608 + dy(), follow(&GuideModule::onClickReceiveSignBonusBtn), 250, 90, true, 0);
}

void GuideModule::onClickReceiveSignBonusBtn() {
    GuideFeatureLink::get().signReceiveBtn();
    afterAnswers(follow(&GuideModule::showSignBack));
}

void GuideModule::showSignBack() {
    if (!UIMain::exists()) return;
    aim(GuideControl::TopBack);
    showBtnGuide("step_n15", 6, static_cast<int32_t>(ui().uiWidth()) - 173, -15, follow(&GuideModule::onClickBackHome));
}

// The hint's bubble stands on the quick-hint box it speaks of; the tap is the box's own, which jumps to what
// the hint is about.
void GuideModule::onClickQuickHint() {
    // The bubble and guide mode go first, so the screen the box jumps to opens without them. The
    // step itself was saved when checkOpenFuntion showed the bubble.
    onHideGuide();
    auto* box = UIMain::exists() ? dynamic_cast<IQuickGuidePanel*>(ui().cachedPanel(UiConstant::PANEL_QUICK_GUIDE).get()) : nullptr;
    if (!box || !box->guideTap()) Utility::debug(kClass, "新手引导：the quick hint takes no tap");
}

// --- dragon training, pets and gems

void GuideModule::onClickRozivi() {
    if (!GuideFeatureLink::get().guideClickBtn(DRMON)) {
        unguided("the pets button");
        return;
    }
    aim(GuideControl::RoziviTrain);
    showCommonGuide("step_n18", 5, 740 + dx(), 593 + dy(), follow(&GuideModule::onClickRoziviDevelop), 270, 90, true, 10);
}

// Training leads straight into the pet steps on the same screen.
void GuideModule::onClickRoziviDevelop() {
    auto& link = GuideFeatureLink::get();
    // This method has two ways in. From the training bubble step_n18 is due, and the screen is
    // already open; from home's hero step_n19 is due, and the screen has to be opened first. Both
    // continue at the pet tab.
    if (done("step_n17") && !done("step_n18")) {
        link.roziviCommonTrain();
        sendMsg("step_n18");
    } else if (done("step_n18") && !done("step_n19")) {
        if (!link.guideClickBtn(DRMON)) {
            unguided("the pets button");
            return;
        }
    }
    aim(GuideControl::RoziviPetTab);
    showCommonGuide("step_n19", 3, 630 + dx(), 8, follow(&GuideModule::onClickRoziviPetTab), 200, 90, true, 0);
}

void GuideModule::onClickRoziviPetTab() {
    GuideFeatureLink::get().roziviPetTab();
    aim(GuideControl::RoziviPetCard, 0);
    showCommonGuide("step_n19", 4, 160 + dx(), 177 + dy(), follow(&GuideModule::onClickGems), 180, 180, true, 10);
}

void GuideModule::onClickGems() {
    GuideFeatureLink::get().roziviActivate(0);
    // Saved once the pet is activated. The gem part below is a continuation, so leaving during it
    // does not bring the lesson back.
    sendMsg("step_n19");
    aim(GuideControl::RoziviGemSlot, 0);
    showCommonGuide("step_n19", 5, 170 + dx(), 550 + dy(), follow(&GuideModule::onClickInsertGems), 98, 98, true, 10);
}

void GuideModule::onClickInsertGems() {
    GuideFeatureLink::get().roziviGemsClick(0);
    // The tip's content depends on the server's answer and on what the player owns, so the offer
    // waits for both the answer and the tip's button.
    afterAnswers(follow(&GuideModule::offerGemInsert), GuideControl::RoziviGemTip);
}

// The inlay is taught where the player owns a gem for the slot; otherwise the lesson goes home without it.
void GuideModule::offerGemInsert() {
    if (!usable(GuideControl::RoziviGemTip, GuideFeatureLink::get().roziviGemInsertable())) return onClickBackHome();
    aim(GuideControl::RoziviGemTip);
    showCommonGuide("step_n19", 6, 380 + dx(), 390 + dy(), follow(&GuideModule::onClickGemTip), 220, 90, true, 0);
}

void GuideModule::onClickGemTip() {
    GuideFeatureLink::get().roziviGemTipButton();
    afterAnswers(follow(&GuideModule::onClickBackHome));
}

// --- the world map and the formation's pet slot

void GuideModule::onClickForest() {
    auto self = weak_from_this();
    GuideFeatureLink::get().forestShowPanel([self] {
        if (auto s = self.lock()) s->onLoadForestFinished();
    });
}

void GuideModule::onLoadForestFinished() {
    GuideFeatureLink::get().forestOnLoading();
    // Set in the loading callback, when the map is there to be pointed at.
    aim(GuideControl::ForestEntrance, 1);  // "F_01", the area the tap enters
    showBtnGuide("step_n20", 3, 808 + dx(), 462 + dy(), follow(&GuideModule::onClickForestEntrance), 10);
}

// The bubble stays until the search grid calls back; a missing entrance leaves it for another tap.
void GuideModule::onClickForestEntrance() {
    if (!GuideFeatureLink::get().forestClickEntrance(0, "F_01"))
        Utility::debug(kClass, "新手引导：entrance F_01 is not on the world map's first page");
}

void GuideModule::showForestSearchGuide(double x, double y) {
    if (!done("step_n19") || done("step_n20") || !UIMain::exists()) return;
    auto& root = ui();
    // The cell's position comes in stage units and is divided by the interface scale: with a scale
    // of 1.5, x 600 becomes 400, and y 300 becomes 200, less 68 gives 132.
    const int32_t tx = static_cast<int32_t>(x / root.scaleX()), ty = static_cast<int32_t>(y / root.scaleY() - 68);
    aim(GuideControl::ForestSearchCell);
    showBtnGuide("step_n20", 4, tx, ty, follow(&GuideModule::onClickForestSearch), 10);
    // Must follow showBtnGuide, which switches the hand on.
    if (auto* g = guidePanel()) g->setShowHand(false);
}

// The tap explores the cell it stands on, as the player's own tap there does.
void GuideModule::onClickForestSearch() {
    if (!GuideFeatureLink::get().forestSearchGuideCell()) Utility::debug(kClass, "新手引导：the lit cell is no longer open");
    // Saved also when the cell could no longer be explored, so the lesson ends after this tap in
    // any case.
    sendMsg("step_n20");
    endGuideMode();
}

void GuideModule::showTacticalRoziviSkillGuide() {
    if (!done("step_n20") || done("step_n20_01") || !UIMain::exists()) return;
    Utility::debug(kClass, "新手引导：the formation's pet slot");
    // This lesson starts from the formation screen and not from checkOpenFuntion, so it switches
    // both guide flags on itself.
    ui().setGuideMode(true);
    _guideMode = true;
    aim(GuideControl::FormationPetTab);
    showCommonGuide("step_n20_01", 1, 245 + dx(), 45 + dy(), follow(&GuideModule::onClickTacticalRoziviTab), 192, 90, true, 0);
}

void GuideModule::onClickTacticalRoziviTab() {
    GuideFeatureLink::get().tacticalClickTab(1);
    aim(GuideControl::FormationPet, 0);
    // The tap goes to onHideGuide, which puts the pet into the slot and saves step_n20_01.
    showCommonGuide("step_n20_01", 2, 73 + dx(), 170 + dy(), follow(&GuideModule::onHideGuide), 128, 128, true, 0);
}

// --- the buildings and the late features

void GuideModule::onClickCommonShop() {
    sendMsg("step_n22");
    GuideFeatureLink::get().showMysteryShop();
    endGuideMode();
}

Fn<void()> GuideModule::openAndEnd(const std::string& step, int32_t key) {
    return Fn<void()>([w = weak_from_this(), step, key] {
        auto self = w.lock();
        if (!self) return;
        // Saved before the press, so the step is finished even if home has no such control. A
        // chain row without a guided screen therefore cannot block the rows after it.
        self->sendMsg(step);
        if (!GuideFeatureLink::get().guideClickBtn(key))
            Utility::debug(kClass, "新手引导：home control " + std::to_string(key) + " is not there");
        self->endGuideMode();
    });
}

// The arena's bubbles are shown with the touch shield off.
void GuideModule::onClickArenaBtn() {
    // The press result is kept because the step is saved either way; only the bubbles depend on
    // the screen having opened.
    const bool opened = GuideFeatureLink::get().guideClickBtn(ARENA);
    endGuideMode();
    sendMsg("step_n24");
    if (!opened) return;
    aim(GuideControl::ArenaChallenge, 0);
    showCommonGuide("step_n24", 4, 983 + dx(), 267 + dy(), follow(&GuideModule::onClickAreanFightGuide), 208, 90, false, 10);
}

void GuideModule::onClickAreanFightGuide() {
    // No control is pressed here: the tap on the first bubble merely moves the explanation on to
    // the next control.
    aim(GuideControl::ArenaLineUp);
    showCommonGuide("step_n24", 5, 100 + dx(), 570 + dy(), follow(&GuideModule::onHideGuide), 300, 90, false, 0);
}

void GuideModule::onClickAstrolabe() {
    if (!GuideFeatureLink::get().guideClickBtn(ASTROLABE)) {
        unguided("the astrolabe button");
        return;
    }
    // Saved as soon as the screen opens, so the bubbles that follow are explanations the player
    // may leave.
    sendMsg("step_n25");
    tempX = 100 + dx();
    tempY = 190 + dy();
    aim(GuideControl::AstrolabeChart, 0);
    showCommonGuide("step_n25", 5, tempX, tempY, follow(&GuideModule::onClickAstrolabeItem), 240, 455, false, 10);
}

void GuideModule::onClickAstrolabeItem() {
    tempX = 466 + dx();
    tempY = 15;
    aim(GuideControl::AstrolabeFavour);
    showCommonGuide("step_n25", 6, tempX, tempY, follow(&GuideModule::onClickHeroFavourTab), 180, 90, true, 0);
}

void GuideModule::onClickHeroFavourTab() {
    GuideFeatureLink::get().astrolabeFavourTab();
    tempX = 100 + dx();
    tempY = 180 + dy();
    aim(GuideControl::FavourHero, 0);
    showCommonGuide("step_n25", 5, tempX, tempY, follow(&GuideModule::onHideGuide), 240, 455, false, 12);
}

void GuideModule::onClickTower() {
    if (!GuideFeatureLink::get().guideClickBtn(TOWER)) {
        unguided("the tower building");
        return;
    }
    sendMsg("step_n27");
    tempX = 380 + dx();
    // The box stands 150 above the lower edge; 570 is the same place on a 720 high stage.
    tempY = UIMain::exists() ? static_cast<int32_t>(ui().uiHeight()) - 150 : 570;
    aim(GuideControl::TowerDaily);
    showCommonGuide("step_n27", 4, tempX, tempY, follow(&GuideModule::onClickGuideDayBonus), 500, 150, false, 10);
}

void GuideModule::onClickGuideDayBonus() {
    aim(GuideControl::TowerChallenge);
    showCommonGuide("step_n27", 5, 900 + dx(), 320 + dy(), follow(&GuideModule::onHideGuide), 300, 90, false, 0);
}

void GuideModule::onClickArtifact() {
    if (!GuideFeatureLink::get().guideClickBtn(ARTIFACT)) {
        unguided("the artifact button");
        return;
    }
    aim(GuideControl::ArtifactHero, 0);
    showCommonGuide("step_n28", 5, 140 + dx(), 140 + dy(), follow(&GuideModule::onClickGuideSelectHero), 474, 135, true, 10);
}

void GuideModule::onClickGuideSelectHero() {
    GuideFeatureLink::get().artifactSelectHero(0);
    // Saved at the hero's selection and not at the opening of the screen. Leaving before this tap
    // keeps the lesson due.
    sendMsg("step_n28");
    aim(GuideControl::ArtifactActivate);
    showCommonGuide("step_n28", 6, 945 + dx(), 555 + dy(), follow(&GuideModule::onHideGuide), 242, 90, false, 12);
}

void GuideModule::onClickArtifactInstBtn() {
    if (!GuideFeatureLink::get().guideClickBtn(ARTIFACT_BATTLE)) {
        unguided("the artifact trial building");
        return;
    }
    tempX = 60 + dx();
    tempY = 140 + dy();
    aim(GuideControl::TrialChapter, 0);
    showCommonGuide("step_n29", 3, tempX, tempY, follow(&GuideModule::onClickArtifactInst), 280, 490, true, 10);
}

void GuideModule::onClickArtifactInst() {
    GuideFeatureLink::get().trialClickChapter(0);
    onHideGuide();
    // The step is saved after the guide has ended; it is the last in the chain and also the one at
    // which showQuickGuide stops showing hints.
    sendMsg("step_n29");
}

void GuideModule::onClickResRob() {
    if (!GuideFeatureLink::get().guideClickBtn(RES_ROB)) {
        unguided("the resource war building");
        return;
    }
    sendMsg("step_n30");
    aim(GuideControl::ResRobTeam, 0);
    showCommonGuide("step_n30", 4, 85 + dx(), 605 + dy(), follow(&GuideModule::onClickGuideResRobTactical), 232, 90, false, 10);
}

void GuideModule::onClickGuideResRobTactical() {
    // Moves the bubble to the search button without pressing anything; the step was saved when the
    // building opened.
    aim(GuideControl::ResRobSearch);
    showCommonGuide("step_n30", 5, 965 + dx(), 240 + dy(), follow(&GuideModule::onClickGuideSearchResRob), 222, 90, false, 0);
}

void GuideModule::onClickGuideSearchResRob() {
    aim(GuideControl::ResRobSearch);
    showCommonGuide("step_n30", 6, 935 + dx(), 605 + dy(), follow(&GuideModule::onHideGuide), 252, 90, false, 0);
}

// --- the draws

void GuideModule::onClickLottery() {
    auto& link = GuideFeatureLink::get();
    // The method runs again after the first draw, when the draw screen is already open, and must
    // not open it a second time.
    if (!UIMain::exists() || ui().curPanel() != std::optional<std::string>(PANEL_LOTTERY)) link.lotteryShowPanel();
    if (done("step_n07") && !done("step_n08")) {
        aim(GuideControl::LotteryOne, 1);
        showCommonGuide("step_n08", 3, 780 + dx(), 520 + dy(), follow(&GuideModule::onClickBuyLotteryBtn), 160, 160, true, 8);
    } else if (done("step_n08") && !done("step_n09")) {
        aim(GuideControl::LotteryOne, 0);
        showCommonGuide("step_n09", 2, 135 + dx(), 520 + dy(), follow(&GuideModule::onClickBuyLotteryBtn), 160, 160, true, 8);
    }
}

void GuideModule::onClickBuyLotteryBtn() {
    auto& link = GuideFeatureLink::get();
    auto self = weak_from_this();
    if (done("step_n07") && !done("step_n08")) {
        // The callback is set before the draw, and the step is saved before the result closes.
        // onClickLottery then finds step_n08 done and offers the second merchant's draw.
        link.lotteryResultHidden([self] {
            if (auto s = self.lock()) s->onClickLottery();
        });
        sendMsg("step_n08");
        link.lotteryBuyOne(true);
    } else if (done("step_n08") && !done("step_n09")) {
        link.lotteryResultHidden([self] {
            if (auto s = self.lock()) s->onClickHideResultAni();
        });
        sendMsg("step_n09");
        link.lotteryBuyOne(false);
    }
    // Guide mode ends while the result is displayed, so the player can close it; the callback
    // brings up the next bubble afterwards.
    endGuideMode();
}

void GuideModule::onClickHideResultAni() {
    // Shown only directly after the second draw's step, while the next campaign step is still
    // open.
    if (done("step_n09") && !done("step_n10") && UIMain::exists()) {
        aim(GuideControl::TopBack);
        showBtnGuide("step_n09", 4, static_cast<int32_t>(ui().uiWidth()) - 175, -15, follow(&GuideModule::onClickBackHome));
    }
}

// --- quick-hint jumps

void GuideModule::onClickJumpPanel(const std::string& guideId, int32_t index) {
    auto& link = GuideFeatureLink::get();
    // Remembers the hint that was followed. The stage-list branch at the end clears it again.
    _jumpGuideId = guideId;
    if (guideId == "guide_07") {
        switch (index) {
            case 0: {
                // The hero screen opens on its first hero's strengthen tab, untouchable until it stands.
                // The hero list is not put up: the screen goes straight to the hero, the spinner covering the change.
                link.setRootTouchable(false);
                // The steps are nested because each needs the previous one finished: the screen is
                // loaded, the spinner covers it, then the hero and tab are chosen. Touch comes
                // back last, and each callback fetches the link anew instead of holding a
                // reference.
                link.heroShowPanel([] {
                    auto& l = GuideFeatureLink::get();
                    l.heroShowList(false);
                    l.heroOnShowPanel();
                    l.showSpinner([] {
                        GlobalTimer::instance().runLater(1, [] {
                            auto& l2 = GuideFeatureLink::get();
                            l2.heroSelectIndex(0);
                            l2.heroInfoTab(3);
                            l2.hideSpinner();
                            l2.setRootTouchable(true);
                        });
                    });
                });
                return;
            }
            case 1:
            case 2:
                // Likewise without the equipment screen's hero list; its first hero is tapped behind the spinner.
                link.setRootTouchable(false);
                // Has to be said before the press, because the screen decides about its list when
                // it opens.
                link.equipShowList(false);
                link.showSpinner(nullptr);
                link.guideClickBtn(index == 1 ? ARMOR : TRINKET);
                // The press returns before the screen stands, so the first hero is chosen after a
                // wait, still under the spinner and with touch closed.
                GlobalTimer::instance().runLater(20, [] {
                    auto& l = GuideFeatureLink::get();
                    l.equipClickHero(0);
                    l.hideSpinner();
                    l.setRootTouchable(true);
                });
                return;
            case 3:
                link.setRootTouchable(false);
                link.guideClickBtn(BONUS);
                GlobalTimer::instance().runLater(1, [] {
                    auto& l = GuideFeatureLink::get();
                    l.bonusClickTab(0);
                    l.setRootTouchable(true);
                });
                return;
            // These two entries just open their screen. There is nothing to select afterwards, so
            // touch is not closed.
            case 4: link.guideClickBtn(DRMON); return;
            case 5: link.guideClickBtn(BAG); return;
            default: return;
        }
    }
    // The stage-list hints open the chapter screen without its chapter list, then their chapter.
    struct Jump {
        const char* hint;
        const char* chapter;
        int32_t index;
    };
    // Several hints share a chapter: guide_02 to guide_04 all open cha03.
    static const Jump jumps[] = {{"guide_01", "cha02", 2}, {"guide_02", "cha03", 3}, {"guide_03", "cha03", 3},
                                 {"guide_04", "cha03", 3}, {"guide_05", "cha04", 4}, {"guide_06", "cha04", 4}};
    for (const auto& j : jumps) {
        if (guideId != j.hint) continue;
        // Copied into the callback, which runs after this method has returned and the loop
        // variable is gone.
        const std::string chapter = j.chapter;
        const int32_t chapterIndex = j.index;
        link.showChapterScreen([chapter, chapterIndex] {
            GlobalTimer::instance().runLater(2, [chapter, chapterIndex] {
                auto& l = GuideFeatureLink::get();
                // The chapter is opened before its list is drawn again, so the player does not see
                // the list change.
                l.openChapter(chapter, chapterIndex);
                l.battleListShowChapter(true);
            });
        });
        _jumpGuideId.clear();
        return;
    }
}

}  // namespace vt
