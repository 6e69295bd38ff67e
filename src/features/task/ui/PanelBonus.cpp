/*
 * Keeps the latest rows, kind, tab dots and gift time in members and draws them once the texture
 * folder has loaded. showBonus() and showFriendsBonus() store their data and call apply(), which
 * does nothing until build() has run and a kind is known, then replaces the old view with the card
 * strip or the friends view. A tab click only sends an event to the panel; the view changes when
 * new data comes back through those two methods.
 */
#include "features/task/ui/PanelBonus.h"
#include "display/texture/CommonAtlas.h"

#include <cmath>

#include "app/ui/UIMain.h"
#include "display/texture/TextureManager.h"
#include "features/task/ui/BonusFriendContent.h"
#include "features/task/ui/BonusItem.h"
#include "features/task/ui/BonusRowEntry.h"
#include "frame/MainModule.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {

constexpr int32_t TOP_KIND_NO_COUNTERS = 3;
constexpr int32_t LIST_W = 1280, LIST_H = 520, LIST_Y = 150;
// The index here is the tab position that tips_ and the tab group also use, so this order must
// match the addTab() calls in buildTabs().
constexpr int32_t KINDS[4] = {IPanelBonus::BONUS_TYPE_MAIN_LINE, IPanelBonus::BONUS_TYPE_DAILY,
                              IPanelBonus::BONUS_TYPE_MAIL, IPanelBonus::BONUS_TYPE_FRIENDS};

const char* tabEvent(int32_t kind) {
    switch (kind) {
        case IPanelBonus::BONUS_TYPE_DAILY: return IPanelBonus::EVENT_PANEL_BONUS_TAB_DAILY_CLICK;
        case IPanelBonus::BONUS_TYPE_MAIN_LINE: return IPanelBonus::EVENT_PANEL_BONUS_TAB_MAIN_LINE_CLICK;
        case IPanelBonus::BONUS_TYPE_MAIL: return IPanelBonus::EVENT_PANEL_BONUS_TAB_MAIL_CLICK;
        default: return IPanelBonus::EVENT_PANEL_BONUS_TAB_FRIENDS_CLICK;
    }
}

}  // namespace

int32_t BonusContent::positionOf(int32_t kind) {
    for (int32_t i = 0; i < 4; ++i)
        if (KINDS[i] == kind) return i;
    // An unknown kind falls back to the first tab, which keeps every index into tips_ within 0 to
    // 3.
    return 0;
}

BonusContent::BonusContent() {
    setTexturePath(TEXTURE_FOLDER);
    isChangeBackground = true;
    registerTextuerLoadedComplete(Fn<void()>(this, &BonusContent::build));
    registerTopBackBtnCallback(Fn<void()>([] { UIMain::instance()->returnPanel("PanelHome"); }));
}

void BonusContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    // Centres the 1280 wide layout on whole pixels: a width of 1600 gives x = 160, a narrower one
    // a negative x.
    setX(std::trunc((w - 1280) / 2));
}

void BonusContent::buildTabs() {
    // Reached from both build() and setTipsVisible(), so it may run before the textures are in; it
    // then leaves tabs_ null and a later call tries again.
    if (tabs_ || !mapPanelToAtlas()) return;
    tabs_ = UITabGroup::create(this, false, true);
    tabs_->tabWidth = 170;
    tabs_->addTab("bonus_main_line_txt", IPanelBonus::BONUS_TYPE_MAIN_LINE);
    tabs_->addTab("bonus_daily_txt", IPanelBonus::BONUS_TYPE_DAILY);
    tabs_->addTab("bonus_mail_txt", IPanelBonus::BONUS_TYPE_MAIL);
    tabs_->addTab("bonus_friends_txt", IPanelBonus::BONUS_TYPE_FRIENDS);
    tabs_->refresh();
    // Four tabs of 170 take 680, which leaves 300 on either side.
    tabs_->setX(std::trunc((1280 - 4 * 170) / 2));
    tabs_->setY(70);
    tabs_->cbClickTab = Fn<void(int32_t)>(this, &BonusContent::onTab);
    // Replays the dots that were set while there were no tabs to show them.
    for (int32_t i = 0; i < 4; ++i) tabs_->setTipsVisible(size_t(i), tips_[i]);
}

void BonusContent::build() {
    if (built_) return;
    built_ = true;
    // Must come before anything is drawn by name, so that the common textures can be found too.
    mergeCommonAtlas(*this);
    removeChildren();
    addBottomChild(this, {.texture = "bonus_activity_txt_bg", .x = 0, .y = 10});
    addTopChild(this, {.texture = "bonus_title_txt", .x = 30, .y = 22});
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(TOP_KIND_NO_COUNTERS);
    buildTabs();
    // The tabs may have been made before the build, so they are added here, after
    // removeChildren().
    if (tabs_) addChild(tabs_);
    friends_ = std::make_shared<BonusFriendContent>(this);
    friends_->build(h_);
    if (left_) friends_->lastReceiveTime(*left_);
    apply();
}

void BonusContent::show() {
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(TOP_KIND_NO_COUNTERS);
    MainModule::instance()->showHelp(HELP_PAGE);
    if (panel()) panel()->panelFadeIn();
}

void BonusContent::clearPanel() { TextureManager::instance().clearPath(TEXTURE_FOLDER); }

void BonusContent::clearLists() {
    if (view_) {
        view_->removeFromParent();
        view_->dispose();
    }
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    // The friends view is only detached, since apply() shows the same object again; the card list
    // is made anew each time.
    if (friends_) friends_->removeFromParent();
}

// Shows what was given last, once built.
void BonusContent::apply() {
    if (!built_ || !kind_) return;
    clearLists();
    if (tabs_) tabs_->setCurTab(*kind_);
    if (*kind_ == IPanelBonus::BONUS_TYPE_FRIENDS) {
        friends_->showFriendsBonus(friendRows_);
        if (left_) friends_->lastReceiveTime(*left_);
        addChild(friends_);
        // The friend frame reaches up under the tab row: the tabs are drawn over it.
        if (tabs_) addChild(tabs_);
        return;
    }
    list_ = std::make_shared<ListPanel>(BonusRowEntry::listOf(rows_), ListItemClass::of<BonusItem>("bonus.BonusItem"),
                                        panel(), this, BonusItem::WIDTH + 10, BonusItem::HEIGHT, 4, false);
    list_->loop = false;
    list_->isGlobalTimer = false;
    // Rounds up to full lines of four cards: 9 rows give (9 + 3) / 4 = 3 lines, no rows give 0.
    const int32_t lines = (int32_t(rows_.size()) + 3) / 4;
    list_->setSize(LIST_W, std::max(LIST_H, lines * BonusItem::HEIGHT));
    // The strip shows no scroll bar, but a scroll view needs one.
    auto bar = UIScrollBar::create(this);
    bar->setVisible(false);
    // An empty list still counts as one line.
    view_ = ScrollPanel::create(list_, bar, LIST_W, LIST_H, std::max(1, lines), false);
    view_->setY(LIST_Y);
    addChild(view_);
    list_->showList();
}

void BonusContent::showBonus(const std::vector<BonusUiDataPtr>& rows, int32_t kind) {
    rows_ = rows;
    kind_ = kind;
    apply();
}

void BonusContent::showFriendsBonus(const std::vector<BonusFriendUiDataPtr>& rows) {
    friendRows_ = rows;
    kind_ = IPanelBonus::BONUS_TYPE_FRIENDS;
    apply();
}

void BonusContent::setTipsVisible(int32_t kind, bool visible) {
    const int32_t at = positionOf(kind);
    tips_[at] = visible;
    buildTabs();
    if (tabs_) tabs_->setTipsVisible(size_t(at), visible);
}

void BonusContent::lastReceiveTime(int32_t left) {
    left_ = left;
    if (friends_) friends_->lastReceiveTime(left);
}

// Unlike the other setters this keeps nothing: a row that arrives before the build is dropped.
void BonusContent::refreshReceive(const BonusFriendUiDataPtr& row) {
    if (friends_) friends_->refreshReceive(row);
}

void BonusContent::onTab(int32_t kind) {
    if (panel()) panel()->invokeCallback(std::make_shared<DisplayEvent>(tabEvent(kind)));
}

// Takes the same path as a real click, so the guide raises the same event.
void BonusContent::guideClickTab(int32_t kind) { onTab(kind); }

// The pointers are still owned by list_ and must not be kept past the next apply(), which disposes
// it. Empty while the friends tab is shown.
std::vector<BonusItem*> BonusContent::cards() const {
    std::vector<BonusItem*> out;
    if (!list_) return out;
    for (const auto& i : list_->itemList())
        if (auto* r = dynamic_cast<BonusItem*>(i.get())) out.push_back(r);
    return out;
}

void BonusContent::guideReceiveBonus(int32_t index) {
    auto all = cards();
    if (index < 0 || size_t(index) >= all.size()) return;
    all[size_t(index)]->guideReceiveBonus();
}

void BonusContent::dispose() {
    clearLists();
    if (friends_) friends_->dispose();
    friends_.reset();
    if (tabs_) tabs_->dispose();
    tabs_.reset();
    GpuContentDisplayBase::dispose();
}

PanelBonus::PanelBonus() : content_(std::make_shared<BonusContent>()) { setContent(content_); }

}  // namespace vt
