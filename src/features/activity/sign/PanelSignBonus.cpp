#include "features/activity/sign/PanelSignBonus.h"

#include <cmath>

#include "app/base/Constant.h"
#include "app/base/UiConstant.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/res/ResManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "features/activity/hub/ActivityListEntry.h"
#include "frame/MainModule.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

namespace vt {

namespace {

constexpr int32_t TOP_KIND_NO_COUNTERS = 3;
constexpr int32_t GRID_X = 60, GRID_Y = 130, GRID_W = 730, GRID_H = 414, COLUMNS = 6, ROW_STEP = 137;
constexpr int32_t BOX_X = 840, BOX_Y = 150;
using DayEntry = ActivityListEntry<SignBonusUiData>;

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

}  // namespace

void SignBonusItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    if (card_) card_->dispose();
    card_.reset();
    record_ = DayEntry::recordOf(data);
    if (!record_) return;
    auto* c = content();
    state_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(state_);
    drawState();
    if (record_->bonus) {
        card_ = ShareSmallUICard::create();
        card_->initNumRewardUiData(record_->bonus, c);
        card_->setX(16);
        card_->setY(20);
        addChild(card_);
    }
    if (record_->vipLevel > 0)
        addText({.text = "VIP" + std::to_string(record_->vipLevel), .fontSize = 18, .color = ColorUtil::yellow(), .x = 6, .y = 4});
    // A touch on a cell that can be signed claims its day.
    onMouseUp(TouchFn([this](gpu::DisplayObject*, double, double) {
        if (!record_ || (record_->state != SignBonusUiData::CAN_SING && record_->state != SignBonusUiData::VIP_DOUBLE_SIGN)) return;
        auto* c = content();
        if (c && c->panel())
            c->panel()->invokeCallback(std::make_shared<SignBonusEvent>(IPanelSignBonus::EVENT_PANEL_SIGN_BONUS_RECEIVE_CLICK, record_));
    }));
}

void SignBonusItem::refreshBonus(const SignBonusUiDataPtr& row) {
    record_ = row;
    if (auto e = std::dynamic_pointer_cast<DayEntry>(data())) e->record = row;
    drawState();
}

void SignBonusItem::drawState() {
    if (!state_ || !record_) return;
    state_->removeChildren();
    auto* c = content();
    const int32_t s = record_->state;
    stateImage_ = s == SignBonusUiData::SIGN_OVERDUE                                  ? "red_grid9"
                  : s == SignBonusUiData::SIGNED || s == SignBonusUiData::VIP_DOUBLE_SIGN ? "green_grid9"
                                                                                      : "black_grid9";
    if (auto bg = state_->addUIGrid9(c, {.texture = stateImage_, .width = 116, .height = 132})) bg->setAlpha(0.2);
    if (s == SignBonusUiData::SIGNED || s == SignBonusUiData::VIP_DOUBLE_SIGN)
        state_->addTopChild(c, {.texture = "select_hero", .x = 60, .y = 70});
}

void SignBonusItem::dispose() {
    if (card_) card_->dispose();
    card_.reset();
    ListItem::dispose();
}

SignBonusContent::SignBonusContent()
    : grid_(std::make_shared<GpuLayerDisplayBase>()), box_(std::make_shared<GpuLayerDisplayBase>()) {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    isChangeBackground = true;
    registerTextuerLoadedComplete(Fn<void()>(this, &SignBonusContent::build));
    registerTopBackBtnCallback(Fn<void()>(this, &SignBonusContent::onClickTopBack));
}

void SignBonusContent::build() {
    built_ = true;
    grid_->setX(GRID_X);
    grid_->setY(GRID_Y);
    addChild(grid_);
    // The picture stands behind the accumulate box.
    picture_.holder()->setX(BOX_X - 20);
    picture_.holder()->setY(BOX_Y - 40);
    dynamicLayer()->addChild(picture_.holder());
    picture_.load(picturePath(), shared());
    box_->setX(BOX_X);
    box_->setY(BOX_Y);
    addChild(box_);
    receive_ = std::dynamic_pointer_cast<UISimpleButton>(
        addButton(this, {.text = text("UI_LOGIN_BONUS_RECEIVE_BTN"), .x = BOX_X + 60, .y = BOX_Y + 340, .width = 250}));
    if (receive_) receive_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { guideReceiveBtnSignBonus(); }));
    figureText_ = addNumber({.text = "", .fontSize = 32, .x = BOX_X + 300, .y = BOX_Y + 280, .slanted = true, .align = 2});
    if (days_) drawGrid();
    drawAccumulate();
    addTopChild(this, {.texture = "bonus_activity_txt_bg"});
    addTopChild(this, {.texture = "sign_bonus_title", .x = 30, .y = 22});
}

void SignBonusContent::show() {
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(TOP_KIND_NO_COUNTERS);
    MainModule::instance()->showHelp(HELP_TYPE);
    if (panel()) panel()->panelFadeIn();
}

double SignBonusContent::scrollOffset(int32_t days, int32_t day) {
    const int32_t rows = (days + COLUMNS - 1) / COLUMNS, r = (day + COLUMNS - 1) / COLUMNS;
    if (r > rows - 2) return -double(std::max(0, rows - 3)) * ROW_STEP;
    return -double(std::max(0, r - 1)) * ROW_STEP;
}

void SignBonusContent::showBonus(const std::vector<SignBonusUiDataPtr>& days, int32_t day) {
    days_ = days;
    day_ = day;
    if (built_) drawGrid();
}

void SignBonusContent::drawGrid() {
    grid_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    if (!days_ || days_->empty()) return;
    list_ = std::make_shared<ListPanel>(DayEntry::listOf(*days_), ListItemClass::of<SignBonusItem>("activity.SignBonusItem"),
                                        panel(), this, SignBonusItem::WIDTH, SignBonusItem::HEIGHT, COLUMNS, false);
    list_->loop = false;
    list_->isGlobalTimer = false;
    list_->setSize(GRID_W, GRID_H);
    const int32_t perPage = static_cast<int32_t>((days_->size() + 4) / 5);
    view_ = ScrollPanel::create(list_, gpu::Sprite::create(), GRID_W, GRID_H, perPage, false);
    grid_->addChild(view_);
    list_->showList();
    list_->setY(scrollOffset(static_cast<int32_t>(days_->size()), day_));
}

void SignBonusContent::setAccumulateBonus(const std::vector<RewardUiDataPtr>& rewards, int32_t current, int32_t total) {
    rewards_ = rewards;
    current_ = current;
    total_ = total;
    if (built_) drawAccumulate();
}

void SignBonusContent::drawAccumulate() {
    box_->removeChildren();
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    if (rewards_) {
        int32_t i = 0;
        for (const auto& r : *rewards_) {
            if (!r) continue;
            auto card = ShareSmallUICard::create();
            card->initNumRewardUiData(r, this, false, true);
            card->setX(60 + 105 * (i % 2));
            card->setY(40 + 102 * (i / 2));
            box_->addChild(card);
            cards_.push_back(card);
            ++i;
        }
    }
    refreshAccumulateDay(current_, total_);
}

void SignBonusContent::refreshAccumulateDay(int32_t current, int32_t total) {
    current_ = current;
    total_ = total;
    figure_ = std::to_string(current) + "/" + std::to_string(total);
    const bool due = current >= total;
    if (figureText_) {
        figureText_->setColor(due ? ColorSet{3014440, 3014440, 7470958, 7470958} : ColorUtil::red());
        figureText_->setText(figure_);
    }
    if (receive_) receive_->setEnabled(due);
}

void SignBonusContent::refreshBonus(const SignBonusUiDataPtr& day) {
    if (!day || !list_) return;
    for (const auto& i : list_->itemList())
        if (auto* c = dynamic_cast<SignBonusItem*>(i.get()); c && c->record() && c->record()->day == day->day) {
            c->refreshBonus(day);
            return;
        }
}

void SignBonusContent::raise(const MessagePtr& e) {
    if (panel()) panel()->invokeCallback(e);
}

void SignBonusContent::guideReceiveSignBonus(int32_t index) {
    if (!days_ || index < 0 || static_cast<size_t>(index) >= days_->size()) return;
    raise(std::make_shared<SignBonusEvent>(IPanelSignBonus::EVENT_PANEL_SIGN_BONUS_RECEIVE_CLICK, (*days_)[static_cast<size_t>(index)]));
}

void SignBonusContent::guideReceiveBtnSignBonus() {
    raise(std::make_shared<DisplayEvent>(IPanelSignBonus::EVENT_PANEL_SIGN_BONUS_RECEIVE_ACCUMULATE_CLICK));
}

std::vector<SignBonusItem*> SignBonusContent::cells() const {
    std::vector<SignBonusItem*> out;
    if (!list_) return out;
    for (const auto& i : list_->itemList())
        if (auto* c = dynamic_cast<SignBonusItem*>(i.get()); c && c->record()) out.push_back(c);
    return out;
}

SignBonusItem* SignBonusContent::todayCell() const {
    for (auto* c : cells())
        if (c->record()->day == day_) return c;
    return nullptr;
}

void SignBonusContent::onClickTopBack() { UIMain::instance()->returnPanel("PanelHome", true); }

std::string SignBonusContent::picturePath() {
    return "swfs/" + Constant::CLIENT_CURRENT_LANGUAGE + "/activity/signbonus.png";
}

void SignBonusContent::clearPanel() {
    picture_.clear();
    ResManager::instance().unloadRes(picturePath());
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
}

void SignBonusContent::dispose() {
    picture_.clear();
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    GpuContentDisplayBase::dispose();
}

PanelSignBonus::PanelSignBonus() : content_(std::make_shared<SignBonusContent>()) { setContent(content_); }

}  // namespace vt
