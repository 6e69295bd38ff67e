/*
 * Builds the friends screen when its textures have loaded and routes tab taps, the back button and
 * the module's data to its two views. Data setters check built_ first, and what must survive an
 * early call waits in the pending fields until build reads it. applyShown_ records which tab is
 * chosen; the tab handlers set it before a fade starts, and the fade's landing and the back button
 * read it. Rows and tabs report outwards through the panel's callback.
 */
#include "features/friend/ui/PanelFriend.h"

#include <cmath>

#include "app/base/UiConstant.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/friend/ui/AddFriendContent.h"
#include "features/friend/ui/FriendApplyListContent.h"
#include "features/friend/ui/FriendListContent.h"
#include "features/friend/ui/MyFriendContent.h"
#include "frame/MainModule.h"
#include "platform/overlay/Sprite.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UITabGroup.h"

namespace vt {

namespace {
constexpr int32_t TOP_KIND_NO_COUNTERS = 3;
}  // namespace

FriendContent::FriendContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &FriendContent::build));
    registerTopBackBtnCallback(Fn<void()>(this, &FriendContent::onClickTopBack));
}

void FriendContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    // Centres the 1280 wide layout on a whole pixel: a width of 1601 gives 160.5, cut to 160, and
    // a width of 1200 gives -40.
    setX(std::trunc((w - 1280) / 2));
    if (myFriend_) myFriend_->setSize(w, h);
    if (apply_) apply_->setSize(w, h);
}

// Can run before build, when a tip mark arrives early, so it makes the tabs once and sets an atlas
// if none is there yet. The tabs are not a child until build adds them.
void FriendContent::buildTabs() {
    if (tabs_) return;
    if (!mapPanelToAtlas()) setMapPanelToAtlas(UICommonTextureManager::instance().mapPtr());
    tabs_ = UITabGroup::create(this, true, true);
    tabs_->tabWidth = 155;
    tabs_->addTab("friends_my_tab_txt", TAB_MY_FRIEND);
    tabs_->addTab("friends_apply_tab_txt", TAB_APPLY);
    tabs_->refresh();
    tabs_->setX(std::trunc((1280 - 340) / 2));
    tabs_->setY(30);
    tabs_->setCurTab(TAB_MY_FRIEND);
    // Attached last, so choosing the first tab above cannot come back through onTab.
    tabs_->cbClickTab = Fn<void(int32_t)>(this, &FriendContent::onTab);
}

void FriendContent::build() {
    if (built_) return;
    built_ = true;
    removeChildren();
    addBottomChild(this, {.texture = "bonus_activity_txt_bg", .x = 0, .y = 10});
    addTopChild(this, {.texture = "friends_title_txt", .x = 30, .y = 22});
    buildTabs();
    addChild(tabs_);
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(TOP_KIND_NO_COUNTERS);
    myFriend_ = MyFriendContent::create(this);
    myFriend_->setSize(w_, h_);
    myFriend_->cbAddFriend = Fn<void()>(this, &FriendContent::onAddFriend);
    // Replays what arrived before the textures did. The fields are optionals, so an early empty
    // list or a maximum of 0 still counts as received.
    if (pendingRows_) myFriend_->initFriendData(*pendingRows_);
    if (pendingMax_) myFriend_->setFriendMaxNum(*pendingMax_);
    addChild(myFriend_);
    if (showAddFriend_) myFriend_->showAddFriend();
    // Made and sized but not added: the applications view joins the screen only when its tab is
    // chosen and its fade lands.
    apply_ = FriendApplyListContent::create(this);
    apply_->setSize(w_, h_);
}

void FriendContent::show() {
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(TOP_KIND_NO_COUNTERS);
    MainModule::instance()->showHelp(HELP_PAGE);
    if (panel()) panel()->panelFadeIn();
}

void FriendContent::clearOverlay() {
    if (const auto& layer = GpuMain::layer2d()) layer->removeChildren();
}

bool FriendContent::applyShown() const { return applyShown_; }

void FriendContent::raise(const char* type) {
    if (panel()) panel()->invokeCallback(std::make_shared<DisplayEvent>(type));
}

// The view chosen fades in and joins the screen only when its fade ends; a later choice gives that fade up.
void FriendContent::fadeInView(const std::shared_ptr<GpuLayerDisplayBase>& view) {
    // The view is null when a choice is made before build, and there is nothing to fade then.
    if (!view) return;
    view->removeFromParent();
    fade_.fadeIn(this, view, FadeSlot::Landed([this](const gpu::DisplayObjectPtr& landed) {
        // Checks the landed view against the current choice, so a view whose tab has since been
        // left is not added over the other one.
        if (myFriend_ && landed.get() == myFriend_.get() && !applyShown_) addChild(myFriend_);
        else if (apply_ && landed.get() == apply_.get() && applyShown_) addChild(apply_);
    }));
}

void FriendContent::showMyFriend() {
    clearOverlay();
    // Set before the fade starts, because the landing reads it to decide whether the view may
    // join.
    applyShown_ = false;
    if (apply_) apply_->removeFromParent();
    fadeInView(myFriend_);
}

void FriendContent::showApply() {
    clearOverlay();
    applyShown_ = true;
    if (myFriend_) myFriend_->removeFromParent();
    fadeInView(apply_);
}

void FriendContent::onTab(int32_t index) {
    // The tabs can exist before build has made the views, so early taps are dropped.
    if (!built_) return;
    if (index == TAB_APPLY) {
        showApply();
        raise(IPanelFriend::EVENT_PANEL_FRIEND_TAB_APPLY_CLICK);
        return;
    }
    showMyFriend();
    raise(IPanelFriend::EVENT_PANEL_FRIEND_TAB_MYFRIEND_CLICK);
}

// Runs after MyFriendContent has swapped in the add-friend view and called its showPanel, so
// unlike the tab handlers it leaves the overlay alone.
void FriendContent::onAddFriend() {
    applyShown_ = false;
    if (apply_) apply_->removeFromParent();
    if (tabs_) tabs_->setCurTab(TAB_MY_FRIEND);
    fadeInView(myFriend_);
    raise(IPanelFriend::EVENT_PANEL_FRIEND_ADDFRIEND_BTN_CLICK);
}

void FriendContent::onClickTopBack() {
    clearOverlay();
    if (myFriend_ && !applyShown_) {
        // Leaves for the home panel from the list, or from the add-friend view when there are no
        // friends to go back to. With friends, the add-friend view falls through to the code
        // below.
        if (myFriend_->showsList() || !myFriend_->hasRows()) {
            UIMain::instance()->returnPanel("PanelHome");
            return;
        }
        if (tabs_) tabs_->setCurTab(TAB_MY_FRIEND);
        // This fades the tab in again but does not itself swap the add-friend view for the list;
        // in this class that happens in initFriendData, when rows next arrive.
        showMyFriend();
        raise(IPanelFriend::EVENT_PANEL_FRIEND_TAB_MYFRIEND_CLICK);
        return;
    }
    UIMain::instance()->returnPanel("PanelHome");
}

void FriendContent::initFriendData(const std::vector<FriendUiDataPtr>& rows) {
    // Stored on every call, though only build reads it.
    pendingRows_ = rows;
    if (!built_) return;
    myFriend_->initFriendData(rows);
    // With no friends the add-friend view takes the place of an empty list, and a later call with
    // rows brings the list back.
    if (rows.empty()) myFriend_->showAddFriend();
    else myFriend_->showFriendList();
}

void FriendContent::setFriendMaxNum(int32_t max) {
    pendingMax_ = max;
    if (built_) myFriend_->setFriendMaxNum(max);
}

void FriendContent::initFriendApplyData(const std::vector<FriendUiDataPtr>& rows) {
    if (built_) apply_->initFriendApplyData(&rows);
}

void FriendContent::setApplyListMaxNum(int32_t max) {
    if (built_) apply_->setApplyListMaxNum(max);
}

void FriendContent::showSearchFriends() {
    // Remembered so that build can open the add-friend view if the request comes before the
    // textures.
    showAddFriend_ = true;
    if (built_) myFriend_->showAddFriend();
}

void FriendContent::initSearchFriendData(const std::vector<AddFriendUiDataPtr>* rows) {
    if (built_) myFriend_->initSearchFriendsData(rows);
}

void FriendContent::refreshFriendData(const FriendUiDataPtr& row) {
    if (built_) myFriend_->refreshFriendData(row);
}

void FriendContent::refreshAddData(const AddFriendUiDataPtr& row) {
    if (built_) myFriend_->refreshAddData(row);
}

void FriendContent::setApplyTipsVisible(bool visible) {
    // Makes the tabs if needed, so a mark set before build is not lost.
    buildTabs();
    tabs_->setTipsVisible(TAB_APPLY, visible);
}

void FriendContent::setTabsEnabled(bool on) {
    if (!tabs_) return;
    // The first tab is made current before both are enabled. Turning them off leaves the current
    // tab as it is.
    if (on) tabs_->setCurTab(TAB_MY_FRIEND);
    tabs_->setEnable(TAB_MY_FRIEND, on);
    tabs_->setEnable(TAB_APPLY, on);
}

void FriendContent::setBackEnabled(bool on) {
    // The cast gives null when there is no top panel or it is of another type, and the call then
    // does nothing.
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setBackEnable(on);
}

void FriendContent::dispose() {
    // Cancelled first because the landing callback holds a raw this and reads the views released
    // below.
    fade_.cancel();
    clearOverlay();
    // Disposed by hand, since at most one of the two views is on the screen at a time.
    if (myFriend_) myFriend_->dispose();
    if (apply_) apply_->dispose();
    myFriend_.reset();
    apply_.reset();
    if (tabs_) tabs_->dispose();
    tabs_.reset();
    GpuContentDisplayBase::dispose();
}

// The panel keeps its own typed pointer beside the one given to setContent, so the interface calls
// can forward without a cast.
PanelFriend::PanelFriend() : content_(std::make_shared<FriendContent>()) { setContent(content_); }

void PanelFriend::setSize(double w, double h) { content_->setSize(w, h); }

}  // namespace vt
