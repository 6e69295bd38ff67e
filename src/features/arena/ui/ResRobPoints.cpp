/*
 * Draws the two views of a resource point, the player's own and an enemy's, on one shared frame.
 * create() constructs a view and then builds its fixed parts once; groups that change as a whole
 * are redrawn into layers which freshLayer swaps out, so their setters can be called repeatedly.
 * Button taps and timer callbacks become events raised on content_, and the views take no decision
 * on them. Both views have an attack countdown that ends in the same event, so starting one first
 * stops its own and asks content_ to stop the other's.
 */
#include "features/arena/ui/ResRobPoints.h"

#include <algorithm>
#include <cmath>

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "features/arena/ui/PanelResRob.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UICountdownServerMin.h"
#include "widgets/counters/UIPropNum.h"
#include "widgets/counters/UITimer.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
// Gives null when the object is null or no UISimpleButton, which is why buttons are tested before
// use throughout these views.
std::shared_ptr<UISimpleButton> asButton(const gpu::DisplayObjectPtr& o) { return std::dynamic_pointer_cast<UISimpleButton>(o); }
constexpr double CARD_SCALE = 0.75;
constexpr double BAR_W = 75, BAR_H = 12;
constexpr int32_t REFRESH_SECONDS = 600;
constexpr double FRAME_MARGIN = 20;
// The left column ends above the bottom row of buttons (y 472, their skins 3 higher).
constexpr int32_t COLUMN_H = 444;
}  // namespace

// --- the frame both views share

void ResPointView::buildFrame(bool enemy) {
    ResRobContent* c = content_;
    // The frame stands 20 outside the view: the bottom row of buttons reaches the view's left edge and 4 short of
    // its foot, and would lie across the rim of a frame of the view's own size.
    addCommonBg(c, {.width = WIDTH + 2 * FRAME_MARGIN, .height = HEIGHT + 2 * FRAME_MARGIN, .x = -FRAME_MARGIN, .y = -FRAME_MARGIN});
    // The enemy flag changes nothing but this bar's colours, reds for an enemy point and greens
    // for the own one. Every position in the frame is common to both views.
    if (auto bar = addUIGrid9(c, {.texture = "white_grid9_0", .width = 830, .height = 56, .x = 260, .y = 20})) {
        bar->setColor(enemy ? ColorSet{0x8A1A1A, 0x8A1A1A, 0x5A0A0A, 0x5A0A0A} : ColorSet{0x1A6A28, 0x1A6A28, 0x0A4A18, 0x0A4A18});
        bar->setAlpha(0.8);
    }
    if (auto col = addUIGrid9(c, {.texture = "white_grid9_0", .width = 240, .height = COLUMN_H, .x = 10, .y = 20})) {
        col->setColor(ColorUtil::pureBlack());
        col->setAlpha(0.35);
    }
    addText({.text = text("UI_RES_POINT_LEVEL"), .fontSize = 22, .color = ColorUtil::yellow(), .x = 30, .y = 35});
    level_ = addNumber({.text = "1", .fontSize = 30, .x = 180, .y = 32});
    addText({.text = text("UI_RES_POINT_PRODUCE"), .fontSize = 22, .color = ColorUtil::yellow(), .x = 30, .y = 80});
    addText({.text = text("UI_RES_POINT_TIPS01"), .fontSize = 22, .color = ColorUtil::yellow(), .x = 30, .y = 215});
    addText({.text = text("UI_RES_POINT_SCORE"), .fontSize = 22, .color = ColorUtil::yellow(), .x = 860, .y = 35});
    score_ = addNumber({.text = "0", .fontSize = 26, .x = 930, .y = 35});
    // Rows stand ROW_GAP apart. y is where setTeamAry puts the cards of the row, and the strip
    // starts 8 above it: row 0 has cards at 102 and a strip from 94 to 199.
    for (int32_t r = 0; r < 3; ++r) {
        const double y = 102 + ROW_GAP * r;
        if (auto strip = addUIGrid9(c, {.texture = "white_grid9_0", .width = 820, .height = 105, .x = 270, .y = y - 8})) {
            strip->setColor(ColorUtil::pureBlack());
            strip->setAlpha(0.3);
        }
        addText({.text = text("UI_FIGHTING_TXT"), .fontSize = 20, .color = ColorUtil::yellow(), .x = 740, .y = int32_t(138 + ROW_GAP * r)});
    }
}

// slot is the member itself, replaced in place; on the first call it is empty and there is nothing
// to remove. The old layer leaves the view before it is disposed. A cached pointer to one of its
// children must be renewed by the caller, as setTeamAry does with team_.
std::shared_ptr<GpuLayerDisplayBase> ResPointView::freshLayer(std::shared_ptr<GpuLayerDisplayBase>& slot) {
    if (slot) {
        removeChild(slot);
        slot->dispose();
    }
    slot = std::make_shared<GpuLayerDisplayBase>();
    addChild(slot);
    return slot;
}

std::shared_ptr<UISimpleButton> ResPointView::button(const std::string& t, double x, double y, int32_t width, bool red) {
    const ButtonArgs a{.text = t, .x = int32_t(x), .y = int32_t(y), .width = width, .height = 70};
    return asButton(red ? addRedButton(content_, a) : addButton(content_, a));
}

void ResPointView::raise(const char* event) {
    if (content_) content_->raise(event);
}

// The row travels inside the event, so one event name serves the buttons of all three rows.
void ResPointView::raiseTeam(const char* event, int32_t row) {
    if (content_) content_->raise(std::make_shared<ResRobTeamEvent>(event, row));
}

void ResPointView::drawUserInfo(const std::shared_ptr<UserInfoUiData>& info) {
    auto layer = freshLayer(header_);
    if (!info) return;
    layer->addTopChild(content_, {.texture = "lv_icon", .x = 280, .y = 32});
    layer->addNumber({.text = std::to_string(info->userLevel), .fontSize = 24, .x = 318, .y = 35, .slanted = true});
    layer->addText({.text = info->nickName, .fontSize = 24, .color = ColorUtil::yellow(), .x = 380, .y = 35});
    // Without a guild the default text is shown in brackets and gray; a real name stands bare and
    // green.
    const bool none = info->societyName.empty();
    guild_ = none ? "[" + text("UI_USER_INFO_SOCIETY_TXT") + "]" : info->societyName;
    layer->addText({.text = guild_, .fontSize = 22, .color = none ? ColorUtil::gray() : ColorUtil::green(), .x = 600, .y = 37});
}

void ResPointView::drawPointLevel(int32_t level) {
    if (level_) level_->setText(std::to_string(level));
}

void ResPointView::drawPointScore(int32_t score) {
    if (score_) score_->setText(std::to_string(score));
}

void ResPointView::drawPointType(int32_t type, int32_t stars) {
    // Remembered before the atlas check, so values that arrive ahead of the pictures are not lost:
    // resAtlas draws them later. The old emblem is cleared in either case.
    band_ = {type, stars};
    bandImages_.clear();
    auto layer = freshLayer(emblem_);
    if (!atlas_) return;
    const std::string emblem = "res_rank_0" + std::to_string(type);
    bandImages_.push_back(emblem);
    layer->addTopChild(content_, {.texture = emblem, .x = 1010, .y = 14});
    // Stars are capped at picture 7 but the emblem is not: type 9 shows "res_rank_09" with
    // "res_rank_star_07".
    const std::string lit = "res_rank_star_0" + std::to_string(std::min(type, 7));
    // One picture per place, lit or shadow, never both. With 3 stars the lit ones stand at x 1000,
    // 1018 and 1036 and the shadows at 1054 and 1072.
    for (int32_t i = 0; i < 5; ++i) {
        const std::string img = i < stars ? lit : "res_rank_star_shadow";
        bandImages_.push_back(img);
        layer->addTopChild(content_, {.texture = img, .x = 1000.0 + 18 * i, .y = 78});
    }
}

// The layer is renewed before the null check, so a null reward wipes the old card.
void ResPointView::drawProduce(const RewardUiDataPtr& reward) {
    auto layer = freshLayer(produce_);
    if (!reward) return;
    auto card = ShareSmallUICard::create();
    card->initNumRewardUiData(reward, content_);
    card->setX(80);
    card->setY(115);
    layer->addChild(card);
}

void ResPointView::drawAccumulated(const std::vector<RewardUiDataPtr>& rewards) {
    auto layer = freshLayer(accum_);
    accumLines_ = 0;
    for (size_t i = 0; i < rewards.size(); ++i) {
        if (!rewards[i]) continue;
        auto amount = UIPropNum::create(rewards[i], false, true, true, 24);
        amount->setX(30);
        // The line follows the index in the list, not the count drawn, so a null entry leaves a
        // gap: with entry 1 null, entry 2 still stands at 250 + 80 = 330 while accumLines_ ends at
        // 2.
        amount->setY(250 + 40.0 * double(i));
        layer->addChild(amount);
        ++accumLines_;
    }
}

// The row labels are pictures with the language in their name, counted from 1: row 0 asks for
// "res_team_01_" followed by the current language.
void ResPointView::resAtlas(const TextureMapPtr& map) {
    atlas_ = map;
    auto layer = freshLayer(labels_);
    for (int32_t r = 0; r < 3; ++r)
        layer->addTopChild(content_, {.texture = "res_team_0" + std::to_string(r + 1) + "_" + Constant::CLIENT_CURRENT_LANGUAGE,
                                      .x = 295, .y = 135 + ROW_GAP * r});
    // Catches up on an emblem that was set before the atlas came; band_ is empty as long as
    // drawPointType has not run.
    if (band_) drawPointType(band_->first, band_->second);
}

// --- the own point

MySelfResPoint::MySelfResPoint(ResRobContent* c) : ResPointView(c) {}

// The constructor only hands c on. build() makes the parts that setters use without a null check,
// such as countdown_, tip_ and costRoot_, so a view has to come from here.
std::shared_ptr<MySelfResPoint> MySelfResPoint::create(ResRobContent* c) {
    auto v = std::make_shared<MySelfResPoint>(c);
    v->build();
    return v;
}

MySelfResPoint::~MySelfResPoint() = default;

void MySelfResPoint::build() {
    buildFrame(false);
    // The gathering clock and its label stand above the button row, not under the collect button.
    addText({.text = text("UI_RES_POINT_TIPS02"), .fontSize = 22, .color = ColorUtil::yellow(), .x = 30, .y = 396});
    accumTime_ = addText({.text = "00 :00 :00", .fontSize = 24, .color = ColorUtil::green(), .x = 30, .y = 430});
    collect_ = button(text("UI_RES_ROB_RECEIVE_BONUSE_BTN"), 0, 472, 220);
    upgrade_ = button(text("UI_RES_ROB_POINT_LEVELUP_BTN"), 245, 472, 220);
    fightInfo_ = button(text("UI_RES_ROB_FIGHT_INFO_BTN"), 600, 472, 220);
    search_ = button(text("UI_RES_ROB_SEARCH_POINT_BTN"), 845, 472, 248, true);
    for (auto& [b, ev] : {std::pair{collect_, IPanelResRob::EVENT_PANEL_RES_ROB_RECEIVE_BONUSE_CLICK},
                          std::pair{upgrade_, IPanelResRob::EVENT_PANEL_RES_ROB_POINT_LVUP_CLICK},
                          std::pair{fightInfo_, IPanelResRob::EVENT_PANEL_RES_ROB_REPORTS_ATTACK_TAB_CLICK},
                          std::pair{search_, IPanelResRob::EVENT_PANEL_RES_ROB_SEARCH_POINT_CLICK}}) {
        // The callback outlives this temporary list, so it captures a copy of the event pointer.
        // It captures plain this because a shared pointer would let the view keep itself alive
        // through its own button.
        const char* event = ev;
        if (b) b->registerClickBtnCallback(ButtonFn([this, event](const amf::Value&) { raise(event); }));
    }
    // Lies on the search button, which spans x 845 to 1093 and y 472 to 542, and stays hidden
    // until setHaveEnmey reports a target.
    countdown_ = addText({.text = "", .fontSize = 20, .color = ColorUtil::red(), .x = 865, .y = 482});
    countdown_->setVisible(false);
    // The tip covers the place of the upgrade button; setIsCanLvup shows one of the two at a time.
    tip_ = std::make_shared<GpuLayerDisplayBase>();
    if (auto bar = tip_->addUIGrid9(content_, {.texture = "white_grid9_0", .width = 340, .height = 40, .x = 200, .y = 485})) {
        bar->setColor(ColorUtil::pureBlack());
        bar->setAlpha(0.6);
    }
    tipText_ = tip_->addText({.text = "", .fontSize = 20, .color = ColorUtil::red(), .x = 210, .y = 493});
    tip_->setVisible(false);
    addChild(tip_);
    // The upgrade cost stands on its button: its own layer root above the buttons' skins, taking no taps.
    costRoot_ = LayerSprite::create();
    costRoot_->setTouchable(false);
    topPanelLayer()->addChild(costRoot_);
}

void MySelfResPoint::setAccumulateTime(double startMs, double endMs) {
    // The running timer is stopped before it is replaced, so that two timers never write to
    // accumTime_ at once.
    if (timer_) timer_->stop();
    accumTime_->setColor(ColorUtil::green());
    timer_ = std::make_unique<UITimer>(startMs, endMs, accumTime_, REFRESH_SECONDS);
    // Both callbacks are in place before start(), so none is missed even if the timer should
    // report at once.
    timer_->cbRefresh = Fn<void()>([this] { raise(IPanelResRob::EVENT_PANEL_RES_ROB_TIME_REFRESH_CLICK); });
    timer_->cbFinished = Fn<void()>([this] {
        accumTime_->setColor(ColorUtil::green());
        accumTime_->setText(text("UI_RES_ROB_ACCUMULATE_TXT"));
    });
    timer_->start();
}

void MySelfResPoint::setTeamAry(int32_t row, const std::vector<std::shared_ptr<HeroUiData>>& heroes) {
    // row indexes rows_, fighting_ and team_, which hold three entries each, so any other value is
    // turned away before the layer is touched.
    if (row < 0 || row > 2) return;
    auto layer = freshLayer(rows_[size_t(row)]);
    int64_t sum = 0;
    // Only the first three heroes are drawn. A null one leaves its column empty, and the others
    // keep their places because CARD_X is read by index.
    for (size_t i = 0; i < heroes.size() && i < 3; ++i) {
        if (!heroes[i]) continue;
        auto card = ShareSmallUICard::create();
        card->initSmallHeroUiData(heroes[i], content_);
        card->setScale(CARD_SCALE);
        card->setX(CARD_X[i]);
        card->setY(102 + ROW_GAP * row);
        layer->addChild(card);
        sum += heroes[i]->fighting;
    }
    // Summed in 64 bits and capped to fit an int32_t: three heroes of 1,500,000,000 make
    // 4,500,000,000, which is shown as 2000000000.
    fighting_[size_t(row)] = static_cast<int32_t>(std::min<int64_t>(sum, 2'000'000'000));
    layer->addNumber({.text = std::to_string(fighting_[size_t(row)]), .fontSize = 24, .x = 868, .y = int32_t(138 + ROW_GAP * row), .align = 2});
    const ButtonArgs a{.text = text("UI_RES_ROB_TACTICAL_BTN"), .x = 883, .y = int32_t(107 + ROW_GAP * row), .width = 200, .height = 70};
    // The button lives in the row's layer and goes with it, so every redraw makes a new one and
    // must register the callback again.
    team_[size_t(row)] = asButton(layer->addButton(content_, a));
    if (const auto& b = team_[size_t(row)])
        b->registerClickBtnCallback(ButtonFn([this, row](const amf::Value&) {
            raiseTeam(IPanelResRob::EVENT_PANEL_RES_ROB_TACTICAL_CLICK, row);
        }));
}

// A null cost changes nothing and the earlier one stays. Having just the needed amount is enough:
// 300 of 300 passes, 299 does not.
void MySelfResPoint::pointLvupData(const RewardUiDataPtr& cost) {
    if (!cost) return;
    const bool enough = cost->curAmount >= cost->designAmount;
    if (cost_) {
        costRoot_->removeChild(cost_);
        cost_->dispose();
    }
    cost_ = UIPropNum::create(cost, false, enough, false, 22);
    // On the upgrade button's upper left, as the change cost stands on its button.
    cost_->setX(265);
    cost_->setY(469);
    // The new cost object knows nothing of earlier calls, so its visibility is worked out again
    // from what setIsCanLvup and pointLvupIsMax stored. This lets the three calls come in any
    // order.
    cost_->setVisible(costAllowed_ && !isMax_);
    costRoot_->addChild(cost_);
    if (upgrade_) upgrade_->setEnabled(enough && !isMax_);
}

// Swaps the upgrade button for the tip or back. The cost follows the button but stays hidden at
// the top level. The tip's text is written only when it is shown, with level put in place of
// "$lv".
void MySelfResPoint::setIsCanLvup(bool allowed, int32_t level) {
    costAllowed_ = allowed;
    if (upgrade_) upgrade_->setVisible(allowed);
    if (cost_) cost_->setVisible(allowed && !isMax_);
    tip_->setVisible(!allowed);
    if (!allowed) tipText_->setText(StringTableManager::replaceString2(text("UI_RES_ROB_LVUP_TIPS_TXT"), "$lv", level));
}

bool MySelfResPoint::upgradeCostShown() const { return cost_ && cost_->visible(); }

bool MySelfResPoint::lvupTipShown() const { return tip_ && tip_->visible(); }

void MySelfResPoint::pointLvupIsMax(bool max) {
    // Stored for the later calls, which read it. With max false the enabled state and the cost are
    // left alone here; the next pointLvupData works both out.
    isMax_ = max;
    if (upgrade_) {
        upgrade_->setIsMax(max);
        if (max) upgrade_->setEnabled(false);
    }
    if (cost_ && max) cost_->setVisible(false);
}

void MySelfResPoint::fightInfoNum(int32_t count) {
    freshLayer(badge_);
    // A count of 0 or less reads "0" on red and disables the report button; 3 reads "3" on blue
    // and enables it.
    badgeRed_ = count <= 0;
    if (auto dot = badge_->addUIGrid9(content_, {.texture = "white_grid9_0", .width = 36, .height = 30, .x = 795, .y = 466})) {
        dot->setColor(badgeRed_ ? ColorSet{0xE10019, 0xE10019, 0xA00010, 0xA00010} : ColorSet{0x2A4A8A, 0x2A4A8A, 0x1A2A5A, 0x1A2A5A});
    }
    badgeText_ = badge_->addNumber({.text = std::to_string(std::max(0, count)), .fontSize = 20, .x = 813, .y = 470, .align = 1});
    if (fightInfo_) fightInfo_->setEnabled(count > 0);
}

void MySelfResPoint::setHaveEnmey(bool hasTarget, double endMs) {
    // Both countdowns stop before anything else, target or not. Each raises the same end event, so
    // one left running would end an attack that is no longer its own.
    attackTimerStop();
    if (content_) content_->stopEnemyCountdown();
    if (search_) search_->setText(text(hasTarget ? "UI_RES_ROB_ATTACK_BTN" : "UI_RES_ROB_SEARCH_POINT_BTN"));
    countdown_->setVisible(hasTarget);
    if (!hasTarget) return;
    // The countdown is made for the first target and reused with a new end time after that, so its
    // callback is set just once.
    if (!attack_) {
        attack_ = std::make_unique<UICountdownServerMin>(endMs, countdown_);
        attack_->cbCountDownEnd = Fn<void()>([this] { raise(IPanelResRob::EVENT_PANEL_RES_ROB_END_ATTACK); });
    } else {
        attack_->setEndTime(endMs);
    }
    attack_->start();
}

void MySelfResPoint::attackTimerStop() {
    if (attack_) attack_->stop();
}

bool MySelfResPoint::attackCountdownRunning() const { return attack_ && attack_->running(); }

void MySelfResPoint::hide() {
    // Timers left running would go on raising events from a hidden view. Nothing here resumes
    // them: setAccumulateTime and setHaveEnmey start them again.
    if (timer_) timer_->stop();
    attackTimerStop();
}

// --- the enemy point

EnemyResPoint::EnemyResPoint(ResRobContent* c) : ResPointView(c) {}

std::shared_ptr<EnemyResPoint> EnemyResPoint::create(ResRobContent* c) {
    auto v = std::make_shared<EnemyResPoint>(c);
    v->build();
    return v;
}

EnemyResPoint::~EnemyResPoint() = default;

void EnemyResPoint::build() {
    ResRobContent* c = content_;
    // One red strip a row, on the same rectangle as the dark strip of the frame. It stays hidden
    // until setTeamAry finds the row beaten.
    for (int32_t r = 0; r < 3; ++r) {
        auto red = std::make_shared<GpuLayerDisplayBase>();
        if (auto strip = red->addUIGrid9(c, {.texture = "white_grid9_0", .width = 820, .height = 105, .x = 270, .y = 94 + ROW_GAP * r})) {
            strip->setColor(ColorSet{0xA01010, 0xA01010, 0x600808, 0x600808});
            strip->setAlpha(0.5);
        }
        red->setVisible(false);
        addChild(red);
        redRows_[size_t(r)] = red;
    }
    buildFrame(true);
    for (int32_t r = 0; r < 3; ++r) {
        // The attack buttons belong to the view and not to the row layers, so they and their
        // callbacks outlast a redraw of the teams. They start hidden, since no defenders are known
        // yet.
        attack_[size_t(r)] = button(text("UI_RES_ROB_ATTACK_BTN"), 883, 107 + ROW_GAP * r, 200, true);
        if (auto& b = attack_[size_t(r)]) {
            b->setVisible(false);
            b->registerClickBtnCallback(ButtonFn([this, r](const amf::Value&) {
                raiseTeam(IPanelResRob::EVENT_PANEL_RES_ROB_FIGHT_CLICK, r);
            }));
        }
    }
    if (auto bar = addUIGrid9(c, {.texture = "white_grid9_0", .width = 560, .height = 50, .x = 270, .y = 462})) {
        bar->setColor(ColorUtil::pureBlack());
        bar->setAlpha(0.5);
    }
    addText({.text = text("UI_RES_POINT_ATTACK_GET"), .fontSize = 20, .color = ColorUtil::yellow(), .x = 280, .y = 475});
    pct_ = addNumber({.text = "0%", .fontSize = 22, .x = 360, .y = 475});
    addText({.text = text("UI_RES_POINT_GET_SCORE"), .fontSize = 20, .color = ColorUtil::yellow(), .x = 440, .y = 475});
    gotScore_ = addNumber({.text = "0", .fontSize = 22, .x = 540, .y = 475});
    addText({.text = text("UI_RES_POINT_ATTACK_TIME"), .fontSize = 20, .color = ColorUtil::yellow(), .x = 620, .y = 475});
    times_ = addNumber({.text = "3/3", .fontSize = 22, .color = ColorUtil::green(), .x = 720, .y = 475});
    if (auto bar = addUIGrid9(c, {.texture = "white_grid9_0", .width = 420, .height = 36, .x = 260, .y = -20})) {
        bar->setColor(ColorUtil::pureBlack());
        bar->setAlpha(0.6);
    }
    addText({.text = text("UI_RES_POINT_ATTACK_LAST_TIME"), .fontSize = 20, .color = ColorUtil::yellow(), .x = 270, .y = -14});
    countdown_ = addNumber({.text = "00:00:00", .fontSize = 22, .color = ColorUtil::red(), .x = 420, .y = -14});
    // The change and end buttons share one spot; end_ starts hidden and isShowEnd swaps them.
    change_ = button(text("UI_RES_ROB_CHANGE_POINT_BTN"), 845, 472, 248);
    end_ = button(text("UI_RES_ROB_END_ATTACK_BTN"), 845, 472, 248, true);
    if (change_)
        change_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { raise(IPanelResRob::EVENT_PANEL_RES_ROB_CHANGE_POINT); }));
    if (end_) {
        end_->setVisible(false);
        end_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { raise(IPanelResRob::EVENT_PANEL_RES_ROB_END_ATTACK_BTN_CLICK); }));
    }
    costsRoot_ = LayerSprite::create();
    // The buttons beneath take the taps.
    costsRoot_->setTouchable(false);
    topPanelLayer()->addChild(costsRoot_);
    // The inner layer is thrown away with each new cost, while costsRoot_ stays in the panel and
    // keeps its place and its touch setting.
    costs_ = std::make_shared<GpuLayerDisplayBase>();
    costsRoot_->addChild(costs_);
}

void EnemyResPoint::setTeamAry(int32_t row, const std::vector<EnmeyHeroUiDataPtr>& defenders) {
    if (row < 0 || row > 2) return;
    const size_t r = size_t(row);
    auto layer = freshLayer(rows_[r]);
    fills_[r].clear();
    fallen_[r] = 0;
    int64_t fighting = 0;
    double pct = 0;
    for (size_t i = 0; i < defenders.size() && i < 3; ++i) {
        const auto& d = defenders[i];
        if (!d || !d->hero) {
            // Marks a place without a defender, so that the entries of fills_ keep matching the
            // places: a missing middle one gives fill, -1, fill.
            fills_[r].push_back(-1);
            continue;
        }
        const double x = CARD_X[i], y = 102 + ROW_GAP * row;
        auto card = ShareSmallUICard::create();
        card->initSmallHeroUiData(d->hero, content_);
        card->setScale(CARD_SCALE);
        card->setX(x);
        card->setY(y);
        layer->addChild(card);
        // Added before the check for the fallen, so beaten defenders still count in the row's
        // fighting number.
        fighting += d->hero->fighting;
        const double barY = 181 + ROW_GAP * row;
        if (auto bar = layer->addUIGrid9(content_, {.texture = "white_grid9_0", .width = int32_t(BAR_W), .height = int32_t(BAR_H), .x = x, .y = barY}))
            bar->setColor(ColorUtil::pureBlack());
        // lastPct is a fraction of 1: 0.4 fills 75 * 0.4 = 30 px. The clamp keeps the bar inside
        // its black ground.
        const double fill = BAR_W * std::clamp(d->lastPct, 0.0, 1.0);
        fills_[r].push_back(fill);
        // A fill under 1 px would be cut to width 0, so it is not drawn: 0.01 gives 0.75 and no
        // yellow, yet that defender does not count as fallen.
        if (fill >= 1)
            if (auto f = layer->addUIGrid9(content_, {.texture = "white_grid9_0", .width = int32_t(fill), .height = int32_t(BAR_H), .x = x, .y = barY}))
                f->setColor(ColorUtil::pureYellow());
        if (d->lastPct <= 0) {
            layer->addTopChild(content_, {.texture = "dead_icon", .x = x, .y = y + 40});
            ++fallen_[r];
        }
        pct += d->lastPct;
    }
    layer->addNumber({.text = std::to_string(std::min<int64_t>(fighting, 2'000'000'000)), .fontSize = 24, .x = 868,
                      .y = int32_t(138 + ROW_GAP * row), .align = 2});
    // The row is beaten when its fractions add up to nothing: 0, 0.4 and 0 still hold it, three
    // zeros do not. A row with no defenders counts as beaten too. The red strip and the closing
    // text then take over from the attack button.
    broken_[r] = pct <= 0;
    redRows_[r]->setVisible(broken_[r]);
    if (attack_[r]) attack_[r]->setVisible(!broken_[r]);
    if (broken_[r])
        layer->addText({.text = text("UI_RES_POINT_ATTACK_COMPLETE"), .fontSize = 30, .color = ColorUtil::red(), .x = 983,
                        .y = int32_t(125 + ROW_GAP * row), .align = 1});
}

// Call it after setTeamAry: a price is put only on rows whose attack button is visible at this
// moment, so a row shown later has none until the next call. A null cost just clears the prices
// and leaves the buttons' enabled state as it was.
void EnemyResPoint::attackNeedProp(const RewardUiDataPtr& cost) {
    costsRoot_->removeChildren();
    costs_->dispose();
    costs_ = std::make_shared<GpuLayerDisplayBase>();
    costsRoot_->addChild(costs_);
    costCount_ = 0;
    if (!cost) return;
    const bool enough = cost->curAmount >= cost->designAmount;
    for (size_t r = 0; r < 3; ++r) {
        if (!attack_[r] || !attack_[r]->visible()) continue;
        auto amount = UIPropNum::create(cost, false, enough, false, 20);
        amount->setX(COST_X);
        amount->setY(COST_Y + ROW_GAP * double(r));
        costs_->addChild(amount);
        attack_[r]->setEnabled(enough);
        ++costCount_;
    }
}

void EnemyResPoint::changePointData(const RewardUiDataPtr& cost) {
    if (!cost) return;
    const bool enough = cost->curAmount >= cost->designAmount;
    // Read from the old object before it goes, so that a cost hidden by isShowEnd stays hidden
    // when it is replaced. On the first call there is no old one and the change button alone
    // decides.
    const bool shown = !changeCost_ || changeCost_->visible();
    if (changeCost_) {
        removeChild(changeCost_);
        changeCost_->dispose();
    }
    changeCost_ = UIPropNum::create(cost, false, enough, false, 20);
    changeCost_->setX(865);
    changeCost_->setY(469);
    changeCost_->setVisible(shown && change_ && change_->visible());
    addChild(changeCost_);
    if (change_) change_->setEnabled(enough);
}

// The cost goes with the change button, since it would otherwise be left lying on the end button
// in the same spot.
void EnemyResPoint::isShowEnd(bool end) {
    if (end_) end_->setVisible(end);
    if (change_) change_->setVisible(!end);
    if (changeCost_) changeCost_->setVisible(!end);
}

void EnemyResPoint::getPct(double fraction) {
    // Cut off, not rounded, so "100%" appears only when the whole is reached: 0.999 reads "99%".
    pct_->setText(std::to_string(static_cast<int64_t>(std::trunc(fraction * 100))) + "%");
}

// The fraction is dropped: 12.9 reads "12".
void EnemyResPoint::getScore(double score) { gotScore_->setText(std::to_string(static_cast<int64_t>(score))); }

void EnemyResPoint::setAttackTime(int32_t left, int32_t most) {
    // Red once no attack is left: 0 of 3 reads "0/3" in red, 1 of 3 is still green.
    timesRed_ = left <= 0;
    times_->setColor(timesRed_ ? ColorUtil::red() : ColorUtil::green());
    times_->setText(std::to_string(left) + "/" + std::to_string(most));
}

void EnemyResPoint::attackLastTime(double endMs) {
    // The mirror of setHaveEnmey: this countdown and the own view's are stopped before the new one
    // starts, so the end event is not raised twice.
    stopCountdown();
    if (content_) content_->stopOwnCountdown();
    // Made on the first call and reused with a new end time later, so the callback is set once.
    if (!timer_) {
        timer_ = std::make_unique<UICountdownServerMin>(endMs, countdown_);
        timer_->cbCountDownEnd = Fn<void()>([this] { raise(IPanelResRob::EVENT_PANEL_RES_ROB_END_ATTACK); });
    } else {
        timer_->setEndTime(endMs);
    }
    timer_->start();
}

void EnemyResPoint::stopCountdown() {
    if (timer_) timer_->stop();
}

bool EnemyResPoint::countdownRunning() const { return timer_ && timer_->running(); }

// Stops the countdown so that a hidden view raises no end event; attackLastTime starts it again.
void EnemyResPoint::hide() { stopCountdown(); }

}  // namespace vt
