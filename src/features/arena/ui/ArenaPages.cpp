#include "features/arena/ui/ArenaPages.h"

#include <cmath>
#include <cstdlib>

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "features/arena/ui/PanelArena.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIAutoNumber.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
const ColorSet RED{0xFF5050, 0xFF5050, 0xFF2020, 0xFF2020};
}  // namespace

// --- milestones

ArenaBonusItem::State ArenaBonusItem::stateOf(const ArenaBonusUiData& d) {
    if (d.isReceive) return State::Claimed;
    return d.ruleCurAmount <= d.ruleMaxAmount ? State::Claimable : State::Locked;
}

void ArenaBonusItem::initData(const ArenaBonusUiDataPtr& d) {
    data_ = d;
    cards_ = 0;
    if (!d) return;
    const State s = stateOf(*d);
    addCommonBg(content_, {.width = 285, .height = 395, .onTop = false, .showTopBg = false});
    addBottomChild(content_, {.texture = s == State::Claimed ? "arena_bonus_green_bg" : "arena_bonus_yellow_bg", .x = 20, .y = 20});
    addTopChild(content_, {.texture = "arena_bonus_bg", .x = 55, .y = 50});
    addTopChild(content_, {.texture = d->resID, .x = 60, .y = 55});
    addText({.text = d->name, .fontSize = 24, .color = ColorUtil::yellow(), .x = 142, .y = 220, .align = 1});
    double x = 30;
    for (const auto& r : d->bonusAry) {
        if (!r) continue;
        if (r->type == Constant::ITEM_TYPE_CURRENCY_MONEY || r->type == Constant::ITEM_TYPE_CURRENCY_CASH) {
            addTopChild(content_, {.texture = r->type == Constant::ITEM_TYPE_CURRENCY_MONEY ? "money_icon" : "cash_icon", .x = 60, .y = 260});
            addText({.text = std::to_string(static_cast<int64_t>(r->designAmount)), .fontSize = 22, .x = 240, .y = 262, .align = 2});
            continue;
        }
        if (cards_ >= 4) continue;
        auto card = ShareSmallUICard::create();
        card->initNumRewardUiData(r, content_, false, false, std::nullopt, false);
        card->setScale(0.5);
        card->setX(x);
        card->setY(300);
        addChild(card);
        x += 105 * 0.5;
        ++cards_;
    }
    if (s == State::Claimable) {
        button_ = std::dynamic_pointer_cast<UISimpleButton>(
            addButton(content_, {.text = text("UI_BONUS_RECEIVE_BTN"), .x = 22, .y = 410, .width = 240}));
        if (button_)
            button_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onClaim(); }));
    } else if (s == State::Locked) {
        state_ = addText({.text = text("UI_BONUS_NOT_COMPLETE") + "(" + std::to_string(d->ruleCurAmount) + "/" +
                                      std::to_string(d->ruleMaxAmount) + ")",
                          .fontSize = 22, .color = RED, .x = 142, .y = 430, .align = 1});
    } else {
        if (auto glow = addUIGrid9(content_, {.texture = "white_grid9_0", .width = 285, .height = 395, .onTop = true})) {
            glow->setColor(ColorSet{0x45FF41, 0x45FF41, 0x45FF41, 0x45FF41});
            glow->setAlpha(0.1);
        }
        state_ = addText({.text = text("UI_BONUS_RECEIVED"), .fontSize = 24, .color = ColorUtil::green(), .x = 142, .y = 430, .align = 1});
    }
}

void ArenaBonusItem::onClaim() {
    if (content_ && content_->panel() && data_)
        content_->panel()->invokeCallback(std::make_shared<ArenaBonusEvent>(IPanelArena::EVENT_RECEIVE_BONUS_CLICK, data_));
}

ArenaBonus::ArenaBonus(ArenaContent* c) : content_(c) {}

void ArenaBonus::build() {
    ArenaContent* c = content_;
    holder_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(holder_);
    addTopChild(c, {.texture = "user_rank_bg", .x = 900, .y = 20});
    best_ = addNumber({.text = "", .fontSize = 32, .x = 1200, .y = 30, .slanted = true, .align = 2});
}

size_t ArenaBonus::firstPage(const std::vector<ArenaBonusUiDataPtr>& list) {
    size_t k = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && !list[i]->isReceive) {
            k = i;
            break;
        }
    return k / PER_PAGE;
}

void ArenaBonus::showBonus(const std::vector<ArenaBonusUiDataPtr>& list) {
    removeChild(holder_);
    holder_->dispose();
    cards_.clear();
    holder_ = std::make_shared<GpuLayerDisplayBase>();
    page_ = firstPage(list);
    for (size_t i = page_ * PER_PAGE; i < list.size() && i < (page_ + 1) * PER_PAGE; ++i) {
        auto card = std::make_shared<ArenaBonusItem>(content_);
        card->initData(list[i]);
        card->setX(60 + 295.0 * double(i % PER_PAGE));
        card->setY(100);
        holder_->addChild(card);
        cards_.push_back(card);
    }
    addChild(holder_);
}

void ArenaBonus::myHighestRank(int32_t rank) { best_->setText(std::to_string(rank)); }

// --- reports

std::string ArenaReportItem::timeText(double challengeTime, double nowMs) {
    const double h = (nowMs - challengeTime) / 3'600'000;
    if (h < 1) return text("UI_ARENA_REPORT_FIGHT_JUST_TIME_TXT");
    if (h >= 24) return text("UI_ARENA_REPORT_FIGHT_DAY_TIME_TXT");
    return StringTableManager::replaceString2(text("UI_ARENA_REPORT_FIGHT_HOUR_TIME_TXT"), "$time", static_cast<int64_t>(h));
}

void ArenaReportItem::initData(const ArenaReportUiDataPtr& d, int32_t index) {
    data_ = d;
    addBottomChild(content_, {.texture = "Dummy", .width = 940, .height = 105, .alpha = 0});
    divider_ = index > 0;
    if (divider_) addUIGrid9(content_, {.texture = "line_grid9_x_0", .width = 988, .height = 4, .x = 0, .y = 0});
    addDummy(content_, {.x = 0, .y = 0, .width = 940, .height = 105,
                        .onClick = Fn<void(UIDummy*, int32_t, int32_t)>([this](UIDummy*, int32_t, int32_t) { onTap(); })});
    if (!d || !d->userData) return;
    addTopChild(content_, {.texture = d->isWin ? "mini_win" : "mini_lose", .x = 10, .y = 20});
    addBottomChild(content_, {.texture = "arena_report_gray", .x = 120, .y = 10});
    addText({.text = text("UI_ARENA_REPORT_ENEMY_TXT"), .fontSize = 20, .color = ColorUtil::gray(), .x = 560, .y = 12});
    if (d->rankChange != 0) {
        const bool up = d->rankChange > 0;
        change_ = addText({.text = std::to_string(std::abs(int64_t{d->rankChange})), .fontSize = 24,
                           .color = up ? ColorUtil::green() : RED, .x = 260, .y = 38, .align = 2});
        addTopChild(content_, {.texture = up ? "promote_icon" : "reduce_icon", .x = 270, .y = 36});
    }
    auto rank = UIAutoNumber::create(content_);
    rank->initRes("yellow_texture_");
    rank->dis = 35;
    rank->setNumber(d->userData->rank);
    rank->setScaleX(0.4), rank->setScaleY(0.4);
    rank->setX(300 + (175 - rank->width() * 0.4) / 2);
    rank->setY(35);
    rank->setTouchable(false);
    addChild(rank);
    addText({.text = timeText(d->challengeTime, Utility::getServerTime()), .fontSize = 22, .color = ColorUtil::green(),
             .x = 560, .y = 40, .align = 1});
    if (auto icon = addTopChild(content_, {.texture = "fighting_icon", .x = 760, .y = 60})) icon->setScaleX(0.75), icon->setScaleY(0.75);
    addText({.text = std::to_string(d->userData->fighting), .fontSize = 22, .x = 800, .y = 62});
    auto hero = std::make_shared<HeroUiData>();
    hero->quality = 2;
    const auto& s = d->userData->smallResID;
    hero->smallResID = s && !s->empty() ? *s : "herodefaults";
    auto head = ShareSmallUICard::create();
    head->initSmallHeroUiData(hero, content_);
    head->setScale(0.75);
    head->setX(660);
    head->setY(15);
    head->setTouchable(false);
    addChild(head);
    addText({.text = d->userData->userName, .fontSize = 24, .color = ColorUtil::yellow(), .x = 760, .y = 20});
}

void ArenaReportItem::onTap() {
    if (content_ && data_ && data_->userData) content_->showUserDetail(data_->userData);
}

AreanReport::AreanReport(ArenaContent* c) : content_(c) {}

void AreanReport::build() {
    ArenaContent* c = content_;
    addCommonBg(c, {.width = 995, .height = 578});
    holder_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(holder_);
    none_ = addText({.text = text("UI_ARENA_REPORT_NO_TXT"), .fontSize = 24, .color = ColorUtil::yellow(), .x = 497, .y = 270, .align = 1});
    none_->setVisible(false);
}

bool AreanReport::noReportShown() const { return none_ && none_->visible(); }

void AreanReport::showReportList(const std::vector<ArenaReportUiDataPtr>& reports) {
    removeChild(holder_);
    holder_->dispose();
    rows_.clear();
    holder_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(holder_);
    none_->setVisible(reports.empty());
    for (size_t i = 0; i < reports.size() && i < ROWS_SHOWN; ++i) {
        auto row = std::make_shared<ArenaReportItem>(content_);
        row->initData(reports[i], static_cast<int32_t>(i));
        row->setX(14);
        row->setY(20 + ArenaReportItem::HEIGHT * double(i));
        holder_->addChild(row);
        rows_.push_back(row);
    }
}

}  // namespace vt
