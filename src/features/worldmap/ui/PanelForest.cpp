/*
 * Runs the forest screen: one content object makes four sub-views on demand, keeps them in a map
 * by id and shows one at a time under a title plate. Loading goes in a chain, atlas, then the
 * first page's art folder, then its picture, and the ready event at its end is raised once.
 * Showing a sub-view needs the loaded atlas, while data may reach a sub-view before it is shown,
 * because the panel's forwarding calls create it. The damage list is a separate popup on the
 * animation layer, moved by a frame timer and closed on every switch.
 */
#include "features/worldmap/ui/PanelForest.h"

#include <cmath>

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/res/ResManager.h"
#include "display/anim/FadeSlot.h"
#include "display/base/DisplayEvent.h"
#include "display/panel/LayerSprite.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "display/texture/CommonAtlas.h"
#include "display/texture/TextureManager.h"
#include "features/worldmap/ui/ForestBossViews.h"
#include "features/worldmap/ui/ForestEntrance.h"
#include "features/worldmap/ui/ForestMapItem.h"
#include "features/worldmap/ui/ForestMaskMultiLayer.h"
#include "features/worldmap/ui/ForestSearch.h"
#include "frame/MainModule.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/counters/UIPropNum.h"

namespace vt {

namespace {

// A tap area takes touches only when it is made with a click handler; the real one is registered after.
DummyFn touchOn() { return DummyFn([](UIDummy*, int32_t, int32_t) {}); }
// The x the damage list slides to when it opens and when it closes; the closing value also serves
// as the start of the next opening.
constexpr double POPUP_IN = 340, POPUP_OUT = -800;
// Length of a slide in timer calls; the last call sets the exact target, which the halving steps
// alone do not reach.
constexpr int32_t SLIDE_FRAMES = 10;
constexpr int32_t HELP_FOREST = 204;
}  // namespace

ForestContent::ForestContent() {
    setTexturePath(FOLDER);
    registerTextuerLoadedComplete(Fn<void()>(this, &ForestContent::onTexturesLoaded));
    registerTopBackBtnCallback(Fn<void()>(this, &ForestContent::onBack));
}

// Only stores the size. The sub-views and the damage list read it when they are made, so it has to
// be set before them.
void ForestContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

void ForestContent::onTexturesLoaded() {
    // The screen's atlas over the shared one: the views name pictures of both.
    mergeCommonAtlas(*this);
    // From here on showPanel draws; before it, showPanel only records the id and clears the stage.
    // It is set even when there are no page names, in which case no art is fetched and no ready
    // event is raised from here.
    loaded_ = true;
    damage_ = std::make_shared<forestui::ForestBossDamage>(this);
    damage_->setSize(w_, h_);
    if (names_.empty()) return;
    // The first page's art folder, then its picture, before the screen says it is ready, so the first page
    // draws its mask at once; a missing picture does not hold it.
    releaseFirstArt();
    firstArt_ = ForestMaskMultiLayer::folderOf(names_.front());
    // The folder is held under the name kept in firstArt_, and releaseFirstArt gives back that
    // same name. The release just above keeps a repeated load from leaving two holds.
    ForestMapItem::holdArtFolder(firstArt_);
    // The load may finish after the screen is gone, so the callback keeps a weak pointer and also
    // checks for disposal instead of capturing this.
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    TextureManager::instance().loadTextures(firstArt_, TextureLoadedFn([weak](const TextureMapPtr&) {
        if (auto self = std::static_pointer_cast<ForestContent>(weak.lock()); self && !self->isDisposed()) self->loadFirstPicture();
    }));
}

void ForestContent::loadFirstPicture() {
    if (names_.empty()) return;
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    // The picture lies beside the folder under the same name, so the path is the folder name plus
    // the extension.
    const std::string path = ForestMaskMultiLayer::folderOf(names_.front()) + ".png";
    // Asking first lets a missing picture go straight to the ready step; otherwise the screen
    // would wait for a callback to announce itself.
    if (!ResManager::instance().checkRes(path)) {
        onPictureLoaded();
        return;
    }
    ResManager::instance().getDisplayRes(path, [weak](const ImageViewPtr&, const amf::Value&) {
        if (auto self = std::static_pointer_cast<ForestContent>(weak.lock()); self && !self->isDisposed()) self->onPictureLoaded();
    });
}

void ForestContent::onPictureLoaded() {
    // The flag makes the ready event and the first fade-in happen once, however often the atlas or
    // picture load completes. Without a panel nothing is marked, so a later call can still raise
    // it.
    if (readyRaised_ || !panel()) return;
    readyRaised_ = true;
    panel()->invokeCallback(std::make_shared<DisplayEvent>(IPanelForest::EVENT_TEXTURE_LOAD_COMPLETE));
    panel()->panelFadeIn();
}

void ForestContent::show() {
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) {
        top->setType(PanelTop::TYPE_NONE);
        top->showCash();
        MainModule::instance()->showHelp(HELP_FOREST);
        // The counter exists only after the first setActionPoint; when it is made later, that
        // method adds it to the top bar itself.
        if (counter_) top->addDynamicObj(counter_);
    }
    // Back on the screen after another: the drawn view fades in again.
    if (readyRaised_ && views_.count(current_) && panel()) panel()->panelFadeIn();
}

// False until the current sub-view has been created, and also during the lock that showPanel puts
// on a freshly shown view.
bool ForestContent::subViewTouchable() const {
    auto it = views_.find(current_);
    return it != views_.end() && it->second->touchable();
}

// Returns the sub-view of an id from 0 to 3, making it on first request and the same object
// afterwards; other ids give null. Asking before the atlas is loaded is only logged, and the view
// is still made.
gpu::DisplayObjectPtr ForestContent::getPanel(int32_t id) {
    if (id < 0 || id > 3) return nullptr;
    auto it = views_.find(id);
    if (it != views_.end()) return it->second;
    if (!loaded_) Utility::debug(this, "请在贴图加载完的消息后，在获得相应面板");
    gpu::DisplayObjectPtr view;
    switch (id) {
        case 0: {
            auto v = std::make_shared<ForestEntrance>(this);
            v->setSize(w_, h_);
            view = v;
            break;
        }
        case 1: {
            auto v = std::make_shared<ForestSearch>(this);
            v->setSize(w_, h_);
            view = v;
            break;
        }
        case 2: {
            auto v = std::make_shared<ForestUIBoss>(this);
            v->setSize(w_, h_);
            view = v;
            break;
        }
        // Only id 3 gets here, since the range check above has turned away everything else.
        default: {
            auto v = std::make_shared<ForestBossBonus>(this);
            v->setSize(w_, h_);
            view = v;
            break;
        }
    }
    views_[id] = view;
    return view;
}

// The static casts of these four accessors rest on getPanel's fixed pairing of id and class;
// change the switch and these together. The ids are all in range, so the result is not null, and
// calling one creates the view if needed.
ForestEntrance* ForestContent::entrance() { return static_cast<ForestEntrance*>(getPanel(0).get()); }
ForestSearch* ForestContent::search() { return static_cast<ForestSearch*>(getPanel(1).get()); }
ForestUIBoss* ForestContent::bossList() { return static_cast<ForestUIBoss*>(getPanel(2).get()); }
ForestBossBonus* ForestContent::bossBonus() { return static_cast<ForestBossBonus*>(getPanel(3).get()); }

// Switches to a sub-view. The running fade, the damage popup and its slide are ended first, then
// all views and the old title leave the stage, so nothing of the previous page stays behind the
// new one.
void ForestContent::showPanel(int32_t id) {
    // Recorded before the loaded check, so onBack and show already work with the requested id even
    // if nothing is drawn yet.
    current_ = id;
    fade_.cancel();
    closeForestDamage();
    slide_ = TimerHandle();
    for (const auto& [k, v] : views_) v->removeFromParent();
    if (title_) {
        title_->removeFromParent();
        title_->dispose();
        title_.reset();
    }
    if (!loaded_) return;
    title_ = std::make_shared<GpuLayerDisplayBase>();
    // The plate stands right of the top bar's cash bar (x 30) and action-point counter (x 274), not under them.
    constexpr int32_t TITLE_X = 540;
    title_->addTopChild(this, {.texture = "bonus_activity_txt_bg", .x = TITLE_X, .y = 0});
    // Indexed by sub-view id, the entrance and the search sharing one title. The language suffix
    // completes the name: id 2 gives "boss_btn_txt_" plus the current language. If the atlas has
    // no such picture, the plate stands without text.
    static const char* const titles[] = {"forest_title_", "forest_title_", "boss_btn_txt_", "boss_bonus_btn_txt_"};
    const std::string name = std::string(titles[std::clamp(id, 0, 3)]) + Constant::CLIENT_CURRENT_LANGUAGE;
    if (textureOf(name)) title_->addTopChild(this, {.texture = name, .x = TITLE_X + 20, .y = 6});
    auto view = std::dynamic_pointer_cast<GpuLayerDisplayBase>(getPanel(id));
    if (!view) return;
    addChild(title_);
    // The view fades in; until the fade ends the top bar takes no touch, and a tap on the view within 500 ms of
    // the switch does nothing.
    view->setTouchable(false);
    // Turned on again only when the fade lands, so a fade cancelled by another switch leaves this
    // to the fade of that switch.
    if (topPanel()) topPanel()->setTouchable(false);
    // Each switch unlocks its own sub-view: a second switch within the 500 ms leaves the first one's unlock be.
    unlocks_[id] = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn([this, id](const amf::Value&) { unlock(id); }), 500, true);
    fade_.fadeIn(this, view, FadeSlot::Landed([this](const gpu::DisplayObjectPtr& landed) {
        // Taken back from the fade's holder, which goes away with the fade.
        auto v = asLayered(landed);
        if (!v || isDisposed()) return;
        v->setX(0);
        v->setY(0);
        // Index 0 puts the view beneath the title, which was added before the fade began.
        addLayerChildAt(v, 0);
        if (topPanel()) topPanel()->setTouchable(true);
    }));
}

// Runs from the delayed timer, by id rather than by pointer, so a view no longer in the map is
// simply passed over.
void ForestContent::unlock(int32_t id) {
    auto it = views_.find(id);
    if (it != views_.end()) it->second->setTouchable(true);
}

// The first call builds the counter, later ones only change its text, for example "35/30" for 35
// points with a maximum of 30.
void ForestContent::setActionPoint(int32_t current, int32_t maximum) {
    if (!counter_) {
        auto points = std::make_shared<RewardUiData>();
        points->type = 3;  // action points
        counter_ = UIPropNum::create(points, true);
        // The top bar's second place: the cash bar takes the first (x 30) and would run under the counter.
        counter_->setX(274);
        counter_->setY(10);
        counter_->setBuyIsVisible(true);
        counter_->cbClickBuy = Fn<void(const RewardUiDataPtr&)>([this](const RewardUiDataPtr&) {
            if (panel()) panel()->invokeCallback(std::make_shared<DisplayEvent>(IPanelForest::EVENT_BUY_ACTION_POINT));
        });
        // If the top bar is not there yet, show adds the counter when the screen comes up.
        if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->addDynamicObj(counter_);
    }
    // A stock above the maximum is shown as it is.
    counter_->refreshTxt(std::to_string(current) + "/" + std::to_string(maximum));
}

void ForestContent::setForestSearch(const ForestEntranceUiDataPtr& area) { search()->setForestSearch(area); }

// Moves half of the remaining way, cut toward zero, so the slide starts fast and slows down. From
// -800 to 340 it gives -230, 55, 197, 268 and so on to 337 at the ninth step. One unit from the
// target the step is 0, so it would never arrive by itself.
double ForestContent::slideStep(double x, double target) { return x + std::trunc((target - x) / 2); }

// Fills the list, then builds a fresh overlay around it and starts the slide in. The list itself
// is one object reused for every showing; the overlay and its layer root last for one.
void ForestContent::showForestDamage(const ForestBossUiDataPtr& boss, const ForestBossBonusUiDataPtr& bonus,
                                     const std::vector<ForestBossDamageUiDataPtr>& rows) {
    if (!damage_) return;
    damage_->showForestDamage(rows);
    closeForestDamage();
    overlay_ = std::make_shared<GpuLayerDisplayBase>();
    // A white picture tinted black at half alpha darkens the whole screen behind the list.
    if (auto dim = overlay_->addBottomChild(this, {.texture = "white_grid9", .x = 0, .y = 0, .width = w_, .height = h_, .alpha = 0.5}))
        dim->setColor(0x000000);
    auto tap = overlay_->addDummy(this, {.x = 0, .y = 0, .width = w_, .height = h_, .onClick = touchOn()});
    if (tap)
        tap->registerClickCallback(DummyFn([this](UIDummy*, int32_t, int32_t) {
            // A tap on the dim does not remove the popup at once: it turns the slide around from
            // wherever the list stands, and slideFrame closes the popup when the way out is done.
            closing_ = true;
            slideTarget_ = POPUP_OUT;
            slideFrames_ = 0;
            auto step = std::make_shared<GlobalTimerStruct>();
            step->byRealTime = false;
            // Counted in frames and not in real time, one slideFrame per frame; the loop goes on
            // until slide_ is replaced or emptied.
            step->frameInterval = 1;
            step->bLoop = true;
            slide_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &ForestContent::slideFrame), step);
        }));
    overlay_->addChild(damage_);
    // A layer root holds the layered overlay: put straight on the plain animation layer, its dim, tap area and
    // list stood on layers nothing draws.
    overlayRoot_ = LayerSprite::create();
    overlayRoot_->addChild(overlay_);
    aniLayer()->addChild(overlayRoot_);
    // The layer takes touches only while the popup is open, so that the dim can be tapped;
    // closeForestDamage turns this off again.
    aniLayer()->setTouchable(true);
    damageOpen_ = true;
    // The arrow points at the row whose portrait asked.
    if (bonus) damage_->arrowY(bossBonus()->getBossBonuseItemY(bonus));
    else if (boss) damage_->arrowY(bossList()->getBossBonuseItemY(boss));
    damage_->setY(0);
    closing_ = false;
    slideTarget_ = POPUP_IN;
    slideFrames_ = 0;
    auto step = std::make_shared<GlobalTimerStruct>();
    step->byRealTime = false;
    step->frameInterval = 1;
    step->bLoop = true;
    slide_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &ForestContent::slideFrame), step);
}

// One step of the slide in either direction. Calls 1 to 9 move by slideStep; the 10th sets the
// exact target, stops the timer and, on the way out, takes the popup down.
void ForestContent::slideFrame() {
    if (!damage_) return;
    if (++slideFrames_ >= SLIDE_FRAMES) {
        damage_->setX(slideTarget_);
        slide_ = TimerHandle();
        if (closing_) closeForestDamage();
        return;
    }
    damage_->setX(slideStep(damage_->x(), slideTarget_));
}

// Can be called with no popup open: the pointers are checked and the flags are just set again. It
// does not stop the slide timer, which its callers handle.
void ForestContent::closeForestDamage() {
    if (overlay_) {
        // The list comes out before the overlay is disposed, because it is kept for the next
        // showing.
        if (damage_) damage_->removeFromParent();
        overlay_->removeFromParent();
        overlay_->dispose();
        overlay_.reset();
    }
    if (overlayRoot_) {
        overlayRoot_->removeFromParent();
        overlayRoot_.reset();
    }
    aniLayer()->setTouchable(false);
    damageOpen_ = false;
    closing_ = false;
}

// From any sub-view but the entrance, back leads to the entrance; from the entrance it leaves for
// the home panel.
void ForestContent::onBack() {
    if (current_ == 0) {
        UIMain::instance()->returnPanel("PanelHome");
        return;
    }
    showPanel(0);
    // Looked up in the map instead of through search(), which would create a view just to clear
    // it. The switch comes first, so the views are already off the stage when they are emptied.
    if (auto it = views_.find(1); it != views_.end()) static_cast<ForestSearch*>(it->second.get())->clearPanel();
    if (auto it = views_.find(2); it != views_.end()) static_cast<ForestUIBoss*>(it->second.get())->hide();
}

// Frees the screen's atlas path, the contents of the search and entrance views and the held art
// folder; the view objects themselves stay in the map.
void ForestContent::clearPanel() {
    TextureManager::instance().clearPath(FOLDER);
    if (auto it = views_.find(1); it != views_.end()) static_cast<ForestSearch*>(it->second.get())->clearPanel();
    if (auto it = views_.find(0); it != views_.end()) static_cast<ForestEntrance*>(it->second.get())->clearPanel();
    releaseFirstArt();
}

// Gives back the hold taken in onTexturesLoaded. An empty name means nothing is held, and clearing
// it after the release makes a second call do nothing, as when clearPanel is followed by dispose.
void ForestContent::releaseFirstArt() {
    if (firstArt_.empty()) return;
    ForestMapItem::releaseArtFolder(firstArt_);
    firstArt_.clear();
}

// The fade and the timers go first, as their callbacks use the views and this object. The popup is
// closed while the list and the animation layer still exist, and the base class is disposed last.
void ForestContent::dispose() {
    fade_.cancel();
    slide_ = TimerHandle();
    unlocks_.clear();
    closeForestDamage();
    for (auto& [id, v] : views_) v->dispose();
    views_.clear();
    if (damage_) damage_->dispose();
    damage_.reset();
    releaseFirstArt();
    GpuContentDisplayBase::dispose();
}

// ------------------------------------------------------------------------------------------------ the panel

PanelForest::PanelForest() : content_(std::make_shared<ForestContent>()) { setContent(content_); }

// The events this panel declares; an event newly raised through invokeCallback by the content or a
// sub-view belongs in this list too.
std::vector<std::string> PanelForest::eventList() const {
    return {EVENT_TEXTURE_LOAD_COMPLETE, EVENT_SEARCH_ENTRANCE, EVENT_SEARCH_ITEM,       EVENT_SEARCH_REFRESH_ALL_ITEM,
            EVENT_SEARCH_BOSS_FIGHT,     EVENT_SEARCH_BOSS_GUILD_HELP, EVENT_SEARCH_VIP_SHOW, EVENT_BOSS_LIST,
            EVENT_BOSS_FIGHT_BTN,        EVENT_BOSS_BONUS_BTN,  EVENT_BOSS_RECEIVE_BONUS_BTN, EVENT_BUY_ACTION_POINT,
            EVENT_VIEW_DAMAGE,           EVENT_BOSS_VIEW_DAMAGE};
}

// Each of these calls hands its data to the sub-view it concerns, creating it if needed, so a
// sub-view can be filled before showPanel brings it on the stage.
void PanelForest::showForestMap(const std::vector<ForestMapUiDataPtr>& pages) { content_->entrance()->showForestMap(pages); }
void PanelForest::bossBtnNum(int32_t count) { content_->entrance()->bossBtnNum(count); }
void PanelForest::bossBonusBtnNum(int32_t count) { content_->entrance()->bossBonusBtnNum(count); }
void PanelForest::setMap(int32_t w, int32_t h) { content_->search()->setMap(w, h); }
void PanelForest::searchNeedActionPoint(int32_t cost) { content_->search()->searchNeedActionPoint(cost); }
void PanelForest::setSearchItemState(int32_t x, int32_t y, int32_t state, bool animate) {
    content_->search()->setSearchItemState(x, y, state, animate);
}
void PanelForest::setSearchItemEvent(int32_t x, int32_t y, int32_t type, const RewardUiDataPtr& prize) {
    content_->search()->setSearchItemEvent(x, y, type, prize);
}
// Only the treasure count is passed on; the other two amounts are ignored.
void PanelForest::showEventAmount(int32_t treasures, int32_t, int32_t) { content_->search()->treasureBoxNum(treasures); }
void PanelForest::vipShowEnabled(bool enabled) { content_->search()->vipShowForestTypeBtnIsEnabled(enabled); }
void PanelForest::setBossData(const ForestBossUiDataPtr& boss, bool animate) { content_->search()->setBossData(boss, animate); }
void PanelForest::guildHelpBtnIsVisible(bool visible) { content_->search()->guildHelpBtnIsVisible(visible); }
void PanelForest::reduceActionPoint(int32_t cost, int32_t x, int32_t y) { content_->search()->reduceActionPoint(cost, x, y); }
void PanelForest::showForestBossList(const std::vector<ForestBossUiDataPtr>& rows) { content_->bossList()->showForestBossList(rows); }
void PanelForest::showForestBossBonus(const std::vector<ForestBossBonusUiDataPtr>& rows) {
    content_->bossBonus()->showForestBossBonus(rows);
}
void PanelForest::refreshForestBossBonusItem(const ForestBossBonusUiDataPtr& row) {
    content_->bossBonus()->refreshForestBossBonusItem(row);
}

// Registers the panel class under its name, with a factory that makes a new panel on each request.
// The static flag lets it be called repeatedly while registering once.
void installForestScreen() {
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass("ui.forest.PanelForest", [] { return std::make_shared<PanelForest>(); });
    });
}

}  // namespace vt
