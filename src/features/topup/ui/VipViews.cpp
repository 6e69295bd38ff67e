/*
 * Draws the VIP privilege pages and the level-up view out of shared helpers for titles and
 * scrolling texts. VipRight keeps the list and an index and builds a new VipItem for each page
 * shown; build has to run first, because it stores the content that the pages draw with. A
 * purchase leaves as an event through the panel, and the answer comes back through
 * refreshVipRightData, which redraws just the gift's state. Scroll views are torn down through
 * VipIntros before their layer's children are removed or disposed.
 */
#include "features/topup/ui/VipViews.h"

#include <string>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/LayerSprite.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/topup/IPanelInpour.h"
#include "platform/gpu/Image.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIAutoNumber.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {

// Two halves with a gap of 20 fill the view's width: 420 + 20 + 420 = 860.
constexpr double HALF_W = 420, HALF_H = 500;

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

// "VIP <level> 特权"-style title: the picture, the level digits, the closing picture.
void addTitle(GpuLayerDisplayBase& layer, GpuContentDisplayBase* c, int32_t level, const char* closing, double x,
              double y) {
    layer.addTopChild(c, {.texture = "vip_right_txt", .x = x, .y = y});
    auto digits = UIAutoNumber::create(c);
    digits->initRes("vip_num_");
    digits->setNumber(level);
    // The digits start 90 after the title's left edge and the closing picture stands at 150, so
    // the number has 60 of width whatever its digit count.
    digits->setX(x + 90);
    digits->setY(y);
    layer.panelTopLayer()->addChild(digits);
    layer.addTopChild(c, {.texture = closing, .x = x + 150, .y = y});
}

// One half of the level-up view: the dark bands, the picture and the level's privileges.
void addLevelHalf(GpuLayerDisplayBase& layer, GpuContentDisplayBase* c, VipIntros& intros, const VipRightUiData& d,
                  double x) {
    // The bands start at 0 and 440. The scroll view below starts at 90 and is 500 - 60 - 90 = 350
    // high, so it ends at 440, exactly where the lower band begins.
    for (double y : {0.0, HALF_H - 60})
        if (auto band = layer.addUIGrid3(c, {.texture = "top_black_bg_grid9_0", .width = int32_t(HALF_W), .height = 60,
                                             .x = x, .y = y}))
            band->setAlpha(0.45);
    if (auto pic = layer.addBottomChild(c, {.texture = "vip_right_texture", .x = x + 20, .y = 70})) pic->setAlpha(0.8);
    addTitle(layer, c, d.level, "right_txt", x + 40, 10);
    intros.add(layer, c, d.intro, ColorUtil::white(), x + 40, 90, 280, 320, int32_t(HALF_H - 60 - 90));
}

}  // namespace

void VipIntros::add(GpuLayerDisplayBase& layer, GpuContentDisplayBase* c, const std::string& intro,
                    const ColorSet& color, double x, double y, int32_t wrap, int32_t width, int32_t height) {
    // The text is in the body before the scroll panel is created and its bar calculated, so the
    // calculation has the whole text to work from. Callers pass a wrap narrower than the view, for
    // example 350 in a view of 380.
    auto page = std::make_shared<GpuLayerDisplayBase>();
    page->addText({.text = intro, .fontSize = 20, .color = color, .x = 0, .y = 0, .multilineW = wrap, .leading = 7});
    auto body = LayerSprite::create();
    body->addChild(page);
    auto view = ScrollPanel::create(body, UIScrollBar::create(c), width, height, 20, false);
    view->calculateScrollBar();
    view->setX(x);
    view->setY(y);
    layer.panelTopLayer()->addChild(view);
    views_.push_back(view);
}

// Mouse handling is released first, then the view leaves its parent, then it is disposed. The list
// ends empty, so a second call does nothing and both a redraw and dispose may call this.
void VipIntros::clear() {
    for (auto& v : views_) {
        v->disposeMouseEvent();
        v->removeFromParent();
        v->dispose();
    }
    views_.clear();
}

// --- one page

void VipItem::initData(GpuContentDisplayBase* c, const VipRightUiDataPtr& record) {
    c_ = c;
    record_ = record;
    // The scroll views go first, so that they get their own teardown before removeChildren empties
    // the layer. The null check comes after the clearing: a null record leaves an empty page with
    // no cards counted.
    intros_.clear();
    removeChildren(0, -1, true);
    cards_ = 0;
    if (!c || !record) return;
    addTitle(*this, c, record->level, "right_txt", 30, 20);
    intros_.add(*this, c, record->intro, ColorUtil::gray(), 30, 80, 350, 380, 380);
    addTitle(*this, c, record->level, "vip_txt_01", 450, 20);
    addTopChild(c, {.texture = "vip_txt_02", .x = 450, .y = 64});
    if (auto band = addUIGrid3(c, {.texture = "top_black_bg_grid9_0", .width = 390, .height = 250, .x = 440, .y = 100}))
        band->setAlpha(0.45);
    if (auto light = addUIGrid9(c, {.texture = "gray_white_grid9_0", .width = 370, .height = 230, .x = 450, .y = 110}))
        light->setAlpha(0.2);
    // Slots fill three to a row: k = 4 gives column 1, row 1, so x = 470 + 115 = 585 and y = 122 +
    // 110 = 232. A missing or null reward leaves an empty frame and is not counted; rewards past
    // the sixth are not drawn.
    for (int32_t k = 0; k < SLOTS; ++k) {
        const double x = 470 + (k % 3) * 115, y = 122 + (k / 3) * 110;
        if (static_cast<size_t>(k) < record->bonusList.size() && record->bonusList[static_cast<size_t>(k)]) {
            auto card = ShareSmallUICard::create();
            card->initNumRewardUiData(record->bonusList[static_cast<size_t>(k)], c);
            card->setX(x);
            card->setY(y);
            addChild(card);
            ++cards_;
        } else {
            addUIGrid9(c, {.texture = "item_grid9_0", .width = 98, .height = 98, .x = x, .y = y});
        }
    }
    addText({.text = text("UI_INPOUR_VIP_RIGHT_GIFT_ORIGINAL_PRICE"), .fontSize = 20, .x = 460, .y = 370});
    addTopChild(c, {.texture = "cash_icon", .x = 560, .y = 364});
    addText({.text = std::to_string(record->giftOriginalPrice), .fontSize = 20, .x = 700, .y = 370, .align = 2});
    // Strikes out the original price: the line runs from 520 to 720, past both the icon at 560 and
    // the sum placed at 700.
    addTopChild(c, {.texture = "price_line", .x = 520, .y = 380, .width = 200});
    addText({.text = text("UI_INPOUR_VIP_RIGHT_GIFT_PRICE"), .fontSize = 20, .x = 460, .y = 404});
    addTopChild(c, {.texture = "cash_icon", .x = 560, .y = 398});
    addText({.text = std::to_string(record->giftPrice), .fontSize = 20, .color = ColorUtil::yellow(), .x = 700,
             .y = 404, .align = 2});
    drawState();
}

// The whole state layer is replaced, so a changed gift state leaves the cards, prices and scroll
// position of the page alone.
void VipItem::drawState() {
    if (state_) state_->removeFromParent(true);
    buy_.reset();
    bought_ = false;
    state_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(state_);
    if (!c_ || !record_) return;
    if (record_->giftState == VipRightUiData::IS_BUY) {
        bought_ = true;
        state_->addText({.text = text("UI_INPOUR_VIP_BUY_RIGHT_GIFT"), .fontSize = 26, .color = ColorUtil::red(),
                         .x = 760, .y = 384, .align = 1});
        return;
    }
    // The cast gives null when the call returns no UISimpleButton, and then nothing is wired up.
    buy_ = std::dynamic_pointer_cast<UISimpleButton>(
        state_->addCashButton(c_, {.text = text("UI_COMMON_SHOP_BUY_BTN_TXT"), .x = 700, .y = 360, .width = 130}));
    if (!buy_) return;
    // A gift that is neither bought nor buyable still shows its button, but disabled.
    buy_->setEnabled(record_->giftState == VipRightUiData::CAN_BUY);
    buy_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        // The state is read again at the time of the click, since the record is shared and may
        // have changed after the button was drawn.
        if (!record_ || record_->giftState != VipRightUiData::CAN_BUY || !c_ || !c_->panel()) return;
        auto e = std::make_shared<VipRightEvent>(IPanelInpour::EVENT_VIP_GIFT_BUY_CLICK);
        e->rightUiData = record_;
        c_->panel()->invokeCallback(e);
    }));
}

void VipItem::refreshVipRightData(const VipRightUiDataPtr& record) {
    if (!record || !record_) return;
    // Only the gift state is taken over. It is written into the record that the list in VipRight
    // also points to, so the new state is still there after paging away and back.
    record_->giftState = record->giftState;
    drawState();
}

// --- the pages

void VipRight::build(GpuContentDisplayBase* c) {
    c_ = c;
    addCommonBg(c, {.width = WIDTH / 2, .height = HEIGHT, .x = 0, .y = 0});
    addCommonBg(c, {.width = WIDTH / 2, .height = HEIGHT, .x = WIDTH / 2, .y = 0});
    addBottomChild(c, {.texture = "vip_right_texture", .x = 20, .y = 60});
    addBottomChild(c, {.texture = "vip_right_texture_02", .x = WIDTH / 2 + 20, .y = 60});
    prev_ = addTopChild(c, {.texture = "scroll_arrow_left", .x = -30, .y = HEIGHT / 2 - 30});
    next_ = addTopChild(c, {.texture = "scroll_arrow_right", .x = WIDTH - 10, .y = HEIGHT / 2 - 30});
    // The tap strips are separate from the arrows and stay active when an arrow is hidden. The
    // left one covers -40 to 20 and the right one 840 to 900, so each reaches 20 into the page.
    addDummy(c, {.x = -40, .y = 0, .width = 60, .height = HEIGHT,
                 .onClick = Fn<void(UIDummy*, int32_t, int32_t)>([this](UIDummy*, int32_t, int32_t) { pageLeft(); })});
    addDummy(c, {.x = int32_t(WIDTH) - 20, .y = 0, .width = 60, .height = HEIGHT,
                 .onClick = Fn<void(UIDummy*, int32_t, int32_t)>([this](UIDummy*, int32_t, int32_t) { pageRight(); })});
}

void VipRight::showVipRightList(const std::vector<VipRightUiDataPtr>& list, int32_t index) {
    list_ = list;
    showIndex(index);
}

// With three records, index 0 shows the right arrow, 1 both and 2 the left one. An index outside
// the list leaves no page, and refreshes are then ignored.
void VipRight::showIndex(int32_t i) {
    if (page_) page_->removeFromParent(true);
    page_.reset();
    index_ = i;
    prevShown_ = i > 0;
    // The size is cast to signed before the subtraction: an empty list gives -1, where an unsigned
    // size would wrap to a huge number and show the arrow.
    nextShown_ = i < static_cast<int32_t>(list_.size()) - 1;
    if (prev_) prev_->setVisible(prevShown_);
    if (next_) next_->setVisible(nextShown_);
    if (i < 0 || static_cast<size_t>(i) >= list_.size()) return;
    page_ = std::make_shared<VipItem>();
    addChild(page_);
    page_->initData(c_, list_[static_cast<size_t>(i)]);
}

bool VipRight::previousShown() const { return prevShown_; }
bool VipRight::nextShown() const { return nextShown_; }

// At either end of the list the current page stays as it is and is not rebuilt.
void VipRight::pageLeft() {
    if (index_ - 1 >= 0) showIndex(index_ - 1);
}

void VipRight::pageRight() {
    if (index_ + 1 < static_cast<int32_t>(list_.size())) showIndex(index_ + 1);
}

void VipRight::refreshVipRightData(const VipRightUiDataPtr& record) {
    if (page_) page_->refreshVipRightData(record);
}

// --- level-up view

void VipLevelUp::vipLevelUp(const VipRightUiDataPtr& cur, const VipRightUiDataPtr& next) {
    intros_.clear();
    removeChildren(0, -1, true);
    nextShown_ = false;
    if (!c_ || !cur) return;
    addCommonBg(c_, {.width = VipRight::WIDTH, .height = VipRight::HEIGHT});
    nextShown_ = next != nullptr;
    // Without a next level the single half is centred: (860 - 420) / 2 = 220.
    leftX_ = nextShown_ ? 0 : (VipRight::WIDTH - HALF_W) / 2;
    addLevelHalf(*this, c_, intros_, *cur, leftX_);
    if (next) addLevelHalf(*this, c_, intros_, *next, HALF_W + 20);
}

void VipLevelUp::dispose() {
    intros_.clear();
    GpuLayerDisplayBase::dispose();
}

void VipItem::dispose() {
    intros_.clear();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
