/*
 * Draws the arena's main page: the player's place, daily rewards, team strengths and challenge
 * count on the left, and a column of rivals to challenge on the right. build() creates the fixed
 * views and empty holders once, and the setters, which use those views without checking, may only
 * run after it. Rewards and rivals are replaced as a whole, by disposing their holder and filling
 * a new one. Button taps become events on the content's panel, while a tap on a rival's head asks
 * the content for that player's details.
 */
#include "features/arena/ui/ArenaUser.h"

#include <cmath>

#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "features/arena/ui/PanelArena.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIAutoNumber.h"
#include "widgets/counters/UICountdownServerSec.h"
#include "widgets/counters/UIPropNum.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
// The first card starts below the top bar's graphical back button (97 high at y 16) that stands over the
// cards' right end.
constexpr double CARDS_X = 440, CARDS_Y = 120;
const ColorSet RED{0xFF5050, 0xFF5050, 0xFF2020, 0xFF2020};

// Gives null when the object is null or of another type, which is why callers test the result
// before registering a callback.
std::shared_ptr<UISimpleButton> asButton(const gpu::DisplayObjectPtr& o) { return std::dynamic_pointer_cast<UISimpleButton>(o); }

// The small head of an arena player: quality 2 and the player's portrait, or the default head.
std::shared_ptr<ShareSmallUICard> headOf(const ArenaUserUiData& d, GpuContentDisplayBase* c) {
    auto hero = std::make_shared<HeroUiData>();
    hero->quality = 2;
    // The default covers both a missing portrait name and an empty one.
    hero->smallResID = d.smallResID && !d.smallResID->empty() ? *d.smallResID : "herodefaults";
    auto card = ShareSmallUICard::create();
    card->initSmallHeroUiData(hero, c);
    card->setScale(0.75);
    return card;
}
}  // namespace

// --- one rival

void ArenaUserItem::initData(const ArenaUserUiDataPtr& d, int32_t index) {
    // Adds views without clearing earlier ones, so an item is meant to be filled once;
    // arenaUserList creates a new item for each record.
    data_ = d;
    index_ = index;
    if (!d) return;
    // Decides only the look and the wording: a dark red strip, red name and revenge button for an
    // enemy. Both kinds of button lead to onChallenge.
    const bool enemy = d->isEnemy;
    if (auto strip = addUIGrid9(content_, {.texture = "white_grid9_0", .width = 800, .height = 100, .x = 0, .y = 0})) {
        strip->setAlpha(0.6);
        strip->setSkewX(0.15);
        strip->setColor(enemy ? ColorSet{0x5B0000, 0x5B0000, 0x5B0000, 0x5B0000} : ColorUtil::pureBlack());
    }
    addBottomChild(content_, {.texture = "arena_panel_texture", .x = 10, .y = 5});
    addBottomChild(content_, {.texture = "user_item_rank_txt", .x = 20, .y = 10, .alpha = 0.3});
    const ButtonArgs args{.text = text(enemy ? "UI_ARENA_REVENGE_BTN" : "UI_ARENA_CHALLENGE_BTN"), .x = 600, .y = 8, .width = 180};
    button_ = asButton(enemy ? addRedButton(content_, args) : addButton(content_, args));
    if (button_)
        button_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onChallenge(); }));
    auto rank = UIAutoNumber::create(content_);
    rank->initRes("yellow_texture_");
    rank->dis = 35;
    rank->setNumber(d->rank);
    rank->setScaleX(0.4), rank->setScaleY(0.4);
    // Centres the scaled number in the 100 units from x 20: a width of 150 draws 60 wide and
    // starts at 40.
    rank->setX(20 + (100 - rank->width() * 0.4) / 2);
    rank->setY(35);
    panelTopLayer()->addChild(rank);
    addBottomChild(content_, {.texture = "white_grid9_0", .x = 130, .y = 10, .width = 80, .height = 80, .alpha = 0.25});
    auto head = headOf(*d, content_);
    head->setX(130);
    head->setY(10);
    addChild(head);
    // The tap area for the head, 105 square and so a little larger than the 80 square plate behind
    // it; it is added after the head.
    addDummy(content_, {.x = 118, .y = 0, .width = 105, .height = 105, .onClick = Fn<void(UIDummy*, int32_t, int32_t)>([this](UIDummy*, int32_t, int32_t) { onHead(); })});
    name_ = addText({.text = d->userName, .fontSize = 24, .color = enemy ? RED : ColorUtil::yellow(), .x = 240, .y = 18});
    if (auto icon = addTopChild(content_, {.texture = "fighting_icon", .x = 240, .y = 55})) icon->setScaleX(0.75), icon->setScaleY(0.75);
    addText({.text = std::to_string(d->fighting), .fontSize = 22, .x = 280, .y = 58});
}

void ArenaUserItem::onChallenge() {
    // The event carries the whole record, so the listener learns from it which rival was meant and
    // whether it is a revenge.
    if (content_ && content_->panel() && data_)
        content_->panel()->invokeCallback(std::make_shared<ArenaChallengeEvent>(IPanelArena::EVENT_CHALLENGE_CLICK, data_));
}

void ArenaUserItem::onHead() {
    if (content_ && data_) content_->showUserDetail(data_);
}

// --- the page

ArenaUser::ArenaUser(ArenaContent* c) : content_(c) {}

void ArenaUser::build() {
    ArenaContent* c = content_;
    addBottomChild(c, {.texture = "arena_my_rank", .x = 40, .y = 90});
    rank_ = UIAutoNumber::create(c);
    rank_->initRes("yellow_texture_");
    rank_->dis = 40;
    rank_->setScaleX(0.8), rank_->setScaleY(0.8);
    rank_->setY(110);
    panelTopLayer()->addChild(rank_);
    addText({.text = text("UI_ARENA_DAILY_REWARD_TXT"), .fontSize = 22, .color = ColorUtil::yellow(), .x = 60, .y = 200});
    // Starts out empty so that the first dailyReward call has a holder to remove and dispose;
    // cardHolder_ below exists for the same reason.
    rewardHolder_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(rewardHolder_);
    noReward_ = addText({.text = text("UI_ARENA_CHALLENGE_NO_REWARD_TXT"), .fontSize = 22, .x = 60, .y = 235, .multilineW = 300});
    addText({.text = text("UI_ARENA_MY_SLOTS_TXT"), .fontSize = 22, .x = 60, .y = 340});
    myFighting_ = addText({.text = "0", .fontSize = 22, .color = ColorUtil::green(), .x = 240, .y = 340});
    addText({.text = text("UI_ARENA_MY_ATTACK_SLOTS_TXT"), .fontSize = 22, .x = 60, .y = 380});
    attackFighting_ = addText({.text = "0", .fontSize = 22, .color = ColorUtil::green(), .x = 240, .y = 380});
    addText({.text = text("UI_ARENA_CHALLENGE_TIMES_TXT"), .fontSize = 22, .color = ColorUtil::gray(), .x = 60, .y = 430});
    counter_ = addText({.text = "0/0", .fontSize = 22, .x = 180, .y = 430});
    countdownTxt_ = addText({.text = "", .fontSize = 22, .color = ColorUtil::green(), .x = 380, .y = 430, .align = 2});
    countdownTxt_->setVisible(false);
    tactical_ = asButton(addButton(c, {.text = text("UI_ARENA_TACTICAL_BTN"), .x = 50, .y = 480, .width = 340}));
    report_ = asButton(addButton(c, {.text = text("UI_ARENA_REPORT_BTN"), .x = 50, .y = 580, .width = 160}));
    refresh_ = asButton(addButton(c, {.text = text("UI_ARENA_REFRESH_BTN"), .x = 230, .y = 580, .width = 160}));
    if (tactical_) tactical_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { raise(IPanelArena::EVENT_TACTICAL_CLICK); }));
    if (report_) report_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { raise(IPanelArena::EVENT_REPORT_CLICK); }));
    if (refresh_) refresh_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { raise(IPanelArena::EVENT_REFRESH_CLICK); }));
    cardHolder_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(cardHolder_);
}

// Defined here, where the header of UICountdownServerSec is included, so that the type is complete
// when countdown_ is destroyed.
ArenaUser::~ArenaUser() = default;

// For events that need no record; without a panel the tap is dropped.
void ArenaUser::raise(const char* event) {
    if (content_ && content_->panel()) content_->panel()->invokeCallback(std::make_shared<DisplayEvent>(event));
}

void ArenaUser::arenaUserList(const std::vector<ArenaUserUiDataPtr>& list) {
    // The old holder goes with its cards, and cards_ is emptied as well, so no card of the
    // previous list remains in use.
    removeChild(cardHolder_);
    cardHolder_->dispose();
    cards_.clear();
    cardHolder_ = std::make_shared<GpuLayerDisplayBase>();
    // A null entry still gets its card, which stays blank, so the rivals after it keep the
    // position and index they have in the list.
    for (size_t i = 0; i < list.size(); ++i) {
        auto card = std::make_shared<ArenaUserItem>(content_);
        card->initData(list[i], static_cast<int32_t>(i));
        card->setX(CARDS_X);
        card->setY(CARDS_Y + ArenaUserItem::STEP * double(i));
        cardHolder_->addChild(card);
        cards_.push_back(card);
    }
    addChild(cardHolder_);
}

void ArenaUser::myRank(int32_t rank) {
    rank_->setNumber(rank);
    // Keeps the right edge at 360 whatever the number of digits: a width of 200 draws 160 wide and
    // starts at 200. It follows setNumber because the new digits change the width.
    rank_->setX(360 - rank_->width() * 0.8);
}

void ArenaUser::dailyReward(const std::vector<RewardUiDataPtr>& rewards) {
    removeChild(rewardHolder_);
    rewardHolder_->dispose();
    rewardHolder_ = std::make_shared<GpuLayerDisplayBase>();
    rewardLines_.clear();
    for (const auto& r : rewards) {
        if (!r) continue;
        // The reward kind's own icon (common atlas or item folder) and the design amount ending 130 along.
        auto line = UIPropNum::create(r, false, true, false, 22, true, ArenaUser::REWARD_AMOUNT_END);
        line->setX(60);
        // Placed by the lines built so far, not by the position in the list, so a skipped null
        // leaves no gap; the third line stands at 235 + 70 = 305.
        line->setY(235 + 35.0 * double(rewardLines_.size()));
        rewardHolder_->addChild(line);
        rewardLines_.push_back(line);
    }
    addChild(rewardHolder_);
    // Judged by the lines built, so a list holding only nulls shows the no-reward text too.
    noReward_->setVisible(rewardLines_.empty());
}

void ArenaUser::myFighting(int32_t v) { myFighting_->setText(std::to_string(v)); }
void ArenaUser::attackFighting(int32_t v) { attackFighting_->setText(std::to_string(v)); }

void ArenaUser::setChallengeTimes(int32_t times, int32_t maxTime) {
    counter_->setText(std::to_string(times) + "/" + std::to_string(maxTime));
}

void ArenaUser::refreshTime(double t) {
    // t is a server time in milliseconds. Rounding up makes a remainder of 400 ms count as one
    // second, so the wait lasts until t is really reached.
    const double left = std::ceil((t - Utility::getServerTime()) / 1000);
    // Created at the first call and reused afterwards, when only its end time moves. Its end
    // callback gives back the refresh button that the branch below disables.
    if (!countdown_) {
        countdown_ = std::make_unique<UICountdownServerSec>(t, countdownTxt_);
        countdown_->cbCountDownEnd = Fn<void()>([this] {
            if (refresh_) refresh_->setEnabled(true);
        });
    }
    if (left > 0) {
        if (refresh_) refresh_->setEnabled(false);
        countdown_->setEndTime(t);
    } else {
        countdown_->stop();
    }
}

void ArenaUser::arenaReportTipsIsVisible(bool v) {
    if (report_) report_->setTips(v);
}

}  // namespace vt
