/*
 * Builds the top-up screen once its textures are loaded: a header with the VIP progress and,
 * beside it, one of three views, the product list, the privilege pages or the level-up page. The
 * setters also work before that; they keep their values, and build puts them on the screen. Every
 * change of view takes the old one out, sets view_, puts the new one into viewHolder_ and fades it
 * in. Clicks leave as events to the panel's callbacks, and the results come back through the
 * setters.
 */
#include "features/topup/ui/InpourContent.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/res/ResManager.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIPanelCommonAnimation.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "display/texture/CommonAtlas.h"
#include "display/texture/ImageWrapper.h"
#include "display/texture/TextureManager.h"
#include "features/topup/IPanelInpour.h"
#include "features/topup/ui/VipViews.h"
#include "frame/MainModule.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIAutoNumber.h"
#include "widgets/counters/UIPctLine.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
constexpr int32_t CASH_REWARD_TYPE = 200;
}  // namespace

// --- product row

void InpourItem::initData(const ListItemDataPtr& data) {
    // Runs again for a cell already on the screen when refreshInpourData passes a changed row.
    // Data of another class leaves row_ null, and the cell is drawn empty.
    ListItem::initData(data);
    row_ = std::dynamic_pointer_cast<InpourUiData>(data);
    draw();
}

void InpourItem::draw() {
    // The old drawing goes before the tests below, so a cell that has lost its row does not keep
    // the previous picture.
    removeChildren(0, -1, true);
    GpuContentDisplayBase* c = content();
    if (!row_ || !c || !c->mapPanelToAtlas()) return;
    setDisable(!row_->isCanBuy);
    if (row_->isCanBuy) {
        // The list places cells WIDTH by HEIGHT apart; drawing the background 8 smaller leaves a
        // gap between neighbours.
        addUIGrid9(c, {.texture = row_->isYellow ? "month_card_grid9_0" : "inpour_item_grid9_0", .width = WIDTH - 8,
                       .height = HEIGHT - 8});
        if (row_->isShowPrice)
            addText({.text = row_->price, .fontSize = 24, .color = ColorUtil::yellow(), .x = WIDTH - 30, .y = 84,
                     .align = 2});
        addTopChild(c, {.texture = "blue_texture", .x = WIDTH - 90, .y = 6});
    } else {
        addUIGrid9(c, {.texture = "month_card_isbuy_grid9_0", .width = WIDTH - 8, .height = HEIGHT - 8});
        addText({.text = text("UI_INPOUR_VIP_BUY_RIGHT_GIFT"), .fontSize = 22, .color = ColorUtil::green(),
                 .x = WIDTH - 30, .y = 56, .align = 2});
        // A negative count stands for a card that does not run out; otherwise the number takes the
        // place of $lastDay in the text.
        const std::string left = row_->lastDay < 0
                                     ? text("UI_INPOUR_CARD_LAST_DAY_FOREVER")
                                     : StringTableManager::replaceString2(text("UI_INPOUR_CARD_LAST_DAY"), "$lastDay",
                                                                          std::to_string(row_->lastDay));
        addText({.text = left, .fontSize = 20, .x = WIDTH - 30, .y = 88, .align = 2});
        addTopChild(c, {.texture = "green_texture", .x = WIDTH - 90, .y = 6});
    }
    addText({.text = row_->name, .fontSize = 24, .color = ColorUtil::yellow(), .x = 130, .y = 16});
    addText({.text = row_->description, .fontSize = 18, .x = 130, .y = 52, .multilineW = 200});
    // Not a reward the player gets: the record only lets the small reward card draw the product's
    // picture.
    auto reward = std::make_shared<RewardUiData>();
    reward->type = CASH_REWARD_TYPE;
    reward->smallResID = row_->res;
    reward->quality = -1;
    auto card = ShareSmallUICard::create();
    card->initSmallRewardUiData(reward, true, c);
    card->setX(14);
    card->setY(14);
    addChild(card);
    if (row_->isRecommend) addTopChild(c, {.texture = "recommend_bg", .x = 0, .y = 0});
    // Added last and as large as the cell, so a tap anywhere on the row counts, not just one on
    // the background.
    addDummy(c, {.x = 0, .y = 0, .width = WIDTH, .height = HEIGHT,
                 .onClick = Fn<void(UIDummy*, int32_t, int32_t)>([this](UIDummy*, int32_t, int32_t) { onClickItem(); })});
}

void InpourItem::onClickItem() {
    // A card in use still has the touch area over it, so the tap has to be dropped here.
    if (!row_ || !row_->isCanBuy) return;
    GpuContentDisplayBase* c = content();
    // The panel is reached through the content if there is one, otherwise through the cell itself;
    // without a panel nobody could receive the event.
    GpuDisplayBase* p = c ? c->panel() : panel();
    if (!p) return;
    auto e = std::make_shared<InpourEvent>(IPanelInpour::EVENT_ITEM_CLICK);
    e->inpourData = row_;
    p->invokeCallback(e);
}

// --- header

void InpourTop::build(GpuContentDisplayBase* c) {
    c_ = c;
    // The bust behind the texts; a missing picture leaves the header without one.
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    // The picture may arrive after the header is gone, so the callback holds a weak pointer. The
    // test of bust_ keeps a second arrival from adding a second picture.
    ResManager::instance().getDisplayRes(BUST, [weak](const ImageViewPtr& v, const amf::Value&) {
        auto self = std::static_pointer_cast<InpourTop>(weak.lock());
        if (!self || !v || !v->hasPixels() || self->bust_) return;
        self->bust_ = ImageWrapper::create(*v, std::string(BUST));
        self->bust_->setY(120);
        self->panelBottomLayer()->addChild(self->bust_);
    });
    addDummy(c, {.x = 40, .y = 140, .width = 280, .height = 420,
                 .onClick = Fn<void(UIDummy*, int32_t, int32_t)>([this](UIDummy*, int32_t, int32_t) {
                     if (c_ && c_->panel())
                         c_->panel()->invokeCallback(std::make_shared<DisplayEvent>(IPanelInpour::EVENT_SHOW_NEW_TIPS_CLICK));
                 })});
    addText({.text = "VIP", .fontSize = 30, .color = ColorUtil::yellow(), .x = 10, .y = 8});
    level_ = UIAutoNumber::create(c);
    level_->initRes("yellow_texture_");
    level_->setY(0);
    // The digit art is drawn tall (a 109 px cell): at its own size the figure hangs over the bar below it.
    level_->setScaleX(LEVEL_SCALE);
    level_->setScaleY(LEVEL_SCALE);
    panelTopLayer()->addChild(level_);
    bar_ = UIPctLine::create(c, 320, 20);
    bar_->setY(64);
    panelTopLayer()->addChild(bar_);
    // Values set before the build were only stored; now that the counter and the bar exist, they
    // are drawn.
    drawInfo();
}

void InpourTop::setVipInfo(int32_t level, int32_t sum, int32_t target, int32_t maxLevel) {
    levelValue_ = level;
    sum_ = sum;
    target_ = target;
    maxLevel_ = maxLevel;
    drawInfo();
}

// Works out the texts and the share first and draws only once build has supplied the content, so
// it can be called at any time.
void InpourTop::drawInfo() {
    nextLevelShown_ = false;
    if (levelValue_ >= maxLevel_) {
        nextLine_ = text("UI_INPOUR_VIP_LEVEL_MAX");
    } else {
        // The cash still missing, not below 0: a sum of 150 against a target of 600 leaves 450.
        nextLine_ = StringTableManager::replaceString2(text("UI_INPOUR_VIP_INFO"), "$cash",
                                                       std::to_string(std::max(0, target_ - sum_)));
        nextLevelShown_ = true;
    }
    // 150 of 600 fills a quarter of the bar, and a sum above the target stops at full. A target of
    // 0 also gives a full bar, which avoids dividing by zero.
    pct_ = target_ > 0 ? std::min(1.0, double(sum_) / double(target_)) : 1.0;
    figure_ = std::to_string(sum_) + "/" + std::to_string(target_);
    if (!c_) return;
    // The texts sit in a layer of their own that is replaced whole; otherwise each update would
    // write over the figures before it.
    if (info_) info_->removeFromParent(true);
    info_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(info_);
    info_->addText({.text = figure_, .fontSize = 18, .x = 160, .y = 64, .align = 1});
    info_->addText({.text = nextLine_, .fontSize = 20, .x = 0, .y = 96});
    if (nextLevelShown_) {
        info_->addBottomChild(c_, {.texture = "next_bip_bg", .x = 230, .y = 90});
        info_->addText({.text = "VIP " + std::to_string(levelValue_ + 1), .fontSize = 22,
                        .color = ColorUtil::yellow(), .x = 240, .y = 94});
    }
    if (bar_) bar_->setPct(pct_);
    if (level_) {
        // The number is set before the place is worked out, because the width depends on the
        // digits. Level 10 starts further left than level 9, and both end at LEVEL_RIGHT.
        level_->setNumber(levelValue_);
        level_->setX(LEVEL_RIGHT - level_->width());
    }
}

void InpourTop::setTips(const std::string& t) { tips_ = t; }  // the bubble stays hidden

void InpourTop::setInpourSuccess(bool levelUp) {
    movie_ = levelUp ? "panel_inpour_viplvup" : "panel_inpour_success";
    // A movie from an earlier purchase is taken off first, so two never play over each other.
    if (movieView_) movieView_->removeFromParent(true);
    movieView_.reset();
    if (!c_) return;
    // Without a description of the movie, or if it cannot be created, the header stays as it is.
    if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(movie_)) {
        auto mc = MultiLayerMc::createFromXmlInfo(info, c_->mapPanelToAtlas());
        if (mc) {
            mc->setX(160);
            mc->setY(20);
            aniLayer()->addChild(mc);
            movieView_ = mc;
        }
    }
}

void InpourTop::hide() {
    if (bust_) bust_->removeFromParent(true);
    bust_.reset();
}

// --- content

InpourContent::InpourContent() {
    setTexturePath(FOLDER);
    registerTextuerLoadedComplete(Fn<void()>(this, &InpourContent::build));
    registerTopBackBtnCallback(Fn<void()>(this, &InpourContent::onBack));
    isChangeBackground = true;
}

// build reads both values to centre the screen, so they have to be set before the textures finish
// loading.
void InpourContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

void InpourContent::build() {
    // A repeated texture callback must not build the screen a second time over the first.
    if (built_) return;
    mergeCommonAtlas(*this);
    built_ = true;
    // Centres a layout made for 1280 by 720: a width of 1600 shifts it by 160. A smaller screen
    // gives 0 and not a negative shift.
    const double dx = std::max(0.0, (w_ - 1280) / 2), dy = std::max(0.0, (h_ - 720) / 2);
    // The title plate stands right of the top bar's cash counter, which this screen's bar layout puts at 160.
    addBottomChild(this, {.texture = "bonus_activity_txt_bg", .x = TITLE_X, .y = 0});
    addTopChild(this, {.texture = "mall_title_txt", .x = TITLE_X + 30, .y = 6});
    top_ = std::make_shared<InpourTop>();
    top_->setX(TOP_X + dx);
    top_->setY(TOP_Y + dy);
    addChild(top_);
    top_->build(this);
    // The VIP values and the tip may have arrived before the textures; the new header gets them
    // here.
    top_->setVipInfo(level_, sum_, target_, maxLevel_);
    top_->setTips(tips_);
    listHolder_ = std::make_shared<GpuLayerDisplayBase>();
    listHolder_->setX(VIEW_X + dx);
    listHolder_->setY(VIEW_Y + dy);
    addChild(listHolder_);
    listHolder_->addCommonBg(this, {.width = LIST_W + 40, .height = LIST_H + 40, .x = -20, .y = -20});
    // The views come and go in a holder of their own, so a view's fade leaves the window background in place.
    viewHolder_ = std::make_shared<GpuLayerDisplayBase>();
    listHolder_->addChild(viewHolder_);
    // rows_ is empty until showInpourList has been called. If that happened before the textures
    // were loaded, the list is built now.
    if (rows_) buildList();
    vipBtn_ = std::dynamic_pointer_cast<UISimpleButton>(
        addGraphicalButton(this, {.icon = "view_vip_right_icon", .x = int32_t(w_ - VIP_BUTTON_RIGHT), .y = 4}));
    if (vipBtn_) {
        vipBtn_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
            if (panel()) panel()->invokeCallback(std::make_shared<DisplayEvent>(IPanelInpour::EVENT_VIP_RIGHT_CLICK));
        }));
        // The hint may have been set before the button existed, so its stored state is applied.
        vipBtn_->setTips(tipsVisible_);
    }
    // A top bar that is missing or of another class is left alone; show makes the same setting.
    if (auto* t = dynamic_cast<PanelTop*>(topPanel())) t->setType(PanelTop::TYPE_INPOUR);
}

void InpourContent::show() {
    if (auto* t = dynamic_cast<PanelTop*>(topPanel())) t->setType(PanelTop::TYPE_INPOUR);
    MainModule::instance()->showHelp(HELP_TYPE, true);
}

void InpourContent::setTips(const std::string& t) {
    tips_ = t;
    if (top_) top_->setTips(t);
}

void InpourContent::setVipInfo(int32_t level, int32_t sum, int32_t target) {
    level_ = level;
    sum_ = sum;
    target_ = target;
    if (top_) top_->setVipInfo(level, sum, target, maxLevel_);
}

void InpourContent::showInpourList(const std::vector<InpourUiDataPtr>& list) {
    // The rows are kept in any case, and build picks them up if it has not run yet.
    rows_ = list;
    if (built_) buildList();
}

void InpourContent::buildList() {
    // A new list replaces the old one completely. The scroll view leaves the screen and is
    // disposed before the list it shows.
    if (listView_) {
        listView_->removeFromParent();
        listView_->dispose();
    }
    if (list_) list_->dispose();
    std::vector<ListItemDataPtr> cells(rows_->begin(), rows_->end());
    // Two products stand side by side, so the count is rounded up: 5 products need 3 rows. An
    // empty list still counts as 1 row, so the page size and the height do not fall to 0.
    const size_t rows = std::max<size_t>((cells.size() + 1) / 2, 1);
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(cells),
                                        ListItemClass::of<InpourItem>("topup.InpourItem"), panel(), this,
                                        InpourItem::WIDTH, InpourItem::HEIGHT, 2, true);
    list_->loop = false;
    // All rows belong to one page, as tall as the whole list, and the scroll panel moves it behind
    // its window.
    list_->amountPerPage = static_cast<int32_t>(rows);
    list_->setSize(InpourItem::WIDTH * 2.0, InpourItem::HEIGHT * double(rows));
    listView_ = ScrollPanel::create(list_, UIScrollBar::create(this), LIST_W, LIST_H, list_->amountPerPage, false, true,
                                    false, 0, 0, 35, true, 0, false);
    // While another view is open, the new list stays detached; showList puts it in when the player
    // returns.
    if (view_ == INPOUR_LIST_CONTENT) viewHolder_->panelTopLayer()->addChild(listView_);
    list_->showList();
}

InpourItem* InpourContent::row(size_t i) const {
    if (!list_ || i >= list_->itemList().size()) return nullptr;
    return dynamic_cast<InpourItem*>(list_->itemList()[i].get());
}

void InpourContent::refreshInpourData(const InpourUiDataPtr& data) {
    if (!data || !list_) return;
    // The cell is found by product id, not by object, and only the first match is redrawn. A
    // product not in the list changes nothing.
    for (const auto& item : list_->itemList())
        if (auto* r = dynamic_cast<InpourItem*>(item.get()); r && r->row() && r->row()->id == data->id) {
            r->initData(data);
            return;
        }
}

// The views are only detached, not disposed, so each can be put back later without being built
// again.
void InpourContent::takeOutViews() {
    if (listView_) listView_->removeFromParent();
    if (vipRight_) vipRight_->removeFromParent();
    if (levelUp_) levelUp_->removeFromParent();
}

void InpourContent::showList() {
    takeOutViews();
    view_ = INPOUR_LIST_CONTENT;
    if (vipBtn_) vipBtn_->setVisible(true);
    // Before the build there is no holder, and without rows no list; view_ is set all the same, so
    // buildList knows to attach its result.
    if (listView_ && viewHolder_) viewHolder_->panelTopLayer()->addChild(listView_);
    fadeInView();
}

// The view just put into its holder fades in with the common panel motion, the holder in the fade's own content
// root at the holder's place on the screen; the holder joins the screen again at the end. A switch meanwhile
// gives the running fade up, which takes the holder off the screen until the new fade ends.
void InpourContent::fadeInView() {
    if (!viewHolder_) return;
    if (fade_) {
        // The callback is cleared before the cancel, so the old fade cannot report its end and put
        // the holder back in the middle of the new one.
        fade_->cbFadeInFinished = nullptr;
        fade_->cancel();
    }
    // listHolder_ is placed relative to this content, so the two positions are added to keep the
    // view in its place during the fade.
    fade_ = std::make_shared<UIPanelCommonAnimation>(this, x() + listHolder_->x(), y() + listHolder_->y());
    fade_->cbFadeInFinished = Fn<void(const amf::Value&)>(this, &InpourContent::onViewFadedIn);
    // If the fade does not start, its end is handled at once; otherwise the holder would not be
    // put back into listHolder_ by this call.
    if (!fade_->showFadeIn(viewHolder_)) onViewFadedIn(amf::Null{});
}

void InpourContent::onViewFadedIn(const amf::Value&) {
    // Keeps the content alive to the end of this function, whatever is released when the fade that
    // called it is dropped.
    auto keep = shared();
    if (isDisposed() || !listHolder_) return;
    fade_.reset();
    // During the fade the holder stood at a place on the screen; inside listHolder_ that same
    // place is 0, 0.
    viewHolder_->setX(0);
    viewHolder_->setY(0);
    listHolder_->addChild(viewHolder_);
}

void InpourContent::showVipRightList(const std::vector<VipRightUiDataPtr>& list, int32_t vipLevel) {
    if (!built_) return;  // the next opening shows the product list
    takeOutViews();
    view_ = INPOUR_VIP_RIGHT_CONTENT;
    if (vipBtn_) vipBtn_->setVisible(false);
    // Built at the first opening and reused afterwards; only the pages and the level are passed in
    // again.
    if (!vipRight_) {
        vipRight_ = std::make_shared<VipRight>();
        vipRight_->build(this);
    }
    viewHolder_->addChild(vipRight_);
    vipRight_->showVipRightList(list, vipLevel);
    fadeInView();
}

void InpourContent::refreshVipRightData(const VipRightUiDataPtr& data) {
    // Pages never opened need no update, since showVipRightList brings a full list when they are.
    if (built_ && vipRight_) vipRight_->refreshVipRightData(data);
}

void InpourContent::setInpourSuccess(const VipRightUiDataPtr& cur, const VipRightUiDataPtr& next) {
    if (!built_) return;  // the next opening shows the product list
    // The movie plays in either case. A null cur stands for a purchase without a new level, and
    // the current view then stays.
    if (top_) top_->setInpourSuccess(cur != nullptr);
    if (!cur) return;
    takeOutViews();
    view_ = INPOUR_VIP_LEVEL_UP_CONTENT;
    if (!levelUp_) {
        levelUp_ = std::make_shared<VipLevelUp>();
        levelUp_->build(this);
    }
    viewHolder_->addChild(levelUp_);
    levelUp_->vipLevelUp(cur, next);
    fadeInView();
}

void InpourContent::vipRightTipsVisible(bool visible) {
    // Kept as well as shown, because the button does not exist before the build.
    tipsVisible_ = visible;
    if (vipBtn_) vipBtn_->setTips(visible);
}

void InpourContent::onBack() {
    // From the privilege pages or the level-up page, back leads to the product list; only from the
    // list does it leave the screen.
    if (view_ != INPOUR_LIST_CONTENT) return showList();
    // Raised while this screen is still up, so the listener can refresh the one below before it is
    // shown.
    if (panel()) panel()->invokeCallback(std::make_shared<DisplayEvent>(IPanelInpour::EVENT_BACK_CLICK));
    if (top_) top_->hide();
    UIMain::instance()->showUpperPanel();
}

void InpourContent::clearPanel() { TextureManager::instance().clearPath(FOLDER); }

void InpourContent::dispose() {
    if (fade_) {
        // As in fadeInView, the callback goes first: a fade ending now would try to attach the
        // holder to a screen that is being taken down.
        fade_->cbFadeInFinished = nullptr;
        fade_->cancel();
    }
    fade_.reset();
    // The scroll view goes before the list inside it, and the base class comes last, once nothing
    // here needs the content any more.
    if (listView_) listView_->dispose();
    if (list_) list_->dispose();
    listView_.reset();
    list_.reset();
    GpuContentDisplayBase::dispose();
}

}  // namespace vt
