/*
 * Switches one panel between the chapter tiles, a chapter's stages with their detail pane, and the
 * star bonus view. Chapters, the current tab and the item count can arrive before the textures do:
 * they are stored and build applies them, while showInstanceList and setStarBonus do nothing until
 * then. chapterShown_, stageShown_ and bonusShown_ tell onBack which view it is leaving. Going
 * from chapters to stages passes through the tiles' fade-out, whose callback attaches the stage
 * view. Stage and tab clicks leave as events through raise, and the refresh methods update the
 * stored records along with the drawn ones.
 */
#include "features/campaign/battlelist/BattleListContent.h"

#include "app/base/Constant.h"
#include "app/ui/UIMain.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/texture/CommonAtlas.h"
#include "display/texture/TextureManager.h"
#include "features/campaign/battlelist/ChapterListContent.h"
#include "features/campaign/battlelist/InstanceInfoContent.h"
#include "features/campaign/battlelist/InstanceListContent.h"
#include "features/campaign/battlelist/InstanceStarLine.h"
#include "features/campaign/storyline/IPanelBattleList.h"
#include "frame/MainModule.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UITabGroup.h"

namespace vt {

namespace {
constexpr double TITLE_X = 20, TITLE_Y = 12;
constexpr double CHAPTERS_Y = 110;
constexpr double LIST_X = 20, LIST_Y = 150;
constexpr double INFO_X = 460, INFO_Y = 150;
// The star line stands right of the top bar's cash block (x 425, 240 wide) and left of its back button: the
// top bar shows its energy and cash blocks over the stage view.
constexpr double LINE_X = 690, LINE_Y = 20;
// Merged widgets have no display parent of their own: their layers hang under the host's layers.
bool attached(const GpuLayerDisplayBase& host, const std::shared_ptr<GpuLayerDisplayBase>& w) {
    // A missing widget counts as not attached, so callers can ask before the widget has been made.
    return w && w->panelBottomLayer()->parent() == host.panelBottomLayer().get();
}
}  // namespace

// Nothing is drawn here: build runs from the texture callback, and methods called earlier have to
// cope with missing widgets.
BattleListContent::BattleListContent() {
    setTexturePath(FOLDER);
    registerTextuerLoadedComplete(Fn<void()>(this, &BattleListContent::build));
    registerTopBackBtnCallback(Fn<void()>(this, &BattleListContent::onBack));
    isChangeBackground = true;
    isBackgroundFadeOut = false;  // the night background stays behind the tiles
}

BattleListContent::~BattleListContent() = default;

void BattleListContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// Without a panel the event is dropped.
void BattleListContent::raise(const MessagePtr& e) {
    if (panel()) panel()->invokeCallback(e);
}

// Finds the first open stage whose successor is missing or not open: open, open, locked gives 1,
// and open, locked, open gives 0. A null entry counts as not open. With no open stage, or no
// stages at all, the result is 0, so callers must check for an empty list before indexing with it.
size_t BattleListContent::defaultStageIndex(const std::vector<InstanceUiDataPtr>& stages) {
    for (size_t i = 0; i < stages.size(); ++i) {
        if (!stages[i] || stages[i]->openState != InstanceUiData::INSTANCE_STATE_OPEN) continue;
        if (i + 1 == stages.size() || !stages[i + 1] || stages[i + 1]->openState != InstanceUiData::INSTANCE_STATE_OPEN)
            return i;
    }
    return 0;
}

// The panel's atlas has the screen's own pictures; the common atlas (buttons, frames, icons) joins it.
void BattleListContent::build() {
    // A second texture callback must not build the widgets twice.
    if (built()) return;
    mergeCommonAtlas(*this);
    // The chapter pictures come on demand; tiles drawn before they arrive are drawn again then.
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    TextureManager::instance().loadTextures(PICTURES, TextureLoadedFn([weak](const TextureMapPtr& map) {
        auto self = std::static_pointer_cast<BattleListContent>(weak.lock());
        if (!self || self->isDisposed()) return;
        self->pictures_ = map;
        if (self->chapterShown_ && self->chapterList_) self->chapterList_->repaint();
    }), true);
    // The language code ends the names of the title and tab textures, which hold drawn text.
    const std::string lang = Constant::CLIENT_CURRENT_LANGUAGE;
    addTopChild(this, {.texture = "bonus_activity_txt_bg", .x = 0, .y = TITLE_Y - 4});
    chapterTitle_ = addTopChild(this, {.texture = "chapter_title_txt_" + lang, .x = TITLE_X, .y = TITLE_Y});
    stageTitle_ = addTopChild(this, {.texture = "instance_title_txt_" + lang, .x = TITLE_X, .y = TITLE_Y});
    bonusTitle_ = addTopChild(this, {.texture = "inst_star_bonus_title_" + lang, .x = TITLE_X, .y = TITLE_Y});

    chapterList_ = ChapterListContent::create(this);
    // The tiles centred on the screen, as the tabs above them: at x 0 the left page arrow (15 left of the
    // tiles) stood half off the window's edge.
    chapterList_->setX(int32_t(w_ - ChapterListContent::TILES_WIDTH) / 2);
    chapterList_->setY(CHAPTERS_Y);
    chapterList_->registerAniHideCallback([this] { onChapterFadedOut(); });
    instList_ = InstanceListContent::create(this);
    instList_->setX(LIST_X);
    instList_->setY(LIST_Y);
    instList_->registerItemClickCallback([this](const InstanceUiDataPtr& s) { onStageChosen(s); });
    info_ = InstanceInfoContent::create(this);
    info_->setX(INFO_X);
    info_->setY(INFO_Y);
    // Passes on a count that may have been set before the pane existed.
    info_->quickBattleItemNum(quickItems_);

    tabs_ = UITabGroup::create(this, false, true);
    tabs_->tabWidth = 170;
    tabs_->addTab("battle_common_txt_" + lang, IPanelBattleList::TAB_TYPE_COMMON);
    tabs_->addTab("battle_hero_txt_" + lang, IPanelBattleList::TAB_TYPE_HERO);
    tabs_->refresh();
    // Two tabs of 170 take 340, so a panel 1280 wide puts them at x 470.
    tabs_->setX(int32_t(w_ - 2 * 170) / 2);
    tabs_->setY(TITLE_Y);
    // The tab is selected before the click callback is assigned, so this first selection cannot
    // raise a tab event.
    tabs_->setCurTab(curTab_);
    tabs_->cbClickTab = Fn<void(int32_t)>(this, &BattleListContent::onClickTab);
    addChild(tabs_);
    applyTabRule();

    starLine_ = InstanceStarLine::create(this);
    starLine_->setX(LINE_X);
    starLine_->setY(LINE_Y);
    starLine_->cbClickStarBonus = [this] { onClickStarLine(); };
    addChild(starLine_);
    starLine_->setVisible(false);

    // Chapters that came before the textures were only stored by showChapterList; this is where
    // they get drawn.
    if (hasChapters_ && showChapter_) attachChapterList();
    titles(true, false, false);
}

bool BattleListContent::detailAttached() const { return attached(*this, info_); }

bool BattleListContent::tabsVisible() const { return tabs_ && tabs_->visible() && attached(*this, tabs_); }

// Both flags must allow the tabs: tabsAllowed_ comes from showTabVisible and tabsUnlocked_ from
// guideTabOpen. Either can change before build, which applies the result.
void BattleListContent::applyTabRule() {
    if (tabs_) tabs_->setVisible(tabsAllowed_ && tabsUnlocked_);
}

void BattleListContent::titles(bool chapter, bool stage, bool bonus) {
    if (chapterTitle_) chapterTitle_->setVisible(chapter);
    if (stageTitle_) stageTitle_->setVisible(stage);
    if (bonusTitle_) bonusTitle_->setVisible(bonus);
}

// Does nothing when the top panel is missing or of another type. hideHome can hide the home
// button, but false leaves it as setType left it.
void BattleListContent::topType(int32_t type, bool hideHome) {
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) {
        top->setType(type);
        if (hideHome) top->setBackHomeVisible(false);
    }
}

// Needs the built chapter list. Setting chapterShown_ makes showInstanceList take the fade-out
// route and sends the back button to the home panel.
void BattleListContent::attachChapterList() {
    chapterList_->showChapterList(chapters_);
    addChild(chapterList_);
    chapterShown_ = true;
}

// The fades are cancelled before the views are removed; a landing that came later would add its
// view again and set stageShown_ back to true.
void BattleListContent::detachStageView() {
    listFade_.cancel();
    infoFade_.cancel();
    removeChild(instList_);
    removeChild(info_);
    stageShown_ = false;
}

// Stores the chapters in every case, but with redraw false or before build it stops there.
// Otherwise it returns from whichever view is up, so both the stage and the bonus view are taken
// down.
void BattleListContent::showChapterList(const std::vector<ChapterUiDataPtr>& chapters, bool redraw) {
    chapters_ = chapters;
    hasChapters_ = true;
    if (!redraw || !built()) return;
    starLine_->setVisible(false);
    applyTabRule();
    if (!attached(*this, tabs_)) addChild(tabs_);
    detachStageView();
    // Cancelled before the flag is cleared, because the bonus view's landing would set bonusShown_
    // again.
    bonusFade_.cancel();
    if (bonusView_) removeChild(bonusView_);
    bonusShown_ = false;
    if (showChapter_) attachChapterList();
    titles(true, false, false);
    topType(PanelTop::TYPE_NONE, true);
}

void BattleListContent::showInstanceList(const std::vector<InstanceUiDataPtr>& stages, const std::string& chapterId,
                                         bool elite) {
    if (!built()) return;
    starLine_->setVisible(true);
    removeChild(tabs_);
    // Stored before hide is called, since onChapterFadedOut has no arguments and reads the stages,
    // chapter and elite flag from these members.
    stages_ = stages;
    chapterId_ = chapterId;
    elite_ = elite;
    titles(false, true, false);
    if (chapterShown_) {
        chapterList_->hide();  // the stage view follows five frames later
    } else {
        instList_->showInstanceList(stages_, chapterId_, elite_);
        addChild(instList_);
        stageShown_ = true;
        // The empty check comes first because defaultStageIndex also returns 0 for an empty list.
        if (!stages_.empty()) showInstanceInfo(stages_[defaultStageIndex(stages_)]);
    }
    topType(PanelTop::TYPE_ENERGY_CASH);
}

// Second half of showInstanceList, run when the tiles hand over. Without stages the chapter list
// is still removed and no stage view takes its place.
void BattleListContent::onChapterFadedOut() {
    removeChild(chapterList_);
    chapterShown_ = false;
    if (stages_.empty()) return;
    if (guideIndex_ > -1) instList_->setGuideShowInstanceInfo(guideIndex_);
    instList_->showInstanceList(stages_, chapterId_, elite_);
    addChild(instList_);
    stageShown_ = true;
    // A guide position is used if it fits: 2 among five stages selects index 2, while 7 among five
    // falls back to the default stage, as does -1, which means no guide.
    const size_t at = guideIndex_ > -1 && static_cast<size_t>(guideIndex_) < stages_.size()
                          ? static_cast<size_t>(guideIndex_)
                          : defaultStageIndex(stages_);
    showInstanceInfo(stages_[at]);
}

// The pane is updated directly, and the event then tells the panel which stage was chosen.
void BattleListContent::onStageChosen(const InstanceUiDataPtr& stage) {
    if (!stage) return;
    info_->showInfo(stage);
    raise(std::make_shared<InstanceEvent>(IPanelBattleList::EVENT_SHOW_INSTANCE_INFO_CLICK, stage));
}

void BattleListContent::onClickTab(int32_t tab) {
    raise(std::make_shared<DisplayEvent>(tab == IPanelBattleList::TAB_TYPE_HERO ? IPanelBattleList::EVENT_TAB_HERO_CLICK
                                                                               : IPanelBattleList::EVENT_TAB_COMMON_CLICK));
}

// Checks the flags in the order chapter, stage, bonus. While a bonus or returning stage view is
// still fading in, none of them is set and the button does nothing. During the tiles' fade-out
// chapterShown_ is still true, so the button leaves for the home panel.
void BattleListContent::onBack() {
    if (chapterShown_) {
        UIMain::instance()->returnPanel("PanelHome");
        return;
    }
    if (stageShown_) {
        detachStageView();
        starLine_->setVisible(false);
        starLine_->clear();
        applyTabRule();
        if (!attached(*this, tabs_)) addChild(tabs_);
        // The stage list is already detached at this point; it is told to hide before the chapter
        // tiles are drawn anew from the stored records.
        instList_->hide();
        attachChapterList();
        topType(PanelTop::TYPE_NONE, true);
        titles(true, false, false);
        return;
    }
    if (bonusShown_) {
        removeChild(bonusView_);
        bonusShown_ = false;
        topType(PanelTop::TYPE_ENERGY_CASH);
        titles(false, true, false);
        // The list and the pane fade in separate slots and set the same flag, so the back button
        // works again as soon as either has landed.
        fadeInView(listFade_, instList_, [this] { stageShown_ = true; });
        fadeInView(infoFade_, info_, [this] { stageShown_ = true; });
        starLine_->mouseDummyIsVisible(true);
    }
}

// The view's position is noted before the fade and restored on landing, when the view is also
// attached and the caller's callback runs. If the motion file cannot be read, the view lands at
// once, so the callback may run before this method returns.
void BattleListContent::fadeInView(FadeSlot& slot, const std::shared_ptr<GpuLayerDisplayBase>& view, Fn<void()> landed) {
    const double x = view->x(), y = view->y();
    auto land = [this, view, x, y, landed](const gpu::DisplayObjectPtr&) {
        if (isDisposed()) return;
        view->setX(x);
        view->setY(y);
        addChild(view);
        if (landed) landed();
    };
    if (!UIXmlInfoManager::instance().readCommonXmlInfo("panel_fade_in.xml")) {
        land(view);
        return;
    }
    slot.fadeIn(this, view, FadeSlot::Landed(land));
}

void BattleListContent::onClickStarLine() {
    if (!built()) return;
    detachStageView();
    // The bonus view is made on the first click and kept for later ones, each of which fills it
    // again from bonus_.
    if (!bonusView_) {
        bonusView_ = InstanceStarBonus::create(this);
        bonusView_->setSize(w_, h_);
        bonusView_->setY(CHAPTERS_Y + 40);
    }
    topType(PanelTop::TYPE_NONE);
    titles(false, false, true);
    // Without stored bonuses the view is given an empty list.
    bonusView_->starBonus(bonus_.value_or(std::vector<InstanceStarBonusUiDataPtr>{}));
    // The line's tap area is switched off while the bonus view is open; onBack and setStarBonus
    // switch it on again.
    starLine_->mouseDummyIsVisible(false);
    fadeInView(bonusFade_, bonusView_, [this] { bonusShown_ = true; });
}

// No value hides the star line, while an empty list still shows it. The value is stored before
// that check, so a later click on the line does not fill the view with old bonuses.
void BattleListContent::setStarBonus(const std::optional<std::vector<InstanceStarBonusUiDataPtr>>& bonus, int32_t star) {
    if (!built()) return;
    if (!attached(*this, starLine_)) addChild(starLine_);
    starLine_->mouseDummyIsVisible(true);
    bonus_ = bonus;
    starLine_->setVisible(bonus.has_value());
    if (!bonus) return;
    starLine_->starBonus(*bonus);
    starLine_->curStar(star);
}

// Entries are matched by their star count, and each match is replaced. Without an earlier
// setStarBonus that carried a value there is nothing to update and the call is ignored.
void BattleListContent::refreshStarBonus(const InstanceStarBonusUiDataPtr& bonus) {
    if (!bonus || !bonus_) return;
    for (auto& b : *bonus_)
        if (b && b->star == bonus->star) b = bonus;
    if (bonusView_) bonusView_->refreshStarBonus(bonus);
    if (starLine_) starLine_->starBonus(*bonus_);
}

// Replaces the stored record as well as the drawn one, because returning from the stages draws the
// tiles again from chapters_. The search ends at the first matching id.
void BattleListContent::refreshChapterData(const ChapterUiDataPtr& chapter) {
    if (!chapter) return;
    for (auto& c : chapters_)
        if (c && c->id == chapter->id) {
            c = chapter;
            break;
        }
    if (chapterList_) chapterList_->refreshChapterData(chapter);
}

// Fills the pane and attaches it if needed. It also sets stageShown_, so back then leads to the
// chapters.
void BattleListContent::showInstanceInfo(const InstanceUiDataPtr& stage) {
    if (!built() || !stage) return;
    info_->showInfo(stage);
    if (!attached(*this, info_)) addChild(info_);
    stageShown_ = true;
}

void BattleListContent::setFightingInfo(int32_t r, int32_t f) {
    if (info_) info_->setFightingInfo(r, f);
}

void BattleListContent::quickBattleItemNum(int32_t n) {
    quickItems_ = n;
    if (info_) info_->quickBattleItemNum(n);
}

void BattleListContent::showTabVisible(bool v) {
    tabsAllowed_ = v;
    if (built()) applyTabRule();
}

void BattleListContent::guideTabOpen(bool v) {
    tabsUnlocked_ = v;
    if (built()) applyTabRule();
}

// Kept for build when the tabs do not exist yet.
void BattleListContent::curTab(int32_t tab) {
    curTab_ = tab;
    if (tabs_) tabs_->setCurTab(tab);
}

void BattleListContent::refreshEnergy() {
    if (info_) info_->refreshEnergy();
}

// Stored here as well as in the list, since onChapterFadedOut picks the detail stage by it. It
// stays in force until clearPanel sets it back to -1.
void BattleListContent::setGuideShowInstanceInfo(int32_t position) {
    guideIndex_ = position;
    if (instList_) instList_->setGuideShowInstanceInfo(position);
}

void BattleListContent::guideStarFight() {
    if (info_) info_->guideStarFight();
}

void BattleListContent::guideClickTab(int32_t tab) {
    if (built()) onClickTab(tab);
}

// Changes nothing on screen by itself; build and the next redrawing showChapterList read the flag.
void BattleListContent::setShowChapter(bool show) { showChapter_ = show; }

// Keeps stages_ in step with the list, so that a later selection from it gets the new record. The
// detail pane is not redrawn here.
void BattleListContent::refreshInstanceData(const InstanceUiDataPtr& stage) {
    if (!stage || stages_.empty()) return;
    for (auto& s : stages_)
        if (s && s->id == stage->id) s = stage;
    if (instList_) instList_->refreshInstanceData(stage);
}

void BattleListContent::instListCurTab(int32_t tab) {
    if (instList_) instList_->instListCurTab(tab);
}

void BattleListContent::heroIsEnabled(bool enabled) {
    if (instList_) instList_->heroIsEnabled(enabled);
}

// Restores the top bar for the current view: energy and cash beside the stages, otherwise the
// plain type without the home button.
void BattleListContent::show() {
    topType(stageShown_ ? PanelTop::TYPE_ENERGY_CASH : PanelTop::TYPE_NONE, !stageShown_);
    if (topPanel()) MainModule::instance()->showHelp(HELP_TYPE, true);
}

void BattleListContent::clearPanel() {
    TextureManager::instance().clearPath(FOLDER);
    if (instList_) instList_->clearPanel();
    guideIndex_ = -1;
}

// The fades are cancelled first, as their landings point back to this object and would attach
// views that are being disposed. Widgets that were not made are skipped, and the base class is
// disposed last, after its children have been released.
void BattleListContent::dispose() {
    bonusFade_.cancel();
    listFade_.cancel();
    infoFade_.cancel();
    for (const auto& v : {std::static_pointer_cast<GpuLayerDisplayBase>(chapterList_),
                          std::static_pointer_cast<GpuLayerDisplayBase>(instList_),
                          std::static_pointer_cast<GpuLayerDisplayBase>(info_),
                          std::static_pointer_cast<GpuLayerDisplayBase>(starLine_),
                          std::static_pointer_cast<GpuLayerDisplayBase>(bonusView_)})
        if (v) v->dispose();
    chapterList_.reset();
    instList_.reset();
    info_.reset();
    starLine_.reset();
    bonusView_.reset();
    if (tabs_) tabs_->dispose();
    tabs_.reset();
    GpuContentDisplayBase::dispose();
}

}  // namespace vt
