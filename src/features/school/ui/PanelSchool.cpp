/*
 * Builds the school map screen once its art has loaded and runs one dialog at a time over it. The
 * setters store the event list, refresh time, map point and pictures, and the apply steps act on
 * them only while built_ is set, so the module may call them before or after build. A marker tap
 * goes out as an event, and the module answers through one of the show methods, which put a dialog
 * and its story line on the screen. A choice hides the story line, and the end of that hiding
 * takes the dialog down and lets it raise its event. clearPanel undoes the build and keeps the
 * list, time and point for the next one.
 */
#include "features/school/ui/PanelSchool.h"

#include <algorithm>
#include <utility>

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "battle/view/dialog/PanelBattleDialog.h"
#include "display/panel/LayerSprite.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "display/texture/CommonAtlas.h"
#include "display/texture/ImageWrapper.h"
#include "display/texture/TextureManager.h"
#include "features/school/ui/School.h"
#include "features/school/ui/SchoolDialogs.h"
#include "features/school/ui/SchoolEventPanel.h"
#include "features/school/ui/SchoolGameMultiLayerMc.h"
#include "screens/top/PanelTop.h"
#include "widgets/counters/UICountdownServerMin.h"
#include "widgets/counters/UIDataTime.h"
#include "widgets/scroll/ScrollPanelOmni.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
// Place of a dialog on a 1280 x 720 screen; make() adds half of the extra size. On 1480 x 800 that
// gives 435 + 100 = 535 and 130 + 40 = 170.
constexpr int32_t DIALOG_X = 435, DIALOG_Y = 130;
}  // namespace

// Creates no display objects: the map, texts and counters exist only after build, which runs when
// the folder's textures are in.
SchoolContent::SchoolContent() {
    setTexturePath(IPanelSchool::FOLDER);
    registerTextuerLoadedComplete(Fn<void()>(this, &SchoolContent::build));
    registerTopBackBtnCallback(Fn<void()>(this, &SchoolContent::onBack));
}

// Defaulted here and not in the header, because the unique_ptr members need the complete countdown
// and clock types to delete them.
SchoolContent::~SchoolContent() = default;

// Only stores the size. The scroll view and the strip read it once, in build, so it has to be set
// before the art has loaded; a later call reaches just the map clamp, the dialogs, the story line
// and the movie.
void SchoolContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

void SchoolContent::show() {
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(PanelTop::TYPE_NONE);
}

void SchoolContent::onBack() { UIMain::instance()->returnPanel("PanelHome"); }

// The far edge is applied first and zero last, so zero wins: on a screen wider than the map the
// far limit is negative, and the result is still 0. The casts drop fractions.
std::pair<int32_t, int32_t> SchoolContent::clampPoint(int32_t x, int32_t y, double w, double h) {
    x = std::min(x, static_cast<int32_t>(School::MAP_WIDTH - w));
    y = std::min(y, static_cast<int32_t>(School::MAP_HEIGHT - h));
    return {std::max(x, 0), std::max(y, 0)};
}

// The map root sits at the negated map point, so its position is negated back. Before the first
// build this is the kept point, or 0, 0 if none was set.
std::pair<int32_t, int32_t> SchoolContent::mapPoint() const {
    if (!mapRoot_) return bgPoint_.value_or(std::pair<int32_t, int32_t>{0, 0});
    return {static_cast<int32_t>(-mapRoot_->x()), static_cast<int32_t>(-mapRoot_->y())};
}

void SchoolContent::build() {
    if (built_) return;
    mergeCommonAtlas(*this);
    // Has to be set before the apply steps at the end of build, which return at once while it is
    // false.
    built_ = true;

    // The map under everything else of the screen.
    school_ = std::make_shared<School>(this);
    school_->onTap = [this](SchoolEventPanel& m) { onMarkerTap(m); };
    school_->onCountdownEnd = [this](SchoolEventPanel& m) { onMarkerCountdownEnd(m); };
    mapRoot_ = LayerSprite::create();
    mapRoot_->addChild(school_);
    scroll_ = ScrollPanelOmni::create(mapRoot_, static_cast<int32_t>(w_), static_cast<int32_t>(h_),
                                      ScrollPanelOmni::SCROLL_DIRECTION_BOTH, false, true);
    scroll_->bodyWidth = School::MAP_WIDTH;
    scroll_->bodyHeight = School::MAP_HEIGHT;
    panelBottomLayer()->addChildAt(scroll_, 0);
    // Pictures that came before the build were only wrapped and kept; the map gets them here.
    // Later ones go to it straight from the setters.
    if (bg1_) school_->bgImg(bg1_);
    if (bg2_) school_->bgImg02(bg2_);

    // The strip: two counts, then the refresh countdown placed from the right edge, ending left of the top
    // bar's graphical back button (at the width - 140, slanted to the width - 166), which stands over the map.
    const double bars[][2] = {{150, 300}, {460, 300}, {w_ - 510, 344}};
    // On a width of 1280 the third bar runs from 770 to 1114, with its label at 786 and the time
    // at 1018.
    for (const auto& b : bars)
        if (auto bar = addBottomChild(this, {.texture = "white_grid9", .x = b[0], .y = 0, .width = b[1],
                                             .height = STRIP_H, .alpha = 0.7})) {
            bar->setColor(0x000000);
            bar->setTouchable(false);
        }
    commonTxt_ = addText({.text = "", .fontSize = 22, .x = 170, .y = 10});
    specialTxt_ = addText({.text = "", .fontSize = 22, .x = 480, .y = 10});
    addText({.text = text("UI_SCHOOL_NEXT_EVENT_TXT"), .fontSize = 22, .color = ColorUtil::yellow(),
             .x = static_cast<int32_t>(w_ - 494), .y = 10});
    refreshTxt_ = addText({.text = "", .fontSize = 22, .color = ColorUtil::yellow(),
                           .x = static_cast<int32_t>(w_ - 262), .y = 10});

    // Shown only while a dialog is open: it keeps the map from being dragged or tapped.
    touchArea_ = addDummy(this, {.x = 0, .y = 0, .width = w_, .height = h_,
                                 .onClick = DummyFn([this](UIDummy*, int32_t, int32_t) { onOutsideTap(); })});
    if (touchArea_) touchArea_->setVisible(false);

    addTopChild(this, {.texture = "time_bg", .x = 0, .y = 0});
    clockTxt_ = addText({.text = "", .fontSize = 24, .color = ColorUtil::yellow(), .x = 40, .y = 8});
    clock_ = std::make_unique<UIDataTime>(clockTxt_);
    clock_->start();

    // Catches up with what was set before the build. Each step does nothing if its value has not
    // come yet, and the setter then applies it on arrival. The fade-in comes last, so the screen
    // appears already filled.
    applyBgPoint();
    applyEvents();
    applyRefreshTime();
    if (panel()) panel()->panelFadeIn();
}

// The countdown and the clock write into text fields of this screen, so they end before the
// children are removed. The texture folder is released last, after the displays that draw from it
// are gone. The two pictures are dropped as well and must be handed over again for a next build.
void SchoolContent::clearPanel() {
    refreshCountdown_.reset();
    if (clock_) clock_->stop();
    clock_.reset();
    if (school_) school_->clearPanel();
    for (auto* bg : {&bg1_, &bg2_})
        if (*bg) {
            (*bg)->removeFromParent(true);
            bg->reset();
        }
    if (movie_) movie_->dispose();
    movie_.reset();
    removeChildren(0, -1, true);
    built_ = false;
    TextureManager::instance().clearPath(IPanelSchool::FOLDER);
}

// --- the map

void SchoolContent::initEventData(const std::vector<SchoolEventUiDataPtr>& list) {
    events_ = list;
    applyEvents();
}

void SchoolContent::applyEvents() {
    if (!built_ || !events_) return;
    school_->initEventData(*events_);
    refreshEventNum();
}

// Counts the records of the list by kind and skips null ones: two common records, one special and
// one null give 2 and 1. It reads events_ unchecked, so applyEvents, which checks it, has to be
// the caller. The counts change only with a new list, not through refreshEvent.
void SchoolContent::refreshEventNum() {
    int32_t common = 0, special = 0;
    for (const auto& r : *events_)
        if (r) ++(r->isSpecial ? special : common);
    commonTxt_->setText(StringTableManager::replaceString2(text("UI_SCHOOL_COMMON_TXT"), "$num", std::to_string(common)));
    specialTxt_->setText(StringTableManager::replaceString2(text("UI_SCHOOL_SPECIAL_TXT"), "$num", std::to_string(special)));
}

void SchoolContent::refreshTime(double serverMs) {
    refreshTime_ = serverMs;
    applyRefreshTime();
}

void SchoolContent::applyRefreshTime() {
    if (!built_ || !refreshTime_) return;
    // Replacing the pointer destroys the previous countdown, so a new time never leaves two of
    // them writing into the same text.
    refreshCountdown_ = std::make_unique<UICountdownServerMin>(*refreshTime_, refreshTxt_);
    refreshCountdown_->start();
}

void SchoolContent::setBgPoint(int32_t x, int32_t y) {
    // Clamped with the size known at this moment and kept even when the map is already built, so
    // that a rebuild starts from the last point set.
    bgPoint_ = clampPoint(x, y, w_, h_);
    applyBgPoint();
}

// The map moves against the point: point 300, 120 puts the root at -300, -120, which brings that
// spot to the screen's top left.
void SchoolContent::applyBgPoint() {
    if (!built_ || !bgPoint_) return;
    mapRoot_->setX(-bgPoint_->first);
    mapRoot_->setY(-bgPoint_->second);
}

// The old picture leaves the display before its pointer is replaced. A null picture or one without
// pixels leaves this half empty, and nothing is passed to the map.
void SchoolContent::bgImg(const ImageViewPtr& picture) {
    if (bg1_) bg1_->removeFromParent(true);
    bg1_ = picture && picture->hasPixels() ? ImageWrapper::create(*picture) : nullptr;
    if (built_ && bg1_) school_->bgImg(bg1_);
}

void SchoolContent::bgImg02(const ImageViewPtr& picture) {
    if (bg2_) bg2_->removeFromParent(true);
    bg2_ = picture && picture->hasPixels() ? ImageWrapper::create(*picture) : nullptr;
    if (built_ && bg2_) school_->bgImg02(bg2_);
}

// Unlike the list, a single record is not kept for later: before the build there is no marker to
// refresh.
void SchoolContent::refreshEvent(const SchoolEventUiDataPtr& record) {
    if (built_) school_->refreshEvent(record);
}

void SchoolContent::raise(const char* name, const SchoolEventUiDataPtr& record) {
    if (panel()) panel()->invokeCallback(std::make_shared<SchoolEvent>(name, record));
}

void SchoolContent::onMarkerTap(SchoolEventPanel& marker) {
    auto record = marker.record();
    if (!record) return;
    // Brings the marker near the middle before the module hears of the tap. On 1280 x 720 a marker
    // at 1000, 700 asks for point 360, 280, so its position lands at 640, 420, which is 60 below
    // the centre. Near the map's edges the clamp wins and the marker stays off the middle.
    setBgPoint(record->x - static_cast<int32_t>(w_ / 2), record->y - static_cast<int32_t>(h_ / 2) - MARKER_CENTRE_DROP);
    raise(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_CLICK, record);
}

void SchoolContent::onMarkerCountdownEnd(SchoolEventPanel& marker) {
    raise(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_COUNTDOWN_END, marker.record());
}

// --- the dialogs

template <class D>
std::shared_ptr<D> SchoolContent::make(std::shared_ptr<D>& slot) {
    // Each dialog type is made once and then reused, so its callback is wired a single time, while
    // the position is worked out on every opening.
    if (!slot) {
        slot = std::make_shared<D>(this);
        slot->cbClickBtn = [this] { onChoice(); };
    }
    slot->setX(DIALOG_X + static_cast<int32_t>((w_ - 1280) / 2));
    slot->setY(DIALOG_Y + static_cast<int32_t>((h_ - 720) / 2));
    return slot;
}

SchoolDialogBase* SchoolContent::openDialog() const { return shown_.get(); }

// Emptying shown_ is what cancels the event: onStoryHidden raises one only for the dialog it finds
// there. The dialog object itself lives on in its slot.
void SchoolContent::takeDownDialogs() {
    if (shown_) shown_->removeFromParent();
    shown_.reset();
}

void SchoolContent::openDialog(const std::shared_ptr<SchoolDialogBase>& dialog, const BattleDialogUiDataPtr& line) {
    if (touchArea_) touchArea_->setVisible(true);
    addChild(dialog);
    shown_ = dialog;
    // One story dialogue serves all the dialogs. Its end-of-hide callback leads to onStoryHidden,
    // which finishes whichever dialog is shown then.
    if (!story_) {
        story_ = std::make_shared<PanelBattleDialog>();
        story_->setIsPanel(false);
        story_->setTouchable(false);
        story_->cbBattleDialogHideFinished = [this] { onStoryHidden(); };
    }
    story_->setSize(w_, h_);
    // Keeps the 720 high layout at the bottom of the screen: a height of 800 moves it down by 80.
    story_->setY(h_ - 720);
    story_->setDialogData(line);
    // The story line and the hand-game movie share this layer, so whatever was left there goes
    // first.
    aniLayer()->removeChildren();
    auto holder = LayerSprite::create();
    holder->addChild(story_);
    aniLayer()->addChild(holder);
}

// Takes the open dialog down before filling the new one, since both may be the same reused object,
// and fills it before it is shown. A call before the build is dropped, not kept.
template <class D, class Init>
void SchoolContent::showDialog(std::shared_ptr<D>& slot, const SchoolEventUiDataPtr& record,
                               const BattleDialogUiDataPtr& line, Init init) {
    if (!built_) return;
    record_ = record;
    takeDownDialogs();
    auto d = make(slot);
    init(*d);
    openDialog(d, line);
}

void SchoolContent::showEventDialogItem(const SchoolEventUiDataPtr& record, const std::vector<std::string>& answers,
                                        const BattleDialogUiDataPtr& line, const std::vector<RewardUiDataPtr>& preview) {
    // The lambda holds references to the arguments; that works because showDialog runs it before
    // returning and does not store it.
    showDialog(dialog_, record, line, [&](SchoolEventDialog& d) { d.initData(record, answers, preview); });
}

void SchoolContent::showEventCostItem(const SchoolEventUiDataPtr& record, const RewardUiDataPtr& cost,
                                      const BattleDialogUiDataPtr& line, const std::string& accept,
                                      const std::string& refuse, const std::vector<RewardUiDataPtr>& preview) {
    showDialog(cost_, record, line, [&](SchoolEventCost& d) { d.initData(record, cost, accept, refuse, preview); });
}

void SchoolContent::showEventHeroItem(const SchoolEventUiDataPtr& record, const std::shared_ptr<HeroUiData>& hero,
                                      const BattleDialogUiDataPtr& line, const std::string& accept,
                                      const std::string& refuse, const std::vector<RewardUiDataPtr>& preview) {
    showDialog(hero_, record, line, [&](SchoolEventHero& d) { d.initData(record, hero, accept, refuse, preview); });
}

void SchoolContent::showEventGameItem(const SchoolEventUiDataPtr& record, const BattleDialogUiDataPtr& line,
                                      const std::vector<RewardUiDataPtr>& preview) {
    showDialog(game_, record, line, [&](SchoolEventGame& d) { d.initData(record, preview); });
}

// Reached from a dialog's button and from an outside tap. Touches stay off until onStoryHidden, so
// a second tap cannot choose again during the fade.
void SchoolContent::onChoice() {
    setTouchable(false);
    // A story dialogue that shows no box yet (its folder still loading) has nothing to fade: it would never
    // report its end, so the dialog ends now.
    const bool fades = story_ && story_->dialogContent()->shownBox();
    if (story_) story_->hide();
    // Also covers a story dialogue that was never made, for which fades is false.
    if (!fades) onStoryHidden();
}

void SchoolContent::onOutsideTap() {
    if (touchArea_) touchArea_->setVisible(false);
    // Has to come before onChoice: with shown_ already empty, the closing runs its normal course
    // but raises no event.
    takeDownDialogs();
    onChoice();
}

void SchoolContent::onStoryHidden() {
    aniLayer()->removeChildren();
    // The module may answer the event by drawing on this screen: keep it alive through the call.
    auto self = std::static_pointer_cast<SchoolContent>(shared());
    // The exchange empties shown_ before the callback runs, so the event goes out once even if
    // this method is entered again.
    if (auto shown = std::exchange(shown_, nullptr)) {
        shown->removeFromParent();
        shown->invokeCallback();
    }
    setTouchable(true);
    if (touchArea_) touchArea_->setVisible(false);
}

// Plays the movie in place of the story line, centred on the screen. The movie is made on first
// use and again after clearPanel has disposed of it. Touches on the screen and on the map's scroll
// view stay off until onMovieFinished.
void SchoolContent::showGameResult(int32_t result, const std::string& playerPic, const std::string& speakerPic,
                                   int32_t userHand, int32_t otherHand) {
    if (!built_) return;
    if (!movie_) {
        movie_ = SchoolGameMultiLayerMc::createPath(this);
        movie_->cbFinished(MultiLayerMc::FinishFn([this](MultiLayerMc*, const amf::Value&) { onMovieFinished(); }));
    }
    movie_->showGameResult(result, playerPic, speakerPic, userHand, otherHand);
    aniLayer()->removeChildren();
    movie_->setX(w_ / 2);
    movie_->setY(h_ / 2);
    aniLayer()->addChild(movie_);
    setTouchable(false);
    if (scroll_) scroll_->setTouchable(false);
}

void SchoolContent::onMovieFinished() {
    // The module is told first, and touches come back only after its handler has returned.
    if (panel()) panel()->invokeCallback(std::make_shared<DisplayEvent>(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_GAME_ANI_FINISHED));
    setTouchable(true);
    if (scroll_) scroll_->setTouchable(true);
}

// --- the panel

PanelSchool::PanelSchool() : content_(std::make_shared<SchoolContent>()) { setContent(content_); }

std::vector<std::string> PanelSchool::eventList() const {
    return {EVENT_PANEL_SCHOOL_EVENT_CLICK,           EVENT_PANEL_SCHOOL_EVENT_COUNTDOWN_END,
            EVENT_PANEL_SCHOOL_EVENT_PAY_ITEM_CLICK,  EVENT_PANEL_SCHOOL_EVENT_DISPATCH_HERO_CLICK,
            EVENT_PANEL_SCHOOL_EVENT_GAME_CLICK,      EVENT_PANEL_SCHOOL_EVENT_GAME_ANI_FINISHED,
            EVENT_PANEL_SCHOOL_EVENT_DIALOG_CLICK};
}

// The static flag makes repeated calls harmless: the class is registered once, and the factory
// makes a new panel at each call.
void PanelSchool::install() {
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass("ui.school.PanelSchool", [] { return std::make_shared<PanelSchool>(); });
    });
}

}  // namespace vt
