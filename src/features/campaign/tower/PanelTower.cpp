/*
 * Draws the tower as a column of floor rows sliding inside a fixed window, with a challenge
 * button, item counters in the top bar and a daily reward strip. The setters may be called before
 * the textures are loaded: they store their data, and build draws whatever has been stored by
 * then. Later calls redraw their own part. Challenge and claim clicks change nothing here; they
 * leave as events through the panel, and the picture changes when the setters are called again.
 * TowerContent does the drawing, while PanelTower wraps it and chooses how it appears.
 */
#include "features/campaign/tower/PanelTower.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "display/texture/CommonAtlas.h"
#include "display/texture/TextureManager.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIPropNum.h"

namespace vt {

namespace {
constexpr double COLUMN_TOP = 50;
// The counters' place in the top bar, right of its (hidden) money and cash places.
constexpr double COUNTERS_X = 420, COUNTERS_Y = 10;
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
}  // namespace

// --- one row

std::string TowerItem::numberText(int32_t floor) {
    // Pads to two digits and treats a negative floor as zero: 7 gives "07", 123 stays "123", -1
    // gives "00".
    std::string s = std::to_string(std::max(floor, 0));
    return s.size() < 2 ? "0" + s : s;
}

std::shared_ptr<TowerItem> TowerItem::create(GpuContentDisplayBase* host, const TowerUiDataPtr& row) {
    auto item = std::make_shared<TowerItem>();
    // A null row still yields an empty item, so drawColumn can place it without a check and items_
    // keeps the same indexes as rows_.
    if (!row) return item;
    // The floor being challenged carries neither mark; only passed and not yet reached floors do.
    if (!row->isCurChallenge) {
        item->mark_ = row->isPass ? "tower_challenge" : "tower_not_challenge";
        item->addTopChild(host, {.texture = item->mark_, .x = 130, .y = 30});
    }
    if (!row->bonusDes.empty())
        item->addText({.text = row->bonusDes, .fontSize = 24, .color = ColorUtil::yellow(), .x = 240, .y = 10});
    if (auto strip = item->addUIGrid9(host, {.texture = "gray_white_grid9_0", .width = 375, .height = 59, .x = 240, .y = 50}))
        strip->setAlpha(0.2);
    double x = 250;
    for (const auto& r : row->bonusList) {
        if (!r) continue;
        auto card = ShareSmallUICard::create();
        card->initNumRewardUiData(r, host, false, false,
                                  row->isPass ? std::optional<ColorSet>(ColorUtil::green()) : std::nullopt);
        card->setScale(0.9);
        card->setX(x);
        card->setY(45);
        item->addChild(card);
        x += 89;
    }
    const std::string n = numberText(row->towerIndex);
    // Centres the digits, 36 apart, in a 100 wide field that starts at 20. Two digits begin at 20
    // + (100 - 72) / 2 = 34; three begin at 16, slightly left of the field.
    double dx = 20 + (100 - 36.0 * double(n.size())) / 2;
    for (char d : n) {
        item->digits_.push_back(std::string("number_48_") + d);
        if (auto img = item->addTopChild(host, {.texture = item->digits_.back(), .x = dx, .y = 36})) img->setSkewX(0.15);
        dx += 36;
    }
    return item;
}

// --- the content

TowerContent::TowerContent() {
    setTexturePath(FOLDER);
    registerTextuerLoadedComplete(Fn<void()>(this, &TowerContent::build));
    registerTopBackBtnCallback(Fn<void()>([] { UIMain::instance()->returnPanel("PanelHome"); }));
    isChangeBackground = true;
}

// Only records the size. Nothing already drawn is moved, so the size has to be set before build
// for the layout to fit the screen.
void TowerContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

void TowerContent::build() {
    if (built()) return;
    mergeCommonAtlas(*this);
    placeBackground();
    addTopChild(this, {.texture = "bonus_activity_txt_bg", .x = 0, .y = 0});
    addTopChild(this, {.texture = "tower_title_txt", .x = 20, .y = 6});
    // The frame of the current floor uses the same whole-pixel middle as restY, so the current row
    // comes to rest exactly on it. Change both together.
    addBottomChild(this, {.texture = "cur_tower_bg", .x = 60, .y = double(int32_t((h_ - TowerItem::HEIGHT) / 2))});
    // The column moves inside a fixed window, which cuts the rows that stand partly outside it.
    window_ = std::make_shared<GpuLayerDisplayBase>();
    const gpu::Rectangle clip{0, COLUMN_TOP, 1130, 500 + (h_ - 720) / 2};
    // A row spreads its pictures over several layers, so each layer of the window needs the clip;
    // a layer left out would show rows beyond the edge.
    for (int i = 0; i < GpuLayerDisplayBase::LayerCount; ++i) window_->layer(static_cast<Layer>(i))->setClipRect(clip);
    addChild(window_);
    // An empty column stands in until rows arrive, so that drawColumn always has one to remove and
    // dispose.
    column_ = std::make_shared<GpuLayerDisplayBase>();
    window_->addChild(column_);
    challenge_ = std::dynamic_pointer_cast<UISimpleButton>(
        addButton(this, {.text = text("UI_TOWER_CHALLENGE_BTN"), .x = 910, .y = 320 + int32_t(h_ - 720) / 2, .width = 275}));
    if (challenge_) challenge_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onChallenge(); }));
    counterRow_ = std::make_shared<GpuLayerDisplayBase>();
    counterRow_->setX(COUNTERS_X);
    counterRow_->setY(COUNTERS_Y);
    setItemNum(counters_, true);
    if (hasRows_) drawColumn();
    drawDaily();
}

void TowerContent::bgImg(const gpu::DisplayObjectPtr& picture) {
    // The content owns its background: a different picture, or null, disposes the old one, while
    // handing in the same picture again leaves it alive.
    if (bg_ && bg_ != picture) {
        bg_->removeFromParent();
        bg_->dispose();
    }
    bg_ = picture;
    if (built()) placeBackground();
}

// Scales by the side that needs more, then centres the overflow. On 1280 x 720 the height alone
// would give a width of 960, too narrow, so the width rules: the picture becomes 1280 x 960 at y
// -120. It goes in at index 0 to stay behind the rest of its layer.
void TowerContent::placeBackground() {
    if (!bg_) return;
    // Cover the screen in the picture's 1280 x 960 proportion.
    if (h_ / 960 * 1280 > w_) {
        bg_->setHeight(h_);
        bg_->setWidth(h_ / 960 * 1280);
        bg_->setX((w_ - bg_->width()) / 2);
        bg_->setY(0);
    } else {
        bg_->setWidth(w_);
        bg_->setHeight(w_ / 1280 * 960);
        bg_->setX(0);
        bg_->setY((h_ - bg_->height()) / 2);
    }
    panelBottomLayer()->addChildAt(bg_, 0);
}

// The column position that puts the current row in the middle. Row i stands (n - 1 - i) heights
// below the column's top, so with 10 rows and current_ 3 the column is raised by 6 heights. With
// no current row, the first one is centred.
double TowerContent::restY() const {
    const double mid = int32_t((h_ - TowerItem::HEIGHT) / 2);
    const int32_t n = static_cast<int32_t>(rows_.size());
    const int32_t at = current_ < 0 ? 0 : current_;
    return mid - double(n - 1 - at) * TowerItem::HEIGHT;
}

// Covers a fifth of the remaining way plus 1 each frame. From 100 away it moves 21, leaving 79.
// The extra 1 makes it arrive instead of creeping closer forever, and the clamp stops it from
// overshooting.
double TowerContent::climbStep(double y, double target) {
    const double next = y + (target - y) * 0.2 + 1;
    return next > target ? target : next;
}

double TowerContent::columnY() const { return column_ ? column_->y() : 0; }

void TowerContent::showTowerList(const std::vector<TowerUiDataPtr>& rows, bool climb) {
    rows_ = rows;
    hasRows_ = true;
    climbAsked_ = climb;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i] && rows_[i]->isCurChallenge) current_ = static_cast<int32_t>(i);
    if (built()) drawColumn();
}

void TowerContent::drawColumn() {
    // The running climb ends before the column it moves is replaced; a new one is started below if
    // asked for.
    climb_ = TimerHandle();
    for (auto& it : items_) it->dispose();
    items_.clear();
    window_->removeChild(column_);
    column_->dispose();
    column_ = std::make_shared<GpuLayerDisplayBase>();
    const int32_t n = static_cast<int32_t>(rows_.size());
    const double windowBottom = COLUMN_TOP + 500 + (h_ - 720) / 2;
    const double target = restY();
    // A climb starts one row height higher, which puts the row below the current one in the
    // middle. The column then slides down by that height.
    const double start = climbAsked_ ? target - TowerItem::HEIGHT : target;
    for (int32_t i = 0; i < n; ++i) {
        auto item = TowerItem::create(this, rows_[static_cast<size_t>(i)]);
        item->setY(double(n - 1 - i) * TowerItem::HEIGHT);
        // Rows outside the window are not drawn (at rest or during the climb).
        const double top = start + item->y();
        // Visibility is set once, from the start position, and not updated while climbing. The
        // margin of one row above the window is therefore needed: those rows slide into view
        // during the climb.
        item->setVisible(top + TowerItem::HEIGHT > COLUMN_TOP - TowerItem::HEIGHT && top < windowBottom + TowerItem::HEIGHT);
        column_->addChild(item);
        items_.push_back(item);
    }
    column_->setY(start);
    window_->addChild(column_);
    if (climbAsked_) {
        auto step = std::make_shared<GlobalTimerStruct>();
        step->byRealTime = false;
        step->frameInterval = 1;
        step->bLoop = true;
        climb_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &TowerContent::climbFrame), step);
    }
}

void TowerContent::climbFrame() {
    if (!column_) return;
    const double target = restY();
    const double y = climbStep(column_->y(), target);
    column_->setY(y);
    // climbStep returns exactly the target at the end, so this comparison is sure to be met and
    // the timer is let go.
    if (y >= target) climb_ = TimerHandle();
}

void TowerContent::setItemNum(const std::vector<RewardUiDataPtr>& items, bool placeInTop) {
    // build passes counters_ itself, so items may be this very member; the self-assignment leaves
    // it unchanged. Before build there is no counter row and the items are only kept.
    counters_ = items;
    if (!counterRow_) return;
    // The row stays the same object, so a row placed in the top bar stays there while its counters change.
    for (auto& v : counterViews_) v->dispose();
    counterViews_.clear();
    counterRow_->removeChildren();
    double x = 0;
    for (const auto& r : items) {
        if (!r) continue;
        auto counter = UIPropNum::create(r);
        counter->setX(x);
        counterRow_->addChild(counter);
        counterViews_.push_back(counter);
        x += 240;
    }
    if (placeInTop) placeCounters();
}

// Does nothing unless the top bar is a PanelTop. The flag is set only after a real placement, and
// show uses it to decide whether to place the row again.
void TowerContent::placeCounters() {
    auto* top = dynamic_cast<PanelTop*>(topPanel());
    if (!top || !counterRow_) return;
    top->setType(PanelTop::TYPE_NONE);
    top->addDynamicObj(counterRow_);
    counterInTop_ = true;
}

void TowerContent::showDailyReward(const std::vector<RewardUiDataPtr>& rewards, bool today) {
    daily_ = rewards;
    today_ = today;
    if (built()) drawDaily();
}

// Rebuilds the strip from nothing each time. The button and mark pointers are reset first, so with
// no rewards, or when today_ is false, claimShown and receivedShown report false.
void TowerContent::drawDaily() {
    if (dailyBox_) {
        removeChild(dailyBox_);
        dailyBox_->dispose();
        dailyBox_.reset();
    }
    claim_.reset();
    receivedMark_.reset();
    dailyCards_ = 0;
    if (!daily_ || daily_->empty()) return;
    dailyBox_ = std::make_shared<GpuLayerDisplayBase>();
    // Keeps the strip centred for other widths and tied to the bottom edge: at 1280 x 720 it
    // starts at 380, 590, at 1400 wide at 440.
    const double x0 = 380 + (w_ - 1280) / 2, y0 = h_ - 130;
    dailyBox_->addTopChild(this, {.texture = "daily_reward_txt", .x = x0, .y = y0});
    if (auto band = dailyBox_->addUIGrid3(this, {.texture = "top_black_bg_grid9_0", .width = 500, .height = 100, .x = x0, .y = y0 + 24}))
        band->setAlpha(0.45);
    if (auto strip = dailyBox_->addUIGrid9(this, {.texture = "gray_white_grid9_0", .width = 230, .height = 88, .x = x0 + 10,
                                                  .y = y0 + 30}))
        strip->setAlpha(0.2);
    // The strip has room for two cards; further rewards are not drawn.
    for (size_t i = 0; i < daily_->size() && i < 2; ++i) {
        auto card = ShareSmallUICard::create();
        card->initNumRewardUiData((*daily_)[i], this);
        card->setX(x0 + 20 + 108.0 * double(i));
        card->setY(y0 + 30);
        dailyBox_->addChild(card);
        ++dailyCards_;
    }
    if (today_) {
        claim_ = std::dynamic_pointer_cast<UISimpleButton>(
            dailyBox_->addButton(this, {.text = text("UI_TOWER_RECEIVE_DAILY_REWARD_BTN"), .x = int32_t(x0) + 260,
                                        .y = int32_t(y0) + 30, .width = 180}));
        if (claim_)
            claim_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
                if (panel())
                    panel()->invokeCallback(std::make_shared<DisplayEvent>(IPanelTower::EVENT_PANEL_TOWER_RECIVE_DAILY_REWARD_CLICK));
            }));
        receivedMark_ = dailyBox_->addText({.text = text("UI_TOWER_DAILY_REWARD_RECEIVED"), .fontSize = 26,
                                            .color = ColorSet{0xFF4040, 0xFF4040, 0xFF2020, 0xFF2020},
                                            .x = int32_t(x0) + 300, .y = int32_t(y0) + 50});
    }
    addChild(dailyBox_);
    // A claim state told earlier outlives the redraw and is applied to the new button and mark.
    // Until one is known, the button shows and the mark stays hidden.
    if (received_) isReceive(*received_);
    else if (receivedMark_) receivedMark_->setVisible(false);
}

void TowerContent::isReceive(bool received) {
    // Stored even when the strip is not drawn yet, so the call may come before or after
    // showDailyReward. Button and mark share one place and are never visible together.
    received_ = received;
    if (claim_) claim_->setVisible(!received);
    if (receivedMark_) receivedMark_->setVisible(received);
}

bool TowerContent::dailyShown() const {
    // A merged widget's layers hang under this content's layers.
    return dailyBox_ && dailyBox_->panelBottomLayer()->parent() == panelBottomLayer().get();
}
bool TowerContent::claimShown() const { return claim_ && claim_->visible(); }
bool TowerContent::receivedShown() const { return receivedMark_ && receivedMark_->visible(); }

void TowerContent::onChallenge() {
    // current_ is negative while no row has been marked and is checked against the present list,
    // so a click without a matching row sends nothing.
    if (!panel() || current_ < 0 || static_cast<size_t>(current_) >= rows_.size()) return;
    panel()->invokeCallback(std::make_shared<TowerEvent>(IPanelTower::EVENT_PANEL_TOWER_CHALLENGE_CLICK,
                                                         rows_[static_cast<size_t>(current_)]));
}

void TowerContent::show() {
    // Runs on each show, because build places the counters just once. Before that first placement
    // only the bar's type is set.
    if (counterInTop_) placeCounters();
    else if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(PanelTop::TYPE_NONE);
}

void TowerContent::clearPanel() {
    TextureManager::instance().clearPath(FOLDER);
    bgImg(nullptr);
}

void TowerContent::dispose() {
    // The climb stops first, so that no frame callback moves a disposed column.
    climb_ = TimerHandle();
    for (auto& it : items_) it->dispose();
    items_.clear();
    for (auto& v : counterViews_) v->dispose();
    counterViews_.clear();
    // The counter row may hang in the top bar rather than under this content, so it is taken out
    // and disposed by hand.
    if (counterRow_) {
        counterRow_->removeFromParent();
        counterRow_->dispose();
    }
    GpuContentDisplayBase::dispose();
}

PanelTower::PanelTower() : content_(std::make_shared<TowerContent>()) { setContent(content_); }

// A column that has just climbed shows the screen as it stands; otherwise the common fade-in plays.
void PanelTower::show() {
    // Holds the panel alive to the end of the call, even if the fade-in callback drops the last
    // other reference.
    auto keep = shared();
    content_->show();
    if (content_->climbDrawn()) {
        // No fade runs on this path, so its callback is called directly; otherwise whoever waits
        // for the panel to appear would not be told.
        if (fadeInCb()) fadeInCb()(this);
    } else {
        panelFadeIn();
    }
}

// Later calls do nothing, so the class is registered once. The panel itself is made by the
// factory, not here.
void installTowerScreen() {
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass("ui.tower.PanelTower", [] { return std::make_shared<PanelTower>(); });
    });
}

}  // namespace vt
