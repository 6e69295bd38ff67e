/*
 * Switches one screen between the group tiles and a group's stage list, of which only the wanted
 * one hangs under this content's layers. The constructor registers build for the end of the folder
 * load; until then the show methods only store their records. Going to the stages is a two-step
 * handover: the tiles' hide animation runs first, and its end callback detaches them and attaches
 * the stage list. Which list is shown is read from the layers' parents, not from a flag.
 */
#include "features/campaign/battlelist/ActivityBattleListContent.h"

#include "app/ui/UIMain.h"
#include "display/texture/CommonAtlas.h"
#include "display/texture/TextureManager.h"
#include "features/campaign/battlelist/ActivityChapterListContent.h"
#include "features/campaign/battlelist/ActivityInstanceListContent.h"
#include "frame/MainModule.h"
#include "screens/top/PanelTop.h"
#include "widgets/counters/UICountdownMin.h"

namespace vt {

namespace {
// Merged widgets have no display parent of their own: their layers hang under the host's layers.
bool attached(const GpuLayerDisplayBase& host, const std::shared_ptr<GpuLayerDisplayBase>& w) {
    // Also false for a null widget, so the two shown checks can be asked before build and after
    // dispose.
    return w && w->panelBottomLayer()->parent() == host.panelBottomLayer().get();
}
}  // namespace

ActivityBattleListContent::ActivityBattleListContent() {
    setTexturePath(FOLDER);
    registerTextuerLoadedComplete(Fn<void()>(this, &ActivityBattleListContent::build));
    registerTopBackBtnCallback(Fn<void()>(this, &ActivityBattleListContent::onBack));
}

ActivityBattleListContent::~ActivityBattleListContent() = default;

void ActivityBattleListContent::raise(const MessagePtr& e) {
    if (panel()) panel()->invokeCallback(e);
}

bool ActivityBattleListContent::chapterListShown() const { return attached(*this, chapterList_); }
bool ActivityBattleListContent::stageListShown() const { return attached(*this, instList_); }

void ActivityBattleListContent::topBar() {
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) {
        top->setType(PanelTop::TYPE_NONE);
        top->showCash();
    }
}

// Runs once: chapterList_ doubles as the built mark, so a second load report returns at once and
// creates no second pair of lists.
void ActivityBattleListContent::build() {
    if (built()) return;
    // The common atlas (buttons, page marks, the scroll thumb) joins the panel's own pictures.
    mergeCommonAtlas(*this);
    // The pictures may arrive after this content is gone, so the callback holds a weak pointer and
    // also stops on a disposed content. The null checks on the lists let it run before they exist;
    // otherwise both repaint with the new map.
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    TextureManager::instance().loadTextures(PICTURES, TextureLoadedFn([weak](const TextureMapPtr& map) {
        auto self = std::static_pointer_cast<ActivityBattleListContent>(weak.lock());
        if (!self || self->isDisposed()) return;
        self->pictures_ = map;
        if (self->chapterList_) self->chapterList_->repaint();
        if (self->instList_) self->instList_->repaint();
    }), true);
    chapterList_ = ActivityChapterListContent::create(this);
    chapterList_->registerAniHideCallback([this] { onChapterHidden(); });
    // The flag, not the vector, tells whether records were given, so an empty list given early is
    // still drawn.
    if (hasChapters_) chapterList_->showChapterList(chapters_);
    addChild(chapterList_);
    instList_ = ActivityInstanceListContent::create(this);
    topBar();
}

// Without a top panel neither the bar nor the help entry is set.
void ActivityBattleListContent::show() {
    if (topPanel()) {
        topBar();
        MainModule::instance()->showHelp(HELP_TYPE, true);
    }
}

// Takes the stage list off before the tiles return. Tiles already attached get the new records but
// are not added a second time.
void ActivityBattleListContent::showChapterList(const std::vector<ActivityChapterUiDataPtr>& records) {
    chapters_ = records;
    hasChapters_ = true;
    if (!built()) return;
    removeChild(instList_);
    chapterList_->showChapterList(chapters_);
    if (!chapterListShown()) addChild(chapterList_);
}

// The records are stored first because, with the tiles in view, they are read only when the hide
// animation ends: onChapterHidden then passes on whatever stages_ and groupName_ hold at that
// moment.
void ActivityBattleListContent::showInstanceList(const std::vector<ActivityInstanceUiDataPtr>& records,
                                                 const std::string& groupName) {
    stages_ = records;
    groupName_ = groupName;
    hasStages_ = true;
    if (!built()) return;
    if (chapterListShown()) chapterList_->hide();  // the stage list follows once the tiles have flown out
    else attachStageList();
}

void ActivityBattleListContent::onChapterHidden() {
    removeChild(chapterList_);
    attachStageList();
}

// Fills the list before attaching it. If it is already in view, as when the same group's records
// come again, only its contents change.
void ActivityBattleListContent::attachStageList() {
    instList_->showInstanceList(stages_, groupName_);
    if (!stageListShown()) addChild(instList_);
}

// Passed on only once stage records were given and the list exists. An earlier time is dropped,
// not stored, and the same holds for the countdown and the double info below.
void ActivityBattleListContent::lastTimes(const std::string& t) {
    if (hasStages_ && instList_) instList_->lastTimes(t);
}

void ActivityBattleListContent::cdTime(int32_t s) {
    if (hasStages_ && instList_) instList_->cdTime(s);
}

void ActivityBattleListContent::setDoubleInfo(const std::string& item, int32_t needed, int32_t owned, bool isTimeOut) {
    if (hasStages_ && instList_) instList_->setDoubleInfo(item, needed, owned, isTimeOut);
}

void ActivityBattleListContent::onBack() {
    if (chapterListShown()) {
        // The tiles still count as in view while they fly out: back goes home, and the stage list they were
        // handing over to never comes.
        chapterList_->cancelHide();
        UIMain::instance()->returnPanel("PanelHome");
        return;
    }
    // The stage list is not removed here: the event asks for the tiles, and showChapterList does
    // the swap when their records come.
    if (stageListShown() && panel()) raise(std::make_shared<DisplayEvent>(EVENT_CHAPTER_CLICK));
}

void ActivityBattleListContent::clearPanel() { TextureManager::instance().clearPath(FOLDER); }

// Both lists are disposed and released before the base. With the pointers null, built() is false
// again, so late records are merely stored and late times are ignored.
void ActivityBattleListContent::dispose() {
    if (chapterList_) chapterList_->dispose();
    if (instList_) instList_->dispose();
    chapterList_.reset();
    instList_.reset();
    GpuContentDisplayBase::dispose();
}

}  // namespace vt
