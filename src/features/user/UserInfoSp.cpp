/*
 * Builds and runs the player-information widget: a bust block that stays in place, with the detail
 * block and the avatar chooser taking turns beside it. setUserDetailInfo builds the bust and
 * detail blocks on its first call and fills them from a record; showUserAvatarList swaps in the
 * chooser, which is created on first use and then kept. The chooser holds the selection; its cells
 * read it when they are drawn and report the avatar in use back to it. A block that replaces the
 * other enters through slideIn, whose motion must be unhooked and stopped before the widget goes
 * away.
 */
#include "features/user/UserInfoSp.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "display/anim/UIGpuAnimationNew.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/text/UITextField.h"
#include "features/user/ResIdGuard.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/ShareLargeUICard.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIPctLine.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
constexpr const char* FALLBACK_BUST = "herodefault";
constexpr const char* FALLBACK_ICON = "herodefaults";
}  // namespace

// --- one avatar cell

void UserAvatarItem::initData(const ListItemDataPtr& data) {
    // A cell can be given data more than once, so the children, card and marker of the previous
    // entry go first.
    ListItem::initData(data);
    removeChildren();
    if (card_) card_->dispose();
    card_.reset();
    marker_.reset();
    auto cell = std::dynamic_pointer_cast<AvatarCellData>(data);
    avatar_ = cell ? cell->avatar : nullptr;
    auto* c = content();
    if (auto sq = addUIGrid9(c, {.texture = "white_grid9_0", .width = 140, .height = 140})) sq->setAlpha(0.25);
    // An entry without an avatar keeps just the pale background; with no marker, setSelected does
    // nothing and selected() is false.
    if (!avatar_) return;
    marker_ = std::make_shared<GpuLayerDisplayBase>();
    marker_->addUIGrid9(c, {.texture = "blue_selected_grid9_0", .width = 138, .height = 138, .x = 1, .y = 1, .onTop = true});
    marker_->addTopChild(c, {.texture = "select_hero", .x = 96, .y = 4});
    addChild(marker_);
    // This must come before the visibility test below: the offer may change the chooser's
    // selectedId, and the marker is then drawn from the result. If the player has already picked
    // "b", the offer of the current "a" is ignored and the marker on "a" stays hidden.
    if (avatar_->isCurAvatar && chooser_) chooser_->offerCurrent(avatar_->id);
    marker_->setVisible(chooser_ ? chooser_->selectedId() == avatar_->id : avatar_->isCurAvatar);
    auto hero = std::make_shared<HeroUiData>();
    // The icon id comes from the avatar data, so it passes the guard before the card uses it.
    hero->smallResID = ResIdGuard::orFallback(avatar_->smallResID, FALLBACK_ICON);
    hero->quality = 2;
    card_ = ShareSmallUICard::create();
    card_->initSmallHeroUiData(hero, c);
    card_->setX(10);
    card_->setY(10);
    addChild(card_);
    if (!avatar_->isGet) {
        card_->setAlpha(0.7);
        if (auto cover = addTopChild(c, {.texture = "black_grid9", .x = 10, .y = 10, .width = 121, .height = 121}))
            cover->setAlpha(0.6);
    }
}

void UserAvatarItem::setSelected(bool v) {
    if (marker_) marker_->setVisible(v);
}

void UserAvatarItem::dispose() {
    if (card_) card_->dispose();
    card_.reset();
    marker_.reset();
    ListItem::dispose();
}

// --- the avatar chooser

UserChangeAvatar::UserChangeAvatar(GpuContentDisplayBase* c) : c_(c) {}

void UserChangeAvatar::build() {
    addCommonBg(c_, {.width = WIDTH, .height = HEIGHT});
    holder_->setX(31);
    holder_->setY(36);
    panelTopLayer()->addChild(holder_);
}

// Empties the holder, then disposes the scroll view and the list. It is used both before a new
// list is built and on dispose, and does no harm when nothing was built.
void UserChangeAvatar::dropList() {
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
}

void UserChangeAvatar::offerCurrent(const std::string& id) {
    if (!picked_) selected_ = id;
}

void UserChangeAvatar::showList(const std::vector<std::shared_ptr<UserAvatarUiData>>& avatars) {
    dropList();
    // Clearing the pick lets the avatar in use become the selection again once its cell is drawn.
    // An empty list stops after this, with the old cells already gone.
    picked_ = false;
    if (avatars.empty()) return;
    auto cells = std::make_shared<ListItemDataList>();
    // Null entries are skipped, so positions in the list can differ from positions in the
    // argument.
    for (const auto& a : avatars)
        if (a) cells->push_back(std::make_shared<AvatarCellData>(a));
    // The factory gives each cell a raw pointer to this chooser, so the cells must not be used
    // after it is gone; dispose drops the list for that reason.
    ListItemClass cls{"user.UserAvatarItem", [this] {
                          auto cell = std::make_shared<UserAvatarItem>();
                          cell->setChooser(this);
                          return std::static_pointer_cast<ListItem>(cell);
                      }};
    list_ = std::make_shared<ListPanel>(cells, cls, c_ ? c_->panel() : nullptr, c_, UserAvatarItem::SIZE_W,
                                        UserAvatarItem::SIZE_H, COLUMNS, false);
    list_->loop = false;
    list_->amountPerPage = ROWS_PER_PAGE;
    list_->showAll = false;
    list_->setSize(565, 440);
    list_->registerClickItemCallback(ListItemFn(this, &UserChangeAvatar::onTapCell));
    view_ = ScrollPanel::create(list_, UIScrollBar::create(c_), 565, 440, ROWS_PER_PAGE, true);
    holder_->addChild(view_);
    list_->showList();
}

// The index counts the list panel's present items, not the avatars passed to showList. An index
// past the end, or no list, gives null.
UserAvatarItem* UserChangeAvatar::cell(size_t index) const {
    if (!list_ || index >= list_->itemList().size()) return nullptr;
    return dynamic_cast<UserAvatarItem*>(list_->itemList()[index].get());
}

void UserChangeAvatar::onTapCell(ListItem* row) {
    auto* tapped = dynamic_cast<UserAvatarItem*>(row);
    // A tap on an avatar the player does not own, or on a cell without one, leaves the selection
    // as it was.
    if (!tapped || !tapped->avatar() || !tapped->avatar()->isGet) return;
    selected_ = tapped->avatar()->id;
    // From here on offerCurrent is ignored until the next showList.
    picked_ = true;
    // Only the tapped cell keeps its marker among the items the list holds now; a cell drawn later
    // compares its id with selectedId instead.
    for (const auto& r : list_->itemList())
        if (auto* c = dynamic_cast<UserAvatarItem*>(r.get())) c->setSelected(c == tapped);
}

void UserChangeAvatar::dispose() {
    dropList();
    GpuLayerDisplayBase::dispose();
}

// --- the detail block

void UserDetailInfo::setInfo(const std::shared_ptr<UserInfoUiData>& info) {
    // The whole block is rebuilt for each record, so the pointers to the old guild text and bar
    // are dropped with the children. A null record leaves the block blank.
    removeChildren();
    society_.reset();
    bar_.reset();
    if (!info) return;
    addCommonBg(c_, {.width = WIDTH, .height = HEIGHT});
    const auto& t = StringTableManager::instance();
    addText({.text = info->nickName, .fontSize = 30, .color = ColorUtil::tips(), .x = WIDTH / 2, .y = 40, .align = 1});
    // Draws a label and returns its height for the value beside it. Rows are 62 apart: row 3 lies
    // at 110 + 3 * 62 = 296, which puts the experience bar at 330, above the label of row 4 at
    // 358.
    auto row = [&](int i, const std::string& label) {
        const int32_t y = 110 + i * 62;
        addText({.text = label, .fontSize = 24, .color = ColorUtil::yellow(), .x = 60, .y = y});
        return y;
    };
    auto figure = [&](int32_t y, const std::string& v) {
        addNumber({.text = v, .fontSize = 26, .x = 528, .y = y, .align = 2});
    };
    figure(row(0, t.UI_USER_INFO_ACCOUNT), info->account);
    figure(row(1, t.UI_USER_INFO_VIP_LEVEL), std::to_string(info->vipLevel));
    figure(row(2, t.UI_USER_INFO_USER_LEVEL), std::to_string(info->userLevel));
    const int32_t expY = row(3, t.UI_USER_INFO_EXP);
    // The casts cut off decimals, which to_string would otherwise print: 1250.7 of 2000 is shown
    // as 1250/2000.
    addNumber({.text = std::to_string(int64_t(info->curExp)) + "/" + std::to_string(int64_t(info->maxExp)), .fontSize = 22,
               .color = ColorUtil::tips(), .x = 528, .y = expY, .align = 2});
    // A full level, or more than full, fills the bar and no more; with nothing to gather it stays empty.
    fraction_ = info->maxExp > 0 ? std::clamp(info->curExp / info->maxExp, 0.0, 1.0) : (info->curExp > 0 ? 1.0 : 0.0);
    // With 450 of 600 the fraction is 0.75, and 700 of 600 is held at 1. A maximum of 0 never
    // reaches the division: it gives 1 if any experience is present, else 0.
    bar_ = UIPctLine::create(c_, 250, 18, 20);
    if (bar_) {
        bar_->setX(278);
        bar_->setY(expY + 34);
        bar_->setPct(fraction_);
        panelTopLayer()->addChild(bar_);
    }
    figure(row(4, t.UI_USER_INFO_HERO_LEVEL_LIMIT) + 14, std::to_string(info->heroLevelLimit));
    const int32_t guildY = row(5, t.UI_USER_INFO_SOCIETYNAME) + 14;
    // One flag picks both the text and its colour, so the gray "no guild" text cannot be confused
    // with a real guild name; a real name leaves the colour unset.
    societyNone_ = info->societyName.empty();
    society_ = addText({.text = societyNone_ ? t.UI_USER_INFO_SOCIETY_TXT : info->societyName, .fontSize = 24,
                        .color = societyNone_ ? std::optional<ColorSet>(ColorUtil::gray()) : std::nullopt, .x = 528,
                        .y = guildY, .align = 2});
}

// --- the bust block

void UserInfoBust::build(const Fn<void()>& onChange, const Fn<void()>& onConfirm) {
    addCommonBg(c_, {.width = 452, .height = 520});
    addUIGrid3(c_, {.texture = "line_grid9_x_0", .width = 400, .height = 4, .x = 26, .y = 396});
    card_ = ShareLargeUICard::create();
    card_->setX(80);
    card_->setY(21);
    addChild(card_);
    const auto& t = StringTableManager::instance();
    // Both buttons get the same position and size, so only one may be visible at a time;
    // setChooserMode keeps that rule.
    auto button = [&](const std::string& label, const Fn<void()>& action) {
        auto b = std::dynamic_pointer_cast<UISimpleButton>(addButton(c_, {.text = label, .x = 102, .y = 410, .width = 250}));
        // The action is captured by value because the callback outlives this call and its
        // parameters. An empty action makes the click do nothing.
        if (b) b->registerClickBtnCallback(ButtonFn([action](const amf::Value&) {
            if (action) action();
        }));
        return b;
    };
    change_ = button(t.UI_USER_INFO_CHANGEUSERAVATAR_BTN, onChange);
    confirm_ = button(t.UI_USER_INFO_CONFIRM_CHANGEUSERAVATAR_BTN, onConfirm);
    setChooserMode(false);
}

// bustId_ records the id really used, so a refused one reads back as the fallback. It is stored
// even when there is no card to draw it.
void UserInfoBust::setBust(const std::string& commonResID) {
    bustId_ = ResIdGuard::orFallback(commonResID, FALLBACK_BUST);
    if (!card_) return;
    auto hero = std::make_shared<HeroUiData>();
    hero->commonResID = bustId_;
    card_->initHeroUiData(hero);
}

void UserInfoBust::setChooserMode(bool chooser) {
    chooser_ = chooser;
    if (change_) change_->setVisible(!chooser);
    if (confirm_) confirm_->setVisible(chooser);
}

bool UserInfoBust::confirmShown() const { return confirm_ && confirm_->visible(); }

// Clears the card's contents but keeps the card itself, so a later setBust still has one to fill.
void UserInfoBust::releaseCard() {
    if (card_) card_->removeChildren();
}

void UserInfoBust::dispose() {
    if (card_) card_->dispose();
    card_.reset();
    GpuLayerDisplayBase::dispose();
}

// --- the info widget

UserInfoSp::UserInfoSp(GpuContentDisplayBase* c) : c_(c) {}

// Places the block at 550 + 480 = 1030, past its resting place, and starts the motion in. The
// caller must have removed the block from the widget first, since it is added here.
void UserInfoSp::slideIn(const std::shared_ptr<GpuLayerDisplayBase>& block) {
    block->setX(RIGHT_X + SLIDE);
    block->setY(RIGHT_Y);
    addChild(block);
    // A motion still running is stopped before its pointer is replaced.
    if (slide_) slide_->stop();
    slide_ = std::make_shared<UIGpuAnimationNew>(c_, "right_fade_in", block, 503, 486);
    slide_->autoRemove(false);
    // The weak pointer keeps the callback from holding the block alive; if the block still exists
    // at the end, it is put at exactly 550.
    std::weak_ptr<GpuLayerDisplayBase> weak = block;
    slide_->cbFinished = Fn<void(const gpu::DisplayObjectPtr&)>([this, weak](const gpu::DisplayObjectPtr&) {
        if (auto b = weak.lock()) b->setX(RIGHT_X);
        slide_.reset();
    });
    slide_->start();
}

void UserInfoSp::setUserDetailInfo(const std::shared_ptr<UserInfoUiData>& info) {
    record_ = info;
    if (!built_) {
        built_ = true;
        bust_ = std::make_shared<UserInfoBust>(c_);
        // The buttons look up onChangeAvatar and onConfirmAvatar at click time, so these can be
        // assigned or replaced after the blocks are built.
        bust_->build(Fn<void()>([this] { if (onChangeAvatar) onChangeAvatar(); }),
                     Fn<void()>([this] { if (onConfirmAvatar) onConfirmAvatar(); }));
        bust_->setX(BUST_X);
        bust_->setY(BUST_Y);
        addChild(bust_);
        detail_ = std::make_shared<UserDetailInfo>(c_);
        detail_->setX(RIGHT_X);
        detail_->setY(RIGHT_Y);
        addChild(detail_);
    }
    // Once a chooser exists, each new record slides the detail block in again, even if the chooser
    // is already off screen. The detail block is removed first so that slideIn does not add it
    // twice.
    if (chooser_) {
        if (chooserOnScreen_) removeChild(chooser_);
        chooserOnScreen_ = false;
        removeChild(detail_);
        slideIn(detail_);
    }
    // A null record keeps the last bust picture, while the detail block below is cleared.
    if (info) bust_->setBust(info->commonResID);
    bust_->setChooserMode(false);
    detail_->setInfo(info);
}

void UserInfoSp::showUserAvatarList(const std::vector<std::shared_ptr<UserAvatarUiData>>& list) {
    // The bust and detail blocks are needed below, so a call before the first record builds them
    // from the stored record, which may be null.
    if (!built_) setUserDetailInfo(record_);
    removeChild(detail_);
    bust_->setChooserMode(true);
    if (!chooser_) {
        chooser_ = std::make_shared<UserChangeAvatar>(c_);
        chooser_->build();
    }
    // When the chooser is already showing, it is taken out so that slideIn can add it again with
    // the new list.
    if (chooserOnScreen_) removeChild(chooser_);
    chooser_->showList(list);
    chooserOnScreen_ = true;
    slideIn(chooser_);
}

void UserInfoSp::dispose() {
    // Stopped, not only dropped: a running motion holds itself until its end.
    if (slide_) {
        // The callback holds a raw pointer to this widget, so it is cleared before stop and cannot
        // reach the widget afterwards.
        slide_->cbFinished = nullptr;
        slide_->stop();
    }
    slide_.reset();
    if (chooser_) chooser_->dispose();
    if (detail_) detail_->dispose();
    if (bust_) bust_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
