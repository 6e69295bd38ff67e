/*
 * Builds the day grid and the accumulate box from data that may come before or after the textures
 * do: setters store their values, and build draws what is already stored. A day's data flows from
 * showBonus through drawGrid into list entries, from which each cell draws its state, reward card
 * and VIP mark. Touches travel the other way, as events handed to the panel, and a cell's look
 * changes only when refreshBonus brings a new record. The grid's list and scroll view are replaced
 * together on each drawGrid, while the accumulate box can update its figure and button without
 * redrawing its cards.
 */
#include "features/activity/sign/PanelSignBonus.h"

#include <cmath>

#include "app/base/Constant.h"
#include "app/base/UiConstant.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/res/ResManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "display/tween/UIAlphaAnimation.h"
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
// Six cells of 121 take 726 of the 730 width, and three rows of 138 fill the 414 height exactly.
// scrollOffset counts on these three visible rows.
constexpr int32_t GRID_X = 60, GRID_Y = 130, GRID_W = 730, GRID_H = 414, COLUMNS = 6, ROW_STEP = 137;
constexpr int32_t BOX_X = 840, BOX_Y = 150;
constexpr int32_t BG_W = 116, BG_H = 132, DASH = 2;
using DayEntry = ActivityListEntry<SignBonusUiData>;

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

}  // namespace

SignBonusItem::SignBonusItem() : pulse_(std::make_unique<UIAlphaAnimation>()) {
    addEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener(this, &SignBonusItem::onStage));
    addEventListener(gpu::Event::REMOVED_FROM_STAGE, gpu::Listener(this, &SignBonusItem::offStage));
}

// Defined here because the header only forward-declares UIAlphaAnimation, and the unique_ptr needs
// the complete type to delete it.
SignBonusItem::~SignBonusItem() = default;

bool SignBonusItem::claimable(int32_t state) {
    return state == SignBonusUiData::CAN_SING || state == SignBonusUiData::VIP_DOUBLE_SIGN;
}

// Starts from an empty cell, so nothing of an earlier record stays when the cell is given other
// data. Data without a record leaves the cell blank. The state layer is added first, so the card
// and the VIP mark lie above it.
void SignBonusItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    if (card_) card_->dispose();
    card_.reset();
    vipText_.clear();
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
        // The card keeps the touches it shows its tips for: a release on it claims the day as the cell does.
        card_->cbMouseUp = CardRecordFn([this](const ListItemDataPtr&, const amf::Value&) { claim(); });
    }
    drawVipMark();
}

// Reached from the card's release and from the touch area in drawState, so the state is checked
// again here. The cell only raises the event with its record; its own state stays as it is until
// refreshBonus.
void SignBonusItem::claim() {
    if (!record_ || !claimable(record_->state)) return;
    auto* c = content();
    if (c && c->panel())
        c->panel()->invokeCallback(std::make_shared<SignBonusEvent>(IPanelSignBonus::EVENT_PANEL_SIGN_BONUS_RECEIVE_CLICK, record_));
}

// "V" and the level on the badge, its right end after it and the double-share label right after the text.
void SignBonusItem::drawVipMark() {
    // A level of 0 means the day has no second share and gets no mark.
    if (!record_ || record_->vipLevel <= 0) return;
    auto* c = content();
    auto mark = std::make_shared<GpuLayerDisplayBase>();
    vipText_ = "V" + std::to_string(record_->vipLevel);
    auto txt = mark->addText({.text = vipText_, .fontSize = 18, .color = ColorUtil::homeYellow(), .x = 3, .y = 2});
    // The text is made first because the badge is sized from its measured width. A text 25 wide
    // gives a badge of 65, with the label at x 29 (3 + 25 + 1). Without a text object the width
    // counts as 0.
    const double badgeW = (txt ? txt->width() : 0) + 40;
    mark->addBottomChild(c, {.texture = "vip_double_bg_grid9", .width = badgeW, .height = 24});
    mark->addBottomChild(c, {.texture = "vip_double_bg_right_grid9", .x = badgeW});
    mark->addTopChild(c, {.texture = "vip_double_txt", .x = 3 + (txt ? txt->width() : 0) + 1, .y = 3});
    mark->setX(2);
    mark->setY(2);
    mark->setTouchable(false);
    addChild(mark);
}

// Redraws the state layer alone; the card and the mark still show what initData gave them. The
// record is also written into the list entry, so that a later initData from the same entry starts
// from the new state.
void SignBonusItem::refreshBonus(const SignBonusUiDataPtr& row) {
    record_ = row;
    if (auto e = std::dynamic_pointer_cast<DayEntry>(data())) e->record = row;
    drawState();
}

void SignBonusItem::drawState() {
    if (!state_ || !record_) return;
    // The animation must let go of the old frame before removeChildren takes that frame away.
    pulse_->stop();
    pulse_->showObj(nullptr);
    pulseFrame_.reset();
    state_->removeChildren();
    parts_.clear();
    auto* c = content();
    const int32_t s = record_->state;
    auto part = [&](const gpu::DisplayObjectPtr& o, const std::string& name) {
        if (o) o->setTouchable(false);
        parts_.push_back(name);
    };
    // The not yet signed and the signable day share the black background; the frames further down
    // tell them apart. This picture is kept in stateImage_ and is not listed in parts_.
    stateImage_ = s == SignBonusUiData::SIGN_OVERDUE                                  ? "red_grid9"
                  : s == SignBonusUiData::SIGNED || s == SignBonusUiData::VIP_DOUBLE_SIGN ? "green_grid9"
                                                                                      : "black_grid9";
    if (auto bg = state_->addUIGrid9(c, {.texture = stateImage_, .width = BG_W, .height = BG_H})) bg->setAlpha(0.2);
    // The dashed edges: the left picture at the left and right, the top one at the top and bottom.
    for (double x : {0.0, double(BG_W - DASH)})
        if (auto d = state_->addBottomChild(c, {.texture = "dashed_left", .x = x, .width = DASH, .height = BG_H, .alpha = 0.4}))
            part(d, "dashed_left");
    for (double y : {0.0, double(BG_H - DASH)})
        if (auto d = state_->addBottomChild(c, {.texture = "dashed_top", .y = y, .width = BG_W, .height = DASH, .alpha = 0.4}))
            part(d, "dashed_top");
    if (s == SignBonusUiData::SIGNED || s == SignBonusUiData::VIP_DOUBLE_SIGN)
        part(state_->addTopChild(c, {.texture = "select_hero", .x = 60, .y = 70}), "select_hero");
    // Only the day's first claim pulses. A day with just the VIP share left can be claimed too,
    // but gets the label instead of the frames.
    if (s == SignBonusUiData::CAN_SING) {
        if (auto outer = state_->addUIGrid9(c, {.texture = "select_tips_grid9_0", .width = 136, .height = 152, .x = -7, .y = -7})) {
            part(outer, "select_tips_grid9_0");
            pulseFrame_ = outer;
            pulse_->showObj(outer);
            // A cell drawn before it is on the stage does not start here; onStage starts it later.
            if (stage()) pulse_->start();
        }
        if (auto inner = state_->addUIGrid9(c, {.texture = "select_bg_grid9_0", .width = 108, .height = 108, .x = 4, .y = 12, .onTop = true}))
            part(inner, "select_bg_grid9_0");
    }
    if (s == SignBonusUiData::VIP_DOUBLE_SIGN)
        part(state_->addTopChild(c, {.texture = "continue_receive_txt", .x = 6, .y = 100}), "continue_receive_txt");
    // A day that can be signed takes a touch anywhere on its cell, whatever its pictures cover.
    if (claimable(s))
        state_->addDummy(c, {.width = 121, .height = 138,
                             .onClick = Fn<void(UIDummy*, int32_t, int32_t)>([this](UIDummy*, int32_t, int32_t) { claim(); })});
}

bool SignBonusItem::pulsing() const { return pulse_ && pulse_->isRunning(); }

// Restarts the pulse that offStage stopped, or starts it for a cell drawn off the stage. Other
// states have no frame to pulse.
void SignBonusItem::onStage(gpu::Event&) {
    if (record_ && record_->state == SignBonusUiData::CAN_SING && pulse_->visible()) pulse_->start();
}

void SignBonusItem::offStage(gpu::Event&) { pulse_->stop(); }

void SignBonusItem::dispose() {
    pulse_->stop();
    pulse_->showObj(nullptr);
    if (card_) card_->dispose();
    card_.reset();
    ListItem::dispose();
}

// The two layers exist from the start, but build fills them only once the texture folder has
// loaded.
SignBonusContent::SignBonusContent()
    : grid_(std::make_shared<GpuLayerDisplayBase>()), box_(std::make_shared<GpuLayerDisplayBase>()) {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    isChangeBackground = true;
    registerTextuerLoadedComplete(Fn<void()>(this, &SignBonusContent::build));
    registerTopBackBtnCallback(Fn<void()>(this, &SignBonusContent::onClickTopBack));
}

// Sets built_ so that later setters draw at once. The button and the figure text must exist before
// drawAccumulate, which ends by setting the figure, its colour and the button's enabled state.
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

// Puts the day's row on top, except near the end, where the last three rows are shown. With 30
// days there are 5 rows: day 15 is in row 3 and gives -(3 - 1) * 137 = -274; day 28 is in row 5,
// past row 3, and gives -(5 - 3) * 137 = -274 as well. Three rows or fewer never scroll.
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

// Replaces the whole grid: the old view and list are disposed before new ones are made. Days never
// given and an empty list both leave the grid empty.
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
    grid_->panelTopLayer()->addChild(view_);
    list_->showList();
    // The offset is set last, on the list that showList has just filled.
    list_->setY(scrollOffset(static_cast<int32_t>(days_->size()), day_));
}

void SignBonusContent::setAccumulateBonus(const std::vector<RewardUiDataPtr>& rewards, int32_t current, int32_t total) {
    rewards_ = rewards;
    current_ = current;
    total_ = total;
    if (built_) drawAccumulate();
}

// Null rewards are skipped without using up a place, as i counts only the cards made. Cards run in
// two columns: the fourth (i = 3) stands at x 165, y 142.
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

// Works before build too: the numbers are kept and the missing text and button are skipped. At 4/5
// the figure is red and the button disabled; at 5/5 the colour changes and the button is enabled.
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

// Finds the cell by day number, not by position, and stops at the first match. Without a grid
// there is nothing to redraw.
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

// The index counts from 0 in the order showBonus was given, so index 0 is the first entry. An
// index out of range is ignored.
void SignBonusContent::guideReceiveSignBonus(int32_t index) {
    if (!days_ || index < 0 || static_cast<size_t>(index) >= days_->size()) return;
    raise(std::make_shared<SignBonusEvent>(IPanelSignBonus::EVENT_PANEL_SIGN_BONUS_RECEIVE_CLICK, (*days_)[static_cast<size_t>(index)]));
}

// The receive button's click ends here as well, so a guided claim and a touch raise the same
// event.
void SignBonusContent::guideReceiveBtnSignBonus() {
    raise(std::make_shared<DisplayEvent>(IPanelSignBonus::EVENT_PANEL_SIGN_BONUS_RECEIVE_ACCUMULATE_CLICK));
}

// The pointers belong to the list and must not be kept past the next drawGrid, clearPanel or
// dispose. Cells without a record are left out, so callers may read record() without a check.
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

void SignBonusContent::onClickTopBack() { UIMain::instance()->returnPanel("PanelHome"); }

// Loading in build and unloading in clearPanel both take the path from here, so they name the same
// resource.
std::string SignBonusContent::picturePath() {
    return "swfs/" + Constant::CLIENT_CURRENT_LANGUAGE + "/activity/signbonus.png";
}

// The slot drops the picture before its resource is unloaded. The stored days and rewards stay,
// and a later showBonus builds a new grid.
void SignBonusContent::clearPanel() {
    picture_.clear();
    ResManager::instance().unloadRes(picturePath());
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
}

// The cards, the view and the list are disposed here before the base class does its own part.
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
