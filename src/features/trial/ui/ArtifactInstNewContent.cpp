/*
 * Loads the trial screen's textures in steps, builds its two views and switches between them. The
 * folder's load callback starts loadTrialFolder, which merges in the trial's atlas and calls
 * build; build requests the chapter pictures and creates the widgets. The data setters work before
 * and after that: they store their records, and draw at once if built() is true, while build draws
 * what was stored earlier. Chapters and difficulties take turns as children, and which one is
 * attached is the sole record of the view shown.
 */
#include "features/trial/ui/ArtifactInstNewContent.h"

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "display/texture/CommonAtlas.h"
#include "display/texture/TextureManager.h"
#include "features/trial/IPanelArtifactInstNew.h"
#include "features/trial/ui/ArtifactChapterListContent.h"
#include "features/trial/ui/ArtifactInstanceInfoContent.h"
#include "features/trial/ui/ArtifactInstanceListContent.h"
#include "frame/MainModule.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/counters/UIPropNum.h"

namespace vt {

namespace {
// Merged widgets have no display parent of their own: their layers hang under the host's layers.
bool attached(const GpuLayerDisplayBase& host, const std::shared_ptr<GpuLayerDisplayBase>& w) {
    // A null widget counts as not attached, so this can be asked before the build.
    return w && w->panelBottomLayer()->parent() == host.panelBottomLayer().get();
}
}  // namespace

ArtifactInstNewContent::ArtifactInstNewContent() {
    setTexturePath(FOLDER);
    isChangeBackground = true;
    registerTextuerLoadedComplete(Fn<void()>(this, &ArtifactInstNewContent::loadTrialFolder));
    registerTopBackBtnCallback(Fn<void()>(this, &ArtifactInstNewContent::onBack));
}

ArtifactInstNewContent::~ArtifactInstNewContent() = default;

// Has to come before the build to affect the layout, because build reads the stored size once to
// place the widgets.
void ArtifactInstNewContent::setUiSize(double w, double h) {
    uiW_ = w;
    uiH_ = h;
    setSize(w, h);
}

void ArtifactInstNewContent::raise(const MessagePtr& e) {
    if (panel()) panel()->invokeCallback(e);
}

bool ArtifactInstNewContent::chapterViewShown() const { return attached(*this, chapterList_); }
bool ArtifactInstNewContent::difficultyViewShown() const { return attached(*this, instList_); }

void ArtifactInstNewContent::loadTrialFolder() {
    // The common atlas (buttons, page marks, the scroll thumb) and the trial's own pictures join the folder's.
    mergeCommonAtlas(*this);
    // The load can finish after the screen is gone, so the callback holds a weak pointer and also
    // checks for a screen that is disposed but still referenced.
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    TextureManager::instance().loadTextures(TRIAL_FOLDER, TextureLoadedFn([weak](const TextureMapPtr& map) {
        auto self = std::static_pointer_cast<ArtifactInstNewContent>(weak.lock());
        if (!self || self->isDisposed()) return;
        if (map) {
            // Merges into a copy, so other holders of the current map do not see it change; on
            // equal names the trial's picture wins. With a null map the screen is still built from
            // the textures it has.
            auto merged = std::make_shared<TextureMap>(*self->mapPanelToAtlas());
            for (const auto& [k, v] : *map) (*merged)[k] = v;
            self->setMapPanelToAtlas(merged);
        }
        self->build();
    }), true);
}

void ArtifactInstNewContent::build() {
    if (built()) return;
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    // The pictures may come at once or later. If the callback runs before chapterList_ exists, the
    // cards find pictures_ when they are drawn; if it runs after, repaint adds the pictures to the
    // cards already listed.
    TextureManager::instance().loadTextures(PICTURES, TextureLoadedFn([weak](const TextureMapPtr& map) {
        auto self = std::static_pointer_cast<ArtifactInstNewContent>(weak.lock());
        if (!self || self->isDisposed()) return;
        self->pictures_ = map;
        if (self->chapterList_) self->chapterList_->repaint();
    }), true);
    // Centres the design in the real size: 1480 by 800 gives offsets 100 and 40, and a width of
    // 1024 gives -128, so both sides are cut equally.
    const double ox = int32_t((uiW_ - DESIGN_W) / 2), oy = int32_t((uiH_ - DESIGN_H) / 2);
    addBottomChild(this, {.texture = "bonus_activity_txt_bg", .width = uiW_, .height = uiH_});
    // Right of the top bar's cash bar (x 480, its frame 248 wide), clear of the bar's help and back buttons.
    if (auto title = addTopChild(this, {.texture = std::string("artifact_inst_title_") + Constant::CLIENT_CURRENT_LANGUAGE})) {
        title->setX(TITLE_X);
        title->setY(oy + 20);
    }
    aniLayer()->setY(oy);
    chapterList_ = ArtifactChapterListContent::create(this);
    chapterList_->setX(ox);
    chapterList_->setY(oy);
    chapterList_->registerAniHideCallback([this] { showDifficultyView(); });
    if (hasChapters_) chapterList_->showChapterList(chapters_);
    addChild(chapterList_);
    instList_ = ArtifactInstanceListContent::create(this);
    instList_->setX(ox + 50);
    instList_->setY(oy + 110);
    instList_->registerItemClickCallback([this](const ArtifactInstanceUiDataPtr& r) { onRowTap(r); });
    info_ = ArtifactInstanceInfoContent::create(this);
    info_->setX(ox + 453);
    info_->setY(oy + 110);
    // Difficulties received before the build replace the chapters straight away, with no fly-out.
    // This has to follow the creation of instList_ and info_, which showDifficultyView uses
    // without a check.
    if (hasInstances_) showDifficultyView();
    // In the chapter view's bottom-right corner, below the cards, 4 px above the design's bottom edge (the
    // button's bar keeps its picture's 84 px height). The difficulty view's frames reach down there, so the
    // button shows with the chapters only.
    rankBtn_ = std::dynamic_pointer_cast<UISimpleButton>(addButton(
        this, {.text = StringTableManager::instance().getValue("UI_ARTIFACTINST_RANK_BTN"), .x = int32_t(ox) + 1090,
               .y = int32_t(oy) + 720 - 4 - 84, .width = 170, .height = 64}));
    if (rankBtn_)
        rankBtn_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
            raise(std::make_shared<DisplayEvent>(IPanelArtifactInstNew::EVENT_PANEL_ARTIFACT_INST_RANK_CLICK));
        }));
    // Needed here because showDifficultyView may have run above, when the button did not exist yet
    // and its own showRankButton call had no effect.
    showRankButton(!difficultyViewShown());
    topBar();
}

// Runs from both build and show; a top panel or counter that is not there yet is skipped, and a
// later call or topProp adds the counter.
void ArtifactInstNewContent::topBar() {
    auto* top = dynamic_cast<PanelTop*>(topPanel());
    if (!top) return;
    top->setType(PanelTop::TYPE_NONE);
    top->showCash(false);
    if (auto cash = top->cashSp()) cash->setX(CASH_X);
    if (counter_) top->addDynamicObj(counter_);
}

void ArtifactInstNewContent::show() {
    if (!topPanel()) return;
    topBar();
    MainModule::instance()->showHelp(HELP_TYPE, true);
}

void ArtifactInstNewContent::topProp(const RewardUiDataPtr& prop) {
    if (!prop) return;
    counterRecord_ = prop;
    // The counter is made for the first record, and afterwards just its text changes. Amounts are
    // cut to whole numbers, so 3 of 5 reads 3/5.
    if (!counter_) {
        counter_ = UIPropNum::create(prop, true);
        counter_->setX(215);
        counter_->setY(10);
    }
    counter_->refreshTxt(std::to_string(int64_t(prop->curAmount)) + "/" + std::to_string(int64_t(prop->designAmount)));
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->addDynamicObj(counter_);
}

void ArtifactInstNewContent::showChapterList(const std::vector<ArtifactChapterUiDataPtr>& records) {
    chapters_ = records;
    // The flag tells a received but empty list from none received yet.
    hasChapters_ = true;
    if (!built()) return;
    removeChild(info_);
    removeChild(instList_);
    chapterList_->showChapterList(chapters_);
    // A chapter view whose cards are flying out is still attached, so it is not added a second
    // time.
    if (!chapterViewShown()) addChild(chapterList_);
    showRankButton(true);
}

void ArtifactInstNewContent::showRankButton(bool v) {
    if (rankBtn_) rankBtn_->setVisible(v);
}

void ArtifactInstNewContent::showInstanceList(const std::vector<ArtifactInstanceUiDataPtr>& records) {
    instances_ = records;
    hasInstances_ = true;
    if (!built()) return;
    // From the chapters, their cards fly out first and the difficulties follow through the hide callback.
    if (chapterViewShown()) {
        // The callback set in build calls showDifficultyView later, and that reads instances_ at
        // that moment, so records arriving during the fly-out are the ones shown.
        chapterList_->hide();
        return;
    }
    showDifficultyView();
}

// Stops at the first open record whose successor is locked, null or absent. For open, open,
// locked, index 0 is passed over because 1 is open, and 1 is returned; three open records give 2.
size_t ArtifactInstNewContent::defaultIndex(const std::vector<ArtifactInstanceUiDataPtr>& records) {
    for (size_t i = 0; i < records.size(); ++i) {
        const bool open = records[i] && records[i]->isOpen();
        const bool nextOpen = i + 1 < records.size() && records[i + 1] && records[i + 1]->isOpen();
        if (open && !nextOpen) return i;
    }
    return 0;
}

// Reached from build, from showInstanceList and from the chapters' hide callback. It removes the
// chapter view itself, and its attachment checks let it run again while the difficulties are
// already shown.
void ArtifactInstNewContent::showDifficultyView() {
    removeChild(chapterList_);
    showRankButton(false);
    instList_->showInstanceList(instances_);
    if (!difficultyViewShown()) addChild(instList_);
    // defaultIndex returns 0 for an empty list too, so the test keeps that 0 from being used as an
    // index.
    if (!instances_.empty()) info_->showInfo(instances_[defaultIndex(instances_)]);
    if (!attached(*this, info_)) addChild(info_);
}

void ArtifactInstNewContent::refreshInstanceData(const ArtifactInstanceUiDataPtr& record) {
    if (!record || !hasInstances_) return;
    // The stored record is replaced as well, so a later build or showing of the difficulties draws
    // the new state.
    for (auto& r : instances_)
        if (r && r->id == record->id) r = record;
    if (!built()) return;
    instList_->refreshInstanceData(record);
    info_->refreshInstanceData(record);
}

void ArtifactInstNewContent::onRowTap(const ArtifactInstanceUiDataPtr& record) {
    if (!record) return;
    info_->showInfo(record);
    raise(std::make_shared<ArtifactInstanceEvent>(IPanelArtifactInstNew::EVENT_PANEL_ARTIFACT_INST_SHOW_INSTANCE_INFO_CLICK,
                                                  record));
}

void ArtifactInstNewContent::guideClickChapter(int32_t index) {
    if (chapterList_) chapterList_->guideClickChapter(index);
}

void ArtifactInstNewContent::onBack() {
    // During a fly-out the chapter view is still attached, so back leads home then too. From the
    // difficulties, the chapters are listed afresh from the stored records, starting on the first
    // page.
    if (!built() || chapterViewShown()) {
        UIMain::instance()->returnPanel("PanelHome");
        return;
    }
    removeChild(info_);
    removeChild(instList_);
    chapterList_->showChapterList(chapters_);
    addChild(chapterList_);
    showRankButton(true);
}

void ArtifactInstNewContent::dispose() {
    // The view that is off the display is not a child of this content, so the widgets are disposed
    // by hand. Resetting chapterList_ also makes built() false, after which the record setters
    // draw nothing.
    if (chapterList_) chapterList_->dispose();
    if (instList_) instList_->dispose();
    if (info_) info_->dispose();
    if (counter_) counter_->dispose();
    chapterList_.reset();
    instList_.reset();
    info_.reset();
    counter_.reset();
    GpuContentDisplayBase::dispose();
}

}  // namespace vt
