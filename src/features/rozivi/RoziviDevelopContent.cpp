/*
 * Draws the training layer: the record's name, level, experience bar and attribute table, the
 * training cost with its button, and the clips that play a training result. build() makes the
 * fixed parts once; after that initData() redraws drawn_, setMaterials() redraws the cost and
 * playExpAni() swaps the clips in clipHolder_, so one can run again without wiping the others'
 * pictures. Presses leave as UI events through raise(). The train button hangs on both hold_ and
 * the cost, so setMaterials() has to follow setTrainIsEnabled() for a shortfall to count.
 */
#include "features/rozivi/RoziviDevelopContent.h"

#include <algorithm>
#include <cmath>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/text/UITextField.h"
#include "features/rozivi/RoziviModule.h"
#include "features/rozivi/RoziviResultClips.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/WidgetTint.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

namespace {

// Columns of the attribute table: the current level's, then the next level's.
constexpr double CUR_X = 150, CUR_W = 260, NEXT_X = 420, NEXT_END = 580, TABLE_Y = 370, ROW_H = 45;
constexpr double BAR_X = 500, BAR_Y = 135, BOX_Y = 90;
constexpr double CLIP_X = 645, CLIP_Y = 110;
// The header row's low dark plates; the tall box behind the name has slices of its own height.
constexpr const char* PLATE = "black_bevel_plate_grid9_0";
// The experience fill runs from a pale gold at its top edge to a deep amber at its bottom edge.
constexpr uint32_t FILL_TOP = 0xFFF6C8, FILL_BOTTOM = 0xF09018;
constexpr ColorSet FILL_GRADIENT{FILL_TOP, FILL_TOP, FILL_BOTTOM, FILL_BOTTOM};

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

// Any id but 3 and 4 falls through to hit points, here and in rowName, so a new row id needs a
// case in both.
const char* rowIcon(int32_t id) { return id == 3 ? "attack_icon" : id == 4 ? "defence_icon" : "hp_icon"; }
const char* rowName(int32_t id) { return id == 3 ? "UI_PROP_ATTACK" : id == 4 ? "UI_PROP_ARMOR" : "UI_PROP_HP_MAX"; }

}  // namespace

// build() runs after make_shared has returned, so the layer already has its shared owner when it
// gets its children.
std::shared_ptr<RoziviDevelopContent> RoziviDevelopContent::create(GpuContentDisplayBase* host) {
    auto l = std::make_shared<RoziviDevelopContent>(host);
    l->build();
    return l;
}

RoziviDevelopContent::~RoziviDevelopContent() = default;

void RoziviDevelopContent::build() {
    addCommonBg(host_, {.width = 880, .height = 250, .x = 120, .y = 340});
    addUIGrid3(host_, {.texture = "arrow_grid9_0", .width = 120, .height = 40, .x = 590, .y = 300});
    // The dark box holds the name, the level and the experience bar, under the screen's tab row (the tabs end
    // 87 under the layer's top).
    if (auto box = addUIGrid3(host_, {.texture = "pure_black_bevel_grid9_0", .width = 480, .height = 120, .x = 330, .y = BOX_Y}))
        box->setAlpha(0.6);
    if (auto track = addUIGrid3(host_, {.texture = "white_bevel_left_grid9_0", .width = int32_t(BAR_W),
                                        .height = int32_t(BAR_H), .x = BAR_X, .y = BAR_Y}))
        track->setAlpha(0.2);
    addTopChild(host_, {.texture = "lv_icon", .x = 420, .y = 132});
    addText({.text = text("UI_COST_TXT"), .fontSize = 20, .color = ColorUtil::gray(), .x = 760, .y = 370});
    addTopChild(host_, {.texture = "money_icon", .x = 760, .y = 400});
    costTxt_ = addNumber({.text = "", .fontSize = 24, .x = 960, .y = 404, .align = 2});
    // The material card has a holder of its own, so setMaterials() can empty it without touching
    // the cost text or the table.
    materialHolder_ = std::make_shared<GpuLayerDisplayBase>();
    materialHolder_->setX(620);
    materialHolder_->setY(380);
    addChild(materialHolder_);
    // Whatever comes from the record goes in here, and initData() clears it whole; a fixed part
    // put in this layer would vanish with the next record.
    drawn_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(drawn_);

    SimpleButtonUiData rec;
    rec.c = host_;
    rec.btnCommonStr = "button_common_grid9_0";
    rec.btnHighlightStr = "button_highlight_grid9_0";
    rec.btnDisabledStr = "button_disabled_grid9_0";
    rec.btnTxt = text("UI_ROZIVI_MONEY_TRAIN_BTN");
    rec.width = 260;
    rec.height = 84;
    trainBtn_ = UISimpleButton::create(rec, this);
    trainBtn_->setX(720);
    trainBtn_->setY(470);
    // No timer runs here: a hold is just the down event and, later, the up event, and whoever
    // answers them does the repeating.
    trainBtn_->registerMouseDownCallback(ButtonFn([this](const amf::Value&) { onTrainDown(); }));
    // A release inside and the finger leaving both end the hold; moving back in does not resume it.
    trainBtn_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onTrainUp(); }));
    trainBtn_->registerMouseOutCallback(ButtonFn([this](const amf::Value&) { onTrainUp(); }));
    addChild(trainBtn_);

    SimpleButtonUiData cash;
    cash.c = host_;
    cash.btnCommonStr = "button_common_yellow_grid9_0";
    cash.btnHighlightStr = "button_highlight_yellow_grid9_0";
    cash.btnDisabledStr = "button_disabled_grid9_0";
    cash.btnTxt = text("UI_ROZIVI_CASH_TRAIN_BTN");
    cash.width = 189;
    cash.height = 84;
    cashBtn_ = UISimpleButton::create(cash, this);
    cashBtn_->registerClickBtnCallback(
        ButtonFn([this](const amf::Value&) { raise(RoziviModule::EVENT_PANEL_ROZIVI_CASH_TRAIN_BTN_CLICK); }));
    cashBtn_->setVisible(false);  // the screen offers no cash training

    // The clips hang on panelTopLayer() rather than among this layer's own children, so
    // RoziviContent calls clearAni() when it takes this layer off for the pet tab.
    panelTopLayer()->addChild(clipHolder_);
    // Made up front, unlike the two number clips; when it can't be made it stays null and a
    // level-up plays without it.
    lvupClip_ = RoziviLvupMultiLayer::create(host_);
    if (lvupClip_) {
        lvupClip_->setX(CLIP_X);
        lvupClip_->setY(CLIP_Y - 60);
    }
}

// The clips are disposed by hand because clearAni() may have taken them out of the holder, where
// no parent would reach them. Clips that were never made are null and skipped.
void RoziviDevelopContent::dispose() {
    for (const std::shared_ptr<MultiLayerMc>& c : {std::shared_ptr<MultiLayerMc>(commonClip_), std::shared_ptr<MultiLayerMc>(critClip_),
                                                    std::shared_ptr<MultiLayerMc>(lvupClip_)})
        if (c) c->dispose();
    if (trainBtn_) trainBtn_->dispose();
    if (cashBtn_) cashBtn_->dispose();
    GpuLayerDisplayBase::dispose();
}

// Without a host or its panel the event is dropped.
void RoziviDevelopContent::raise(const char* type) {
    if (auto* p = host_ ? host_->panel() : nullptr) p->invokeCallback(std::make_shared<DisplayEvent>(type));
}

void RoziviDevelopContent::onTrainDown() { raise(RoziviModule::EVENT_PANEL_ROZIVI_COMMON_TRAIN_BTN_MOUSE_DOWN_CLICK); }
void RoziviDevelopContent::onTrainUp() { raise(RoziviModule::EVENT_PANEL_ROZIVI_COMMON_TRAIN_BTN_MOUSE_UP_CLICK); }

// One training step: the press and its release back to back, raised directly, so the button's
// enabled state is not asked.
void RoziviDevelopContent::guideCommonTrain() {
    onTrainDown();
    onTrainUp();
}

// Everything derived from the old record is reset before the null check, so a null record leaves
// an empty layer and empty texts instead of the previous values.
void RoziviDevelopContent::initData(const RoziviUiDataPtr& data) {
    drawn_->removeChildren();
    rows_.clear();
    nextLevel_.clear();
    exp_.clear();
    fillWidth_ = 0;
    fillEnd_ = false;
    data_ = data;
    if (!data_) return;
    const auto& d = *data_;
    drawn_->addText({.text = d.name, .fontSize = 24, .color = ColorUtil::yellow(), .x = 570, .y = int32_t(BOX_Y) + 6, .align = 1});
    drawn_->addNumber({.text = std::to_string(d.curLv), .fontSize = 26, .x = 470, .y = 134, .slanted = true, .align = 1});
    // The plates run from 150 to 410 and from 420 to 580, which leaves a gap of 10 between the
    // columns.
    for (double x : {CUR_X, NEXT_X})
        if (auto plate = drawn_->addUIGrid3(host_, {.texture = PLATE,
                                                    .width = int32_t(x == CUR_X ? CUR_W : NEXT_END - NEXT_X),
                                                    .height = 36, .x = x, .y = TABLE_Y}))
            plate->setAlpha(0.4);
    drawn_->addText({.text = text("UI_ROZIVI_CUR_LEVEL"), .fontSize = 20, .x = int32_t(CUR_X) + 12, .y = int32_t(TABLE_Y) + 7});
    drawn_->addText({.text = std::to_string(d.curLv), .fontSize = 20, .color = ColorUtil::tips(),
                     .x = int32_t(CUR_X + CUR_W) - 12, .y = int32_t(TABLE_Y) + 7, .align = 2});
    drawn_->addText({.text = text("UI_NEXT_LEVEL"), .fontSize = 20, .x = int32_t(NEXT_X) + 12, .y = int32_t(TABLE_Y) + 7});
    // At level 7 this reads 8; at the top level the maximum text takes its place.
    nextLevel_ = d.isMax ? text("UI_ROZIVI_LV_MAX") : std::to_string(d.curLv + 1);
    drawn_->addText({.text = nextLevel_, .fontSize = 20, .color = ColorUtil::green(), .x = int32_t(NEXT_END) - 12,
                     .y = int32_t(TABLE_Y) + 7, .align = 2});
    if (d.curAttributes) {
        double y = TABLE_Y + ROW_H;
        for (int32_t id : ROW_IDS) {
            auto it = d.curAttributes->find(id);
            if (it == d.curAttributes->end()) continue;  // no gap for a missing attribute
            // At the top level there is no next column, so the row's plate spans both: 580 - 150 =
            // 430 wide instead of 260, and the value's right edge moves from 398 to 568.
            Row row{id, "+" + std::to_string(int64_t(std::trunc(it->second))), "", d.isMax ? NEXT_END - CUR_X : CUR_W};
            drawn_->addUIGrid3(host_, {.texture = "white_bevel_grid9_0", .width = int32_t(row.plateWidth), .height = 36,
                                       .x = CUR_X, .y = y});
            drawn_->addTopChild(host_, {.texture = rowIcon(id), .x = CUR_X + 6, .y = y + 2});
            drawn_->addText({.text = text(rowName(id)), .fontSize = 20, .color = ColorUtil::yellow(),
                             .x = int32_t(CUR_X) + 46, .y = int32_t(y) + 7});
            drawn_->addText({.text = row.value, .fontSize = 20, .color = ColorUtil::tips(),
                             .x = int32_t(d.isMax ? NEXT_END : CUR_X + CUR_W) - 12, .y = int32_t(y) + 7, .align = 2});
            // The green plate is drawn even when the next level lacks this attribute; only the
            // gain text is left out then.
            if (d.nextAddAttributes && !d.isMax) {
                if (auto plate = drawn_->addUIGrid3(host_, {.texture = "green_bevel_grid9_0",
                                                            .width = int32_t(NEXT_END - NEXT_X), .height = 36,
                                                            .x = NEXT_X, .y = y}))
                    plate->setAlpha(0.2);
                if (auto n = d.nextAddAttributes->find(id); n != d.nextAddAttributes->end()) {
                    // The map holds the next level's totals, so the gain is a difference. Both
                    // sides are cut to whole numbers first, to agree with the value shown: 120.9
                    // and 135.2 give 135 - 120 = 15, where cutting the difference 14.3 would give
                    // 14.
                    const int64_t gain = int64_t(std::trunc(n->second)) - int64_t(std::trunc(it->second));
                    // An equal value shows +0; a lower one shows nothing and leaves row.gain
                    // empty.
                    if (gain >= 0) {
                        row.gain = "+" + std::to_string(gain);
                        drawn_->addText({.text = row.gain, .fontSize = 20, .color = ColorUtil::green(),
                                         .x = int32_t(NEXT_END) - 12, .y = int32_t(y) + 7, .align = 2});
                    }
                }
            }
            rows_.push_back(std::move(row));
            y += ROW_H;
        }
    }
    exp_ = std::to_string(d.curExp) + "/" + std::to_string(d.curLvMaxExp);
    drawn_->addText({.text = exp_, .fontSize = 18, .x = int32_t(BAR_X + BAR_W / 2), .y = int32_t(BAR_Y) + 4, .align = 1});
    // A level without an experience limit gets no fill, which also avoids dividing by zero;
    // experience beyond the limit fills the bar and no more.
    const double fraction = d.curLvMaxExp > 0 ? std::min(1.0, double(d.curExp) / d.curLvMaxExp) : 0;
    if (fraction > 0) {
        const double w = BAR_W * fraction;
        // A fill under 9 wide is drawn as the single end picture at its own width instead of a
        // stretched grid. A width of 8.4 takes this branch, 9 the other; fillWidth_ is then the
        // picture's width, or 0 if there is none.
        if (w < 9) {
            fillEnd_ = true;
            auto end = drawn_->addBottomChild(host_, {.texture = "white_bevel_left_grid9_01", .x = BAR_X, .y = BAR_Y});
            if (end) tintQuad(*end, FILL_GRADIENT);
            fillWidth_ = end ? end->width() : 0;
        } else {
            if (auto fill = drawn_->addUIGrid3(host_, {.texture = "white_bevel_left_grid9_0", .width = int32_t(w),
                                                       .height = int32_t(BAR_H), .x = BAR_X, .y = BAR_Y}))
                fill->setColor(FILL_GRADIENT);
            // Keeps the exact width, while the grid is drawn at the whole number below it: 57.8
            // here is 57 on screen.
            fillWidth_ = w;
        }
    }
}

void RoziviDevelopContent::setTrainIsEnabled(bool hold, bool cash) {
    hold_ = hold;
    cash_ = cash;
    if (trainBtn_) trainBtn_->setEnabled(hold);
    if (cashBtn_) cashBtn_->setEnabled(cash);
}

// Safe to repeat with the same values, and RoziviContent does so once the top bar is there, since
// the money is read from the bar at the time of the call. A null material clears the card and
// leaves the decision to hold_ and the money.
void RoziviDevelopContent::setMaterials(const RewardUiDataPtr& material, int32_t money) {
    material_ = material;
    cost_ = money;
    materialHolder_->removeChildren();
    cover_.reset();
    bool enough = true;
    if (material_) {
        auto card = ShareSmallUICard::create();
        card->initDoubleNumRewardUiData(material_, host_);
        // Having exactly the needed amount is enough: 3 of 3 passes, 2 of 3 does not.
        enough = material_->designAmount <= material_->curAmount;
        card->isEnabled = enough;
        materialHolder_->addChild(card);
        if (!enough) {
            // The plain white square stretched over the card's picture and painted black.
            if (auto c = materialHolder_->addTopChild(host_, {.texture = "white_grid9", .width = 90, .height = 90,
                                                              .alpha = 0.6})) {
                tintQuad(*c, 0x000000);
                cover_ = c;
            }
        }
        if (auto* top = dynamic_cast<PanelTop*>(host_ ? host_->topPanel() : nullptr))
            top->setItemNum(std::make_shared<ListItemDataList>(ListItemDataList{material_}), 10, 140);
    }
    auto* top = dynamic_cast<PanelTop*>(host_ ? host_->topPanel() : nullptr);
    const double have = top ? top->money() : 0;
    // Without a top bar the money is unknown, so the cost stays white and does not block the
    // button, though have is 0.
    costRed_ = top && have < money;
    if (costTxt_) {
        costTxt_->setText(std::to_string(money));
        costTxt_->setColor(costRed_ ? ColorUtil::red() : ColorUtil::white());
    }
    // The module's permission, the money and the material must all allow it; any one of them
    // disables the button.
    if (trainBtn_) trainBtn_->setEnabled(hold_ && !costRed_ && enough);
}

void RoziviDevelopContent::setCashTrainBtn(int32_t left, bool vipOpen, int32_t openVipLevel) {
    if (!cashBtn_) return;
    cashBtn_->setVipOpen(openVipLevel, !vipOpen);
    cashBtn_->setTipsTime(left);
}

// The normal and the critical clip are made by the first result of their kind and then reused; each result
// restarts the clips from their first frame.
void RoziviDevelopContent::playExpAni(int32_t resultType, int32_t exp, bool levelUp) {
    // Detaching first is what makes a reused clip start over when it is added again, and it drops
    // a level-up clip left from the previous result.
    clearAni();
    // Added before the number clip, so it lies behind it.
    if (levelUp && lvupClip_) clipHolder_->addChild(lvupClip_);
    std::shared_ptr<MultiLayerMc> clip;
    if (resultType == RESULT_TYPE_NORMAL) {
        if (!commonClip_) commonClip_ = RoziviCommonMultiLayer::create(host_);
        if (commonClip_) commonClip_->expTxt(exp);
        clip = commonClip_;
    } else {
        // Any result type other than the normal one plays as critical.
        if (!critClip_) critClip_ = RoziviCritMultiLayer::create(host_);
        if (critClip_) critClip_->expTxt(exp);
        clip = critClip_;
    }
    // A number clip that could not be made leaves the level-up clip, if there is one, playing
    // alone.
    if (!clip) return;
    clip->setX(CLIP_X);
    clip->setY(CLIP_Y);
    clipHolder_->addChild(clip);
}

// Only detaches: the clips stay in their members for the next result, and dispose() ends them.
void RoziviDevelopContent::clearAni() { clipHolder_->removeChildren(); }

// Resets the flags but not the buttons. The train button follows at the next setMaterials(), which
// RoziviContent::show() reaches through the top bar's set-up once a material has been sent.
void RoziviDevelopContent::hide() {
    hold_ = true;
    cash_ = true;
}

std::string RoziviDevelopContent::nextLevelText() const { return nextLevel_; }
std::string RoziviDevelopContent::expText() const { return exp_; }
std::string RoziviDevelopContent::costText() const { return costTxt_ ? costTxt_->text().value_or("") : ""; }

// Names come in drawing order, back to front: a critical result with a level-up gives lvup, then
// crit.
std::vector<std::string> RoziviDevelopContent::playingClips() const {
    std::vector<std::string> out;
    for (int i = 0; i < clipHolder_->numChildren(); ++i) {
        auto c = clipHolder_->getChildAt(i);
        if (!c) continue;
        if (c == lvupClip_) out.push_back("lvup");
        else if (c == commonClip_) out.push_back("common");
        else if (c == critClip_) out.push_back("crit");
    }
    return out;
}

std::string RoziviDevelopContent::clipNumber() const {
    std::shared_ptr<UITextField> n;
    // A detached clip still holds its last number, so the parent check keeps an old result from
    // being reported. playExpAni() attaches one number clip at a time, so the order of the two
    // tests does not matter.
    if (commonClip_ && commonClip_->parent() == clipHolder_.get()) n = commonClip_->number();
    else if (critClip_ && critClip_->parent() == clipHolder_.get()) n = critClip_->number();
    return n ? n->text().value_or("") : "";
}

}  // namespace vt
