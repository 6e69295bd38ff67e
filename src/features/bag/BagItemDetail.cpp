/*
 * Shows the selected entry's card, name, description and the buttons its tab allows. Each initData
 * tears the old body down through clear and builds a new one, while the background added by create
 * stays. A button click leaves through onButton as a BagItemEvent on the host's panel, carrying
 * the current entry. refreshBagItem changes only the count text, so a new entry needs initData.
 */
#include "features/bag/BagItemDetail.h"

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/text/UITextField.h"
#include "features/bag/BagItemEvent.h"
#include "features/bag/PanelBag.h"
#include "platform/amf/Value.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
constexpr int32_t CARD_X = 140, CARD_Y = 40;
constexpr int32_t NAME_Y = 150, DESC_X = 60, DESC_Y = 210;
constexpr int32_t BUTTON_Y = 490;

// A missing parameter or one that is not a boolean counts as false.
bool useOnlyOne(const RewardUiData& e) {
    auto it = e.params.find(RewardUiData::USE_ONLY_ONE);
    return it != e.params.end() && it->second.isBool() && it->second.asBool();
}
}  // namespace

std::shared_ptr<BagItemDetail> BagItemDetail::create(GpuContentDisplayBase* host) {
    auto detail = std::make_shared<BagItemDetail>(host);
    detail->addCommonBg(host, {.width = WIDTH, .height = HEIGHT});  // merging needs the widget held
    return detail;
}

BagItemDetail::~BagItemDetail() = default;

// Empties the body but keeps the widget usable. Dropping entry_ also makes onButton do nothing
// until the next initData.
void BagItemDetail::clear() {
    if (body_) {
        removeChild(body_);
        body_->dispose();
    }
    if (descView_) descView_->dispose();
    if (card_) card_->dispose();
    body_.reset();
    descView_.reset();
    card_.reset();
    count_.reset();
    name_.reset();
    description_.reset();
    use_.reset();
    useTen_.reset();
    resolve_.reset();
    entry_.reset();
}

std::shared_ptr<UISimpleButton> BagItemDetail::button(const std::string& label, int32_t x, const char* event) {
    auto b = std::dynamic_pointer_cast<UISimpleButton>(body_->addButton(host_, {.text = label, .x = x, .y = BUTTON_Y,
                                                                                 .width = 150}));
    // The callback keeps the event pointer and not a copy, so the string passed in must outlive
    // the button.
    if (b) b->registerClickBtnCallback(ButtonFn([this, event](const amf::Value&) { onButton(event); }));
    return b;
}

void BagItemDetail::onButton(const char* event) {
    if (!entry_ || !host_ || !host_->panel()) return;
    host_->panel()->invokeCallback(std::make_shared<BagItemEvent>(event, entry_));
}

void BagItemDetail::initData(const RewardUiDataPtr& entry, const TabUiDataPtr& tab) {
    clear();
    if (!entry) return;
    entry_ = entry;
    body_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(body_);
    const auto& t = StringTableManager::instance();
    // Without a tab there are no buttons, but the card and texts are still shown.
    const int32_t mode = tab ? tab->type : PanelBag::TYPE_ITEM_NONE;
    if (mode == PanelBag::TYPE_ITEM_NONE) {
    } else if (mode == PanelBag::TYPE_ITEM_ONLY_USE || useOnlyOne(*entry)) {
        use_ = button(t.UI_BAG_USE_BTN, (WIDTH - 150) / 2, PanelBag::EVENT_USE_CLICK);
    } else if (mode == PanelBag::TYPE_ITEM_HERO_FRAGMENT_RECOVERY) {
        resolve_ = button(t.UI_BAG_HERO_RECOVERY_BTN, (WIDTH - 150) / 2, PanelBag::EVENT_HERO_FRAGMENT_RECOVERY_CLICK);
    } else {
        useTen_ = button(t.UI_BAG_USE_TEN_BTN, 30, PanelBag::EVENT_USE_QUICK_CLICK);
        // 180 is the button's width of 150 plus a margin of 30, mirroring the left button at x 30.
        use_ = button(t.UI_BAG_USE_BTN, WIDTH - 180, PanelBag::EVENT_USE_CLICK);
    }

    card_ = ShareSmallUICard::create();
    // The returned count text is kept so that refreshBagItem can rewrite it without rebuilding the
    // card.
    count_ = card_->initNumRewardUiData(entry, host_, false, false, std::nullopt, false);
    card_->setX(CARD_X);
    card_->setY(CARD_Y);
    body_->addChild(card_);
    if (auto strip = body_->addUIGrid9(host_, {.texture = "top_black_bg_grid9_0", .width = WIDTH - 40, .height = 44,
                                               .x = 20, .y = NAME_Y - 6}))
        strip->setAlpha(0.45);
    name_ = body_->addText({.text = entry->name, .fontSize = 26, .x = WIDTH / 2, .y = NAME_Y, .align = 1});
    // The box reaches 20 beyond the text on the left and right and 15 above and below, so it
    // starts at x 40, y 195.
    if (auto box = body_->addUIGrid9(host_, {.texture = "gray_white_grid9_0", .width = DESCRIPTION_WIDTH + 40,
                                             .height = DESCRIPTION_MAX_HEIGHT + 30, .x = DESC_X - 20,
                                             .y = DESC_Y - 15}))
        box->setAlpha(0.2);

    description_ = UITextField::create();
    description_->setFontSize(22);
    description_->setMultilineW(DESCRIPTION_WIDTH);
    description_->setText(entry->description);
    // Measured after the font size, wrap width and text are set, since the height depends on all
    // three. Only a text taller than the limit gets a scroll panel.
    if (description_->height() > DESCRIPTION_MAX_HEIGHT) {
        auto holder = gpu::Sprite::create();
        holder->addChild(description_);
        descView_ = ScrollPanel::create(holder, UIScrollBar::create(host_), DESCRIPTION_WIDTH, DESCRIPTION_MAX_HEIGHT,
                                        1, false);
        descView_->setX(DESC_X);
        descView_->setY(DESC_Y);
        body_->textLayer()->addChild(descView_);
    } else {
        description_->setX(DESC_X);
        description_->setY(DESC_Y);
        body_->textLayer()->addChild(description_);
    }
}

void BagItemDetail::refreshBagItem(const RewardUiDataPtr& entry) {
    if (!entry || !count_) return;
    // The amount is a floating-point number; the cast drops the fraction, so 13.0 reads "13".
    count_->setText(std::to_string(static_cast<int64_t>(entry->curAmount)));
}

void BagItemDetail::dispose() {
    clear();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
