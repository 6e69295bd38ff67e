#pragma once
// What the tutorial drives of the screens and modules beside it, installed by the program. The tutorial never
// sends a feature's request itself: it presses a screen's tutorial hook as if the player had tapped the control.
// Every default answers as if the screen were not there (nothing done, no card, nothing tipped), so a step whose
// control is missing ends instead of waiting.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/base/Installed.h"
#include "platform/gpu/Rectangle.h"

namespace vt {

// The controls the tutorial's bubbles name; each with an index where the screen has several.
enum class GuideControl : int32_t {
    HomeKey,         // a home key: a building, the battle button, a top-bar button or a hero sub-menu button
    HeroFigure,      // home's hero, which opens the hero sub-menu
    ChapterCard,     // the chapter screen's card of chapter `index`
    HeroStageTab,    // the chapter screen's hero-stage tab
    StageStart,      // the stage list's start button
    FormationCard,   // the formation's hero card at list position `index`
    FormationSlot,   // the formation's slot `index` of the first team
    FormationStart,  // the formation's start-fight button
    ResultNext,      // the won result's next-stage button
    ResultBack,      // the lost result's back button
    TopHome,         // the top bar's back-home button
    TopBack,         // the top bar's back button
    HeroRow,         // the hero bag's row of list position `index`
    HeroTab,         // the hero information's left tab `index`
    HeroLevelUpItem, // the level-up tab's first experience item
    HeroStrengthen,  // the strengthen tab's button
    EquipHeroRow,    // the equipment screen's hero row `index`
    ArmorStrengthen, // the armor screen's strengthen button
    ArmorTab,        // the armor screen's left tab `index`
    TrinketItem,     // the trinket bag's item `index`
    TrinketWear,     // the trinket card's wear button
    TrinketPolish,   // the worn trinket's polish button
    PolishConfirm,   // the polish screen's polish button
    BonusReceive,    // the task screen's receive button of card `index`
    SignToday,       // the sign-in calendar's cell of today
    SignReceive,     // the sign-in calendar's receive button
    LotteryOne,      // a merchant's single draw: `index` 1 the cash merchant, 0 the money merchant
    RoziviTrain,     // the dragon screen's common training button
    RoziviPetTab,    // the dragon screen's pet tab
    RoziviPetCard,   // the pet list's card of pet `index`
    RoziviGemSlot,   // the pet detail's gem slot `index`
    RoziviGemTip,    // the open gem tip's button (inlay, go get or confirm)
    ForestEntrance,  // the world map's entrance of area "F_" + `index` in two digits, on the page shown
    ForestSearchCell,// the search grid's open cell it reported to the tutorial
    FormationPetTab, // the formation's pet tab
    FormationPet,    // the formation's pet card at list position `index`
    ArenaChallenge,  // the arena ladder's challenge button of rival card `index`
    ArenaLineUp,     // the arena ladder's line-up button
    AstrolabeChart,  // the astrolabe's chart card at list position `index`
    AstrolabeFavour, // the astrolabe's hero-favour tab
    FavourHero,      // the hero-favour screen's hero card at list position `index`
    TowerDaily,      // the tower's daily reward box
    TowerChallenge,  // the tower's challenge button
    ArtifactHero,    // the artifact screen's hero card at list position `index`
    ArtifactActivate,// the artifact detail's activate button
    TrialChapter,    // the trial screen's chapter card `index`
    ResRobTeam,      // the own resource point's line-up button of team row `index`
    ResRobSearch,    // the own resource point's search button
    QuickHint,       // the quick-hint box's icon end, where it takes taps
};

class GuideFeatureLink : public Installed<GuideFeatureLink> {
public:
    virtual void setRootTouchable(bool touchable) { (void)touchable; }
    // Whether a request still waits for its answer: what a control sent may change what the screen offers next.
    virtual bool awaitingAnswer() { return false; }
    // The control's box on the stage as it is drawn now; none while it is not on the stage.
    virtual std::optional<gpu::Rectangle> controlBox(GuideControl control, int32_t index) {
        (void)control, (void)index;
        return std::nullopt;
    }
    // Whether the control is enabled, where it is a button on the stage that can be greyed; none otherwise.
    virtual std::optional<bool> controlEnabled(GuideControl control, int32_t index) {
        (void)control, (void)index;
        return std::nullopt;
    }

    // --- home screen (PanelHome); false: no home screen has been made
    virtual bool hasHome() { return false; }
    virtual void setBtnVisible(int32_t key, bool visible) { (void)key, (void)visible; }
    virtual void refreshBtn() {}
    virtual void setTipsVisible(int32_t key, bool shown) { (void)key, (void)shown; }
    virtual void refreshBtnTips() {}
    virtual bool guideIsTowPanel() { return false; }
    // Raises the home control's UI event; false when the key has no control.
    virtual bool guideClickBtn(int32_t key) { (void)key; return false; }
    virtual void guideClickHeroCard() {}
    virtual void showHome() {}            // HomeModule.showPanel
    // The centre of the battle button or a building (200 and above) as the town draws it; none when it is not
    // placed.
    virtual std::optional<std::pair<double, double>> homeCentre(int32_t key) { (void)key; return std::nullopt; }
    // Where the top bar places the button of a top-bar key (101 to 110); none when it places none.
    virtual std::optional<std::pair<double, double>> homePoint(int32_t key) { (void)key; return std::nullopt; }
    // The feature's own red-dot answer for a home key (HeroModule.heroTipsVisible for 2, ...); false for a
    // feature this build does not hold.
    virtual bool featureTips(int32_t key) { (void)key; return false; }
    virtual bool carnivalViewClosed() { return false; }
    virtual int32_t firstTopUpState() { return 0; }

    // --- the first battle
    // Enters the tutorial battle; false when there is no stage to fight.
    virtual bool enterGuideFight(std::function<void()> finished, std::function<void(bool)> end) {
        (void)finished, (void)end;
        return false;
    }
    virtual void playWinLoseAni(bool win, int32_t stars) { (void)win, (void)stars; }
    virtual void removeLoginMc() {}

    // --- campaign: chapter screen, stage list, fight result
    // StorylineModule.onUIChapterItem with the chapter's id and index.
    virtual void openChapter(const std::string& chapterId, int32_t index) { (void)chapterId, (void)index; }
    virtual void setGuideShowInstanceInfo(int32_t position) { (void)position; }
    virtual void battleListStarFight() {}
    virtual void battleListClickTab(int32_t tab) { (void)tab; }
    virtual void battleListTabOpen(bool open) { (void)open; }
    // The chapter screen on its current tab without its chapter list, its art loaded behind the spinner; the
    // call runs once it is shown. Then whether the screen draws its chapter list.
    virtual void showChapterScreen(std::function<void()> shown) { (void)shown; }
    virtual void battleListShowChapter(bool show) { (void)show; }
    virtual void resultNextInstance() {}
    virtual void resultBack() {}

    // The loading spinner over the screens; the call runs once it has faded in (by default at once).
    virtual void showSpinner(std::function<void()> shown) {
        if (shown) shown();
    }
    virtual void hideSpinner() {}

    // --- hero screen (HeroModule, PanelHero)
    // HeroModule.showPanel with its loading callback; by default the callback runs at once.
    virtual void heroShowPanel(std::function<void()> loaded) {
        if (loaded) loaded();
    }
    virtual void heroOnShowPanel() {}
    // Whether the hero screen puts up its hero list when it opens; the screen is made if it is not there yet.
    virtual void heroShowList(bool show) { (void)show; }
    virtual int32_t heroIndex(const std::string& dataId) { (void)dataId; return -1; }
    virtual void heroSetTabEnabled(int32_t tab, bool enabled) { (void)tab, (void)enabled; }
    virtual void heroSelect(const std::string& dataId) { (void)dataId; }
    virtual void heroInfoTab(int32_t tab) { (void)tab; }
    virtual void heroLvup() {}
    virtual bool heroStrengthenEnabled() { return false; }
    virtual void heroEvolve() {}
    virtual void heroSelectIndex(int32_t index) { (void)index; }

    // --- equipment screen (PanelEquip)
    virtual void equipClickHero(int32_t index) { (void)index; }
    // Whether the equipment screen puts up its hero list when it opens; the screen is made if it is not there yet.
    virtual void equipShowList(bool show) { (void)show; }
    virtual bool equipArmorStrengthenEnabled() { return false; }
    virtual void equipArmorStrengthen() {}
    virtual void equipArmorLeftTab(int32_t index) { (void)index; }
    virtual void equipClickTrinket(int32_t index) { (void)index; }
    virtual void equipWearTrinket() {}
    virtual void equipClickPolish() {}
    virtual bool equipPolishEnabled() { return false; }
    // Run once by the next polish success.
    virtual void equipPolishSuccess(std::function<void()> fn) { (void)fn; }
    virtual void equipConfirmPolish() {}
    virtual void equipClickBack() {}

    // --- draw screen (LotteryModule, PanelLottery)
    virtual void lotteryShowPanel() {}
    // Run once when the draw's result display has been hidden.
    virtual void lotteryResultHidden(std::function<void()> fn) { (void)fn; }
    // The single draw of the cash merchant (true) or the money merchant.
    virtual void lotteryBuyOne(bool cash) { (void)cash; }

    // --- task screen (BonusMoudule, PanelBonus) and the sign-in calendar (PanelSignBonus)
    virtual void bonusShowType(int32_t tab) { (void)tab; }
    // Presses the receive button of a row of the shown tab.
    virtual void bonusReceive(int32_t row) { (void)row; }
    virtual void bonusClickTab(int32_t tab) { (void)tab; }
    // Today's cell of the shown calendar, the one day the server lets a player sign: its index among the days
    // and its box on the stage. None until the calendar has drawn its days (it opens on the server's answer).
    struct SignCell {
        int32_t index = 0;
        double x = 0, y = 0, width = 0, height = 0;
    };
    virtual std::optional<SignCell> signTodayCell() { return std::nullopt; }
    // Claims a day of the calendar (0: the first); then presses the accumulated-sign receive button.
    virtual void signReceive(int32_t day) { (void)day; }
    virtual void signReceiveBtn() {}
    virtual bool signReceiveEnabled() { return false; }

    // --- dragon and pet screen (PanelRozivi)
    virtual void roziviCommonTrain() {}
    virtual void roziviPetTab() {}
    virtual void roziviActivate(int32_t index) { (void)index; }
    virtual void roziviGemsClick(int32_t slot) { (void)slot; }
    // The open gem tip offers the inlay of an owned gem; and the press of the tip's button.
    virtual bool roziviGemInsertable() { return false; }
    virtual void roziviGemTipButton() {}

    // --- world map (ForestModule, its entrance view); by default the loading callback runs at once
    virtual void forestShowPanel(std::function<void()> loaded) {
        if (loaded) loaded();
    }
    virtual void forestOnLoading() {}
    // false when the page has no such entrance.
    virtual bool forestClickEntrance(int32_t page, const std::string& forestId) { (void)page, (void)forestId; return false; }
    // Explores the open cell the search grid reported to the tutorial, as a tap on it does; false when it
    // reported none or the cell is no longer open.
    virtual bool forestSearchGuideCell() { return false; }

    // --- the late features
    virtual void showMysteryShop() {}
    virtual void astrolabeFavourTab() {}
    virtual void artifactSelectHero(int32_t index) { (void)index; }
    virtual void trialClickChapter(int32_t index) { (void)index; }
    virtual void tacticalClickTab(int32_t tab) { (void)tab; }

    // --- formation screen (PanelTactical)
    virtual void setTacticalSlotEnabled(int32_t slot, bool open) { (void)slot, (void)open; }
    // Whether the card at a hero-list position is in a slot; none when there is no card there.
    virtual std::optional<bool> tacticalCardInSlot(int32_t index) { (void)index; return std::nullopt; }
    // The list position of a hero's first non-fragment card, -1 when absent.
    virtual int32_t tacticalHeroIndex(const std::string& dataId) { (void)dataId; return -1; }
    virtual void setGuideTacticalSlot(int32_t index) { (void)index; }
    virtual void tacticalStarFight() {}
    virtual void setGuideRoziviPetTacticalSlot(int32_t index) { (void)index; }
};

}  // namespace vt
