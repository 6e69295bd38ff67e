/*
 * Swaps views on one content object: a show call records its sub-screen, detaches what is on
 * screen, fills a layer made on first use and attaches it with the title and, for a hero, the tab
 * column and strip. attached_ lists what is on screen, and attach ignores calls until build has
 * run, so earlier data waits in the members. The top list feeds both the bar's boxes and the
 * layers, so the bar is set up before the layers read the amounts. The panel class forwards to the
 * content, and an installer registers it with the UI root.
 */
#include "features/artifact/ui/PanelArtifact.h"

#include <algorithm>

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/panel/UIUtil.h"
#include "display/texture/CommonAtlas.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/artifact/ArtifactModule.h"
#include "features/artifact/ui/ArtifactAdvanced.h"
#include "features/artifact/ui/ArtifactDetail.h"
#include "features/artifact/ui/ArtifactHeroSelect.h"
#include "features/artifact/ui/ArtifactLeft.h"
#include "features/artifact/ui/ArtifactOpen.h"
#include "features/artifact/ui/ArtifactRuneDetail.h"
#include "features/artifact/ui/ArtifactRuneDevelop.h"
#include "features/artifact/ui/ArtifactStrengthen.h"
#include "features/artifact/ui/ArtifactTop.h"
#include "frame/MainModule.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

// No view is made here: build waits for the folder's textures, and a show call before that fills
// its layer without attaching it.
ArtifactContent::ArtifactContent() {
    setTexturePath(FOLDER);
    registerTextuerLoadedComplete(Fn<void()>(this, &ArtifactContent::build));
    registerTopBackBtnCallback(Fn<void()>(this, &ArtifactContent::onBack));
    isChangeBackground = true;
}

ArtifactContent::~ArtifactContent() = default;

void ArtifactContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    // Half the height beyond 720, in whole pixels: 800 gives 40, 721 gives 0, and a lower screen
    // gives a negative shift.
    offsetY_ = int32_t(h - 720) / 2;
}

// The panel's atlas has the screen's own pictures; the common atlas (buttons, frames, icons) joins it.
void ArtifactContent::build() {
    if (built_) return;
    built_ = true;
    mergeCommonAtlas(*this);
    title_ = std::make_shared<GpuLayerDisplayBase>();
    title_->addTopChild(this, {.texture = "bonus_activity_txt_bg", .x = 0, .y = 10});
    title_->addTopChild(this, {.texture = "artifact_title", .x = 20, .y = 18});
    top_ = std::make_shared<ArtifactTop>(this);
    // With no list received yet this passes null and the strip starts empty.
    top_->setItemNum(topList());
    left_ = ArtifactLeft::create(this);
    compoundAll_ = std::make_shared<ArtifactLayer>(this);
    SimpleButtonUiData rec;
    rec.c = this;
    rec.btnCommonStr = "button_graphical_common_grid9_0";
    rec.btnHighlightStr = "button_graphical_highlight_grid9_0";
    rec.btnDisabledStr = "button_graphical_disabled_grid9_0";
    rec.btnIcon = UIUtil::getImage(this, "btn_all_ompound_graphic_icon");
    rec.isGraphical = true;
    rec.width = 107;
    rec.height = 97;
    auto all = UISimpleButton::create(rec, compoundAll_.get());
    all->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        if (panel()) panel()->invokeCallback(std::make_shared<DisplayEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_RUNE_ALL_COMPOUND));
    }));
    compoundAll_->addChild(all);
    // The holes overview is offered beside the rune layer: it opens holes for cash.
    holesBtn_ = std::make_shared<ArtifactLayer>(this);
    auto holes = std::static_pointer_cast<ArtifactLayer>(holesBtn_)->button(StringTableManager::instance().getValue("UI_ARTIFACT_LOCK_RUNE_BTN"), 104, 0, 0);
    // The members are read at the press, so the overview opens with the hero and holes the rune
    // layer showed last.
    holes->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { showArtifactRuneDetail(hero_, holes_); }));
    // A list that came before the build was only stored. The bar is set up after top_ exists, so
    // the strip also gets its x.
    if (topAry_) setUpTopBar();
    if (open_) open_->screenFolderLoaded();
    const int32_t recorded = curPanelId_;
    clear();
    // attach adds offsetY_ again, so the view lands at h_ - 390: at height 800 the offset is 40,
    // 370 goes in and 410 comes out.
    if (recorded == ARTIFACT_OPEN_CONTENT && open_) attach(open_, int32_t(w_ - 420) / 2, h_ - 230 - offsetY_ - 160);
    if (recorded == ARTIFACT_OPEN_DETAIL && detail_) attachDetailFrame(), attach(detail_, LAYER_X, BODY_Y);
    if (recorded == ARTIFACT_HERO_SELECT && heroSelect_) attach(title_, 0, 0), attach(heroSelect_, 100, BODY_Y);
    curPanelId_ = recorded;
    // Passing the current picture back in keeps it undisposed and places it anew for the present
    // size.
    setBgPicture(bg_);
}

// Asks the list, not the display parent, so a view riding the fade holder still counts as
// attached.
bool ArtifactContent::attached(const gpu::DisplayObjectPtr& view) const {
    return view && std::find(attached_.begin(), attached_.end(), view) != attached_.end();
}

bool ArtifactContent::compoundAllShown() const { return attached(compoundAll_); }

// Call it right after clear and attach: views that are not attached are skipped, and the rest move
// from the content to the holder while staying in attached_.
void ArtifactContent::fadeIn(const std::vector<std::shared_ptr<GpuLayerDisplayBase>>& views) {
    stopFade();
    fadeHolder_ = std::make_shared<GpuLayerDisplayBase>();
    for (const auto& v : views) {
        if (!v || !attached(v)) continue;
        removeChild(v);
        fadeHolder_->addChild(v);
        fadeViews_.push_back(v);
    }
    fade_.fadeIn(this, fadeHolder_, FadeSlot::Landed([this](const gpu::DisplayObjectPtr&) {
        // The list is moved out and the holder emptied first, so the views are free of it when
        // they return to the content.
        auto views = std::move(fadeViews_);
        fadeViews_.clear();
        if (fadeHolder_) fadeHolder_->removeChildren();
        fadeHolder_.reset();
        for (const auto& v : views) addChild(v);
    }));
}

// The faded views leave the holder with it, so a clear finds nothing of them left on the screen.
void ArtifactContent::stopFade() {
    fade_.cancel();
    if (fadeHolder_) fadeHolder_->removeChildren();
    fadeHolder_.reset();
    fadeViews_.clear();
}

// Detaches without disposing: the layers live on in their members with their contents, and
// curPanelId_ is left for the caller to set.
void ArtifactContent::clear() {
    // The fade goes first, or its landing would put views back on a screen that has moved on.
    stopFade();
    for (auto& v : attached_)
        if (v) removeChild(v);
    attached_.clear();
}

void ArtifactContent::attach(const gpu::DisplayObjectPtr& view, double x, double y) {
    if (!view || !built_) return;
    view->setX(x);
    // Callers give y for a 720 high screen: BODY_Y 110 becomes 150 at height 800.
    view->setY(y + offsetY_);
    addChild(view);
    attached_.push_back(view);
}

void ArtifactContent::attachDetailFrame() {
    attach(title_, 0, 0);
    attach(left_, LEFT_X, BODY_Y);
    // The strip's x comes from the last setUpTopBar, so it stands right of whatever money and cash
    // boxes were placed.
    attach(top_, stripX_, 20);
}

// Resets the bar, then shows the currencies the top list names, in list order. Money, cash, item
// puts money at 380, cash at 630 and the strip at 880.
void ArtifactContent::setUpTopBar() {
    auto* top = dynamic_cast<PanelTop*>(topPanel());
    if (!top) return;
    top->setType(PanelTop::TYPE_NONE);
    MainModule::instance()->showHelp(HELP_TYPE);
    double x = TOP_BOX_X;
    // The loop may run on a copy of the list, but its entries are pointers, so the amounts written
    // below reach the layers that read the same entries.
    for (const auto& e : topAry_ ? *topAry_ : RewardUiDataList{}) {
        if (!e) continue;
        if (e->type == Constant::ITEM_TYPE_CURRENCY_MONEY) {
            // The owned amount is taken from the bar and replaces whatever the entry carried.
            e->curAmount = top->money();
            top->showMoney();
            if (auto m = top->moneySp()) m->setX(x), x += TOP_BOX_STEP;
        } else if (e->type == Constant::ITEM_TYPE_CURRENCY_CASH) {
            e->curAmount = top->cash();
            top->showCash();
            if (auto c = top->cashSp()) c->setX(x), x += TOP_BOX_STEP;
        }
    }
    stripX_ = x;
    if (top_) top_->setX(x);
}

void ArtifactContent::share(bool on) {
    auto* top = dynamic_cast<PanelTop*>(topPanel());
    if (!top) return;
    // The share data is read from hero_, so callers set hero_ before turning sharing on.
    if (on && hero_) top->setShareType("Artifact", amf::Value(hero_->dataId));
    top->setShareVisible(on);
}

void ArtifactContent::show() {
    if (built_) setUpTopBar();
    // The background hangs on a layer outside this content, which is why hide has to take it off
    // by hand.
    if (auto& layer = GpuMain::layerUIBg()) layer->addChild(bgHolder_);
    if (attached(detail_)) detail_->refreshBtn();
    // setUpTopBar has just reset the bar and shows cash only if the top list names it, while the
    // holes layer wants it shown regardless.
    if (attached(runeDetail_))
        if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->showCash();
    if (attached(advanced_))
        if (auto* top = dynamic_cast<PanelTop*>(topPanel())) advanced_->refreshMoney(top->money());
}

void ArtifactContent::hide() {
    bgHolder_->removeFromParent();
    bgHolder_->removeChildren();
    // The picture is given up here, so a later show has an empty background until setBgPicture
    // brings another.
    if (bg_) bg_->dispose();
    bg_.reset();
}

void ArtifactContent::dispose() {
    stopFade();
    // Layers not on screen at this moment are reachable only through these members, so they are
    // disposed one by one, attached or not.
    if (open_) open_->dispose();
    if (heroSelect_) heroSelect_->dispose();
    if (left_) left_->dispose();
    if (detail_) detail_->dispose();
    if (strengthen_) strengthen_->dispose();
    if (advanced_) advanced_->dispose();
    if (runeDevelop_) runeDevelop_->dispose();
    if (runeDetail_) runeDetail_->dispose();
    hide();
    GpuContentDisplayBase::dispose();
}

void ArtifactContent::setItemNum(const RewardUiDataList& list) {
    topAry_ = list;
    if (built_) {
        // Runs before the layers get the list, so the money and cash amounts in it are already
        // filled in.
        setUpTopBar();
        top_->setItemNum(topList());
    }
    if (detail_) detail_->initTopAry(topList());
    if (strengthen_) strengthen_->initTopAry(topList());
    if (advanced_) advanced_->initTopAry(topList());
}

// Before its own folder is in, the content builds with the shared common atlas (its folder is that atlas), so a
// view made early has its frames and its buttons their skins and touch areas.
void ArtifactContent::commonMapUntilLoaded() {
    if (!mapPanelToAtlas())
        if (auto common = UICommonTextureManager::instance().mapPtr()) setMapPanelToAtlas(common);
}

void ArtifactContent::showArtifactOpen(double progress, const RewardUiDataPtr& item) {
    curPanelId_ = ARTIFACT_OPEN_CONTENT;
    commonMapUntilLoaded();
    if (!open_) open_ = ArtifactOpen::create(this);
    open_->consumeData(item);
    open_->openPct(progress);
    // A progress update with the view already up changes it in place, without detaching it.
    if (built_ && !attached(open_)) {
        clear();
        attach(open_, int32_t(w_ - 420) / 2, h_ - 230 - offsetY_ - 160);
    }
}

void ArtifactContent::showHeroSelectList(const std::vector<HeroUiDataPtr>& heroes) {
    curPanelId_ = ARTIFACT_HERO_SELECT;
    clear();
    commonMapUntilLoaded();
    if (!heroSelect_) heroSelect_ = ArtifactHeroSelect::create(this);
    heroSelect_->showHeroSelectList(heroes);
    attach(title_, 0, 0);
    attach(heroSelect_, 100, BODY_Y);
}

void ArtifactContent::showArtifact(const HeroUiDataPtr& hero) {
    // A hero without an artifact leaves the present sub-screen as it is.
    if (!hero || !hero->artifact) return;
    curPanelId_ = ARTIFACT_OPEN_DETAIL;
    // Has to be read before clear, which empties the list that attached searches.
    const bool fromList = attached(heroSelect_);
    clear();
    if (!detail_) {
        detail_ = ArtifactDetail::create(this);
        detail_->initTopAry(topList());
    }
    detail_->showArtifact(hero);
    if (left_) {
        left_->initHero(hero);
        // The tab column is disabled until the artifact is activated.
        left_->disabled(!hero->artifact->isActivation);
    }
    // The list view is kept for the way back, so its entry for this hero is brought up to date.
    if (!fromList && heroSelect_) heroSelect_->refreshHero(hero);
    attachDetailFrame();
    attach(detail_, LAYER_X, BODY_Y);
    // Coming from the list fades both views. Otherwise the detail fades only if the activation
    // differs from the last one shown: false then true fades once, and a repeat with true does
    // not.
    if (fromList) fadeIn({left_, detail_});
    else if (heroActivated_ != hero->artifact->isActivation) fadeIn({detail_});
    hero_ = hero;
    share(hero->artifact->isActivation);
    // Stored after the comparison above, which needs the previous value.
    heroActivated_ = hero->artifact->isActivation;
}

void ArtifactContent::refreshAttributes(const std::shared_ptr<std::vector<AttributeValue>>& rolls) {
    if (detail_) detail_->refreshAttributes(rolls);
}

void ArtifactContent::ensureStrengthen() {
    if (strengthen_) return;
    strengthen_ = ArtifactStrengthen::create(this);
    // setItemNum reaches only layers that exist, so one made later is given the current list here.
    strengthen_->initTopAry(topList());
}

void ArtifactContent::ensureAdvanced() {
    if (advanced_) return;
    advanced_ = ArtifactAdvanced::create(this);
    advanced_->initTopAry(topList());
}

void ArtifactContent::ensureRuneDevelop() {
    if (!runeDevelop_) runeDevelop_ = ArtifactRuneDevelop::create(this);
}

void ArtifactContent::ensureRuneDetail() {
    if (!runeDetail_) runeDetail_ = ArtifactRuneDetail::create(this);
}

// Makes the layer if needed, so the flag may come before the first showArtifactStrengthen.
void ArtifactContent::isStrengthenMax(bool max) {
    ensureStrengthen();
    strengthen_->isStrengthenMax(max);
}

void ArtifactContent::showArtifactStrengthen(const HeroUiDataPtr& hero, const ArtifactStrengthenUiDataPtr& data) {
    if (!hero) return;
    // Strengthening counts as part of the hero's artifact, so back leads to the list from here
    // too.
    curPanelId_ = ARTIFACT_OPEN_DETAIL;
    clear();
    ensureStrengthen();
    // Filled while off the screen, then attached below once the frame is in place.
    strengthen_->showArtifactStrengthen(hero, data);
    if (heroSelect_) heroSelect_->refreshHero(hero);
    hero_ = hero;
    share(true);
    if (left_) left_->initHero(hero);
    attachDetailFrame();
    attach(strengthen_, LAYER_X, BODY_Y);
}

void ArtifactContent::showStrengthenResult(bool success) {
    // Does not make the layer: a result that comes before any strengthen view plays nothing.
    if (strengthen_) strengthen_->showStrengthenResult(success);
}

void ArtifactContent::isAdvancedMax(bool max) {
    ensureAdvanced();
    advanced_->isAdvancedMax(max);
}

// Runs the same steps as showArtifactStrengthen: clear, fill, refresh the list's entry, then frame
// and layer.
void ArtifactContent::showArtifactAdvanced(const HeroUiDataPtr& hero, const ArtifactAdvancedUiDataPtr& data) {
    if (!hero) return;
    curPanelId_ = ARTIFACT_OPEN_DETAIL;
    clear();
    ensureAdvanced();
    advanced_->showArtifactAdvanced(hero, data);
    if (heroSelect_) heroSelect_->refreshHero(hero);
    hero_ = hero;
    share(true);
    if (left_) left_->initHero(hero);
    attachDetailFrame();
    attach(advanced_, LAYER_X, BODY_Y);
}

void ArtifactContent::showAdvancedSuccess(int32_t level) {
    if (advanced_) advanced_->showAdvancedSuccess(level);
}

void ArtifactContent::showArtifactRuneDetail(const HeroUiDataPtr& hero, const RuneHoleList& holes) {
    if (!hero) return;
    curPanelId_ = ARTIFACT_OPEN_DETAIL;
    clear();
    ensureRuneDetail();
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) {
        // The reset drops the boxes of the top list, leaving cash, which opening a hole is paid
        // with.
        top->setType(PanelTop::TYPE_NONE);
        top->showCash();
    }
    hero_ = hero;
    share(true);
    runeDetail_->showArtifactRuneDetail(hero, holes);
    if (left_) left_->initHero(hero);
    // Null empties the strip, and it stays empty until the next setItemNum fills it.
    if (top_) top_->setItemNum(nullptr);
    attachDetailFrame();
    attach(runeDetail_, LAYER_X, BODY_Y);
}

void ArtifactContent::refreshRunHole(const ArtifactRuneOpenUiDataPtr& hole, int32_t index) {
    // The stored copy is updated too, so reopening the overview by its button shows the new state.
    // With 4 holes, index 3 replaces the last, while 4 or -1 changes nothing here.
    if (index >= 0 && size_t(index) < holes_.size()) holes_[size_t(index)] = hole;
    if (runeDetail_) runeDetail_->refreshRunHole(hole, index);
}

void ArtifactContent::showArtifactRuneDevelop(const HeroUiDataPtr& hero, const RuneHoleList& holes, int32_t index) {
    if (!hero) return;
    curPanelId_ = ARTIFACT_OPEN_DETAIL;
    clear();
    ensureRuneDevelop();
    runeDevelop_->showArtifactRuneDevelop(hero, holes, index);
    hero_ = hero;
    // Kept for the holes button, which has no other source for them.
    holes_ = holes;
    if (left_) left_->initHero(hero);
    if (top_) top_->setItemNum(nullptr);
    // An overview made earlier is kept in step even while it is off the screen.
    if (runeDetail_) runeDetail_->refreshRuneList(holes);
    share(false);
    attachDetailFrame();
    attach(runeDevelop_, LAYER_X, BODY_Y);
    // Left of the top bar's back button, which stands in the corner itself.
    attach(compoundAll_, w_ - 290, 0);
    // The third place of the rune layer's foot row, after its take-off and level-up buttons.
    attach(holesBtn_, LAYER_X + 240, BODY_Y + 470);
}

void ArtifactContent::showRuneDevelopList(const std::vector<ArtifactRuneUiDataPtr>& runes) {
    // The rune list may come before the layer was first shown, so the layer is made here if
    // needed.
    ensureRuneDevelop();
    runeDevelop_->showRuneDevelopList(runes);
}

void ArtifactContent::guideInpourPower() {
    if (open_) open_->guideInpourPower();
}

void ArtifactContent::guideSelectHero(int32_t index) {
    if (heroSelect_) heroSelect_->guideSelectHero(index);
}

// Takes over the picture: it is disposed when another replaces it or the screen hides. Null just
// clears the background.
void ArtifactContent::setBgPicture(const gpu::DisplayObjectPtr& img) {
    bgHolder_->removeChildren();
    if (bg_ && bg_ != img) bg_->dispose();
    bg_ = img;
    if (!img) return;
    // Centres 1280 x 960 on the screen: 1280 x 720 gives 0 and -120, cutting 120 pixels off the
    // top and the bottom.
    img->setX(int32_t((w_ - 1280) / 2));
    img->setY(int32_t((h_ - 960) / 2));
    bgHolder_->addChild(img);
}

void ArtifactContent::onBack() {
    // This step is handled here without raising an event: the list view kept from before is
    // attached again as it was last filled.
    if (curPanelId_ == ARTIFACT_OPEN_DETAIL) {
        curPanelId_ = ARTIFACT_HERO_SELECT;
        clear();
        attach(title_, 0, 0);
        attach(heroSelect_, 100, BODY_Y);
        // Follows the attach, since fadeIn skips views that are not attached.
        fadeIn({heroSelect_});
        if (left_) left_->refreshTab();
        share(false);
        return;
    }
    if (detail_) detail_->hide();
    if (strengthen_) strengthen_->hide();
    if (runeDevelop_) runeDevelop_->hide();
    if (runeDetail_) runeDetail_->hide();
    // Last: the return can release this screen, and this content with it.
    UIMain::instance()->returnPanel("PanelHome", true);
    UIMain::instance()->removeUIBackground();
}

PanelArtifact::PanelArtifact() : content_(std::make_shared<ArtifactContent>()) { setContent(content_); }

std::vector<std::string> PanelArtifact::eventList() const { return ArtifactModule::eventList(); }

void PanelArtifact::setSize(double w, double h) {
    content_->setSize(w, h);
    // Shifts the content by half the width beyond 1280: 1400 gives 60. The height is handled
    // inside the content by its own offset.
    content_->setX(int32_t(w - 1280) / 2);
}

void PanelArtifact::show() {
    content_->show();
    GpuDisplayBase::show();
}

void PanelArtifact::hide() {
    content_->hide();
    GpuDisplayBase::hide();
}

void ArtifactScreens::install() {
    // Further calls do nothing, so the class is handed over once per run.
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        // The factory makes a new panel, with its own content, each time it is called.
        ui.registerPanelClass("ui.artifact.PanelArtifact", [] { return std::make_shared<PanelArtifact>(); });
    });
}

}  // namespace vt
