/*
 * Draws the two patrol slots and the hero rows of the patrol list, and formats the durations and
 * countdowns they show. A slot holds an entry and its own copy of the state; setting either
 * rebuilds its whole display, while the tick from GuildPatrol rewrites just the time text until
 * the patrol ends. A press on a slot's button changes nothing here: it raises an event through the
 * content, and the new look comes with a later taskState call. Rows read the state straight from
 * the shared entry, so they follow a change only once initData runs again.
 */
#include "features/guild/ui/GuildPatrolItems.h"

#include <cmath>

#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "features/guild/SocietyModule.h"
#include "features/guild/ui/PanelGuild.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

namespace {

std::string text(std::string_view key) { return StringTableManager::instance().getValue(key); }

std::string twoDigits(int32_t v) { return (v <= 9 ? "0" : "") + std::to_string(v); }

using E = GuildTaskHeroUiData;

}  // namespace

// Hours are not wrapped into days: 90 gives "01:30" and 6000 gives "100:00".
std::string patrolDuration(int32_t minutes) { return twoDigits(minutes / 60) + ":" + twoDigits(minutes % 60); }

// With 61,200 ms left the quotient 61.2 rounds up to 62, shown as "00:01:02". An end already
// reached gives "00:00:00", never a negative time.
std::string patrolTimeLeft(double endMs, double nowMs) {
    // A started second counts as a whole one.
    const int64_t left = endMs > nowMs ? int64_t(std::ceil((endMs - nowMs) / 1000)) : 0;
    // The seconds are 64-bit here, so this pads them without narrowing to the int32_t that
    // twoDigits takes.
    auto two = [](int64_t v) { return (v <= 9 ? "0" : "") + std::to_string(v); };
    // Division and remainder run left to right: 3725 seconds give 1 hour, 3725 / 60 = 62 and 62 %
    // 60 = 2 minutes, and 5 seconds, so "01:02:05".
    return two(left / 3600) + ":" + two(left / 60 % 60) + ":" + two(left % 60);
}

// --- a patrol slot

GuildPatrolItem::GuildPatrolItem(GuildContent* content, int32_t index) : content_(content), index_(index) {}

// The state is copied at this moment. A later write to the entry's state alone does not reach the
// slot, so a caller sets the entry's state first and then hands it over, as choosePatrolHero does.
void GuildPatrolItem::setTaskHeroData(const GuildTaskHeroUiDataPtr& entry) {
    entry_ = entry;
    state_ = entry ? entry->state : E::GUILD_PANEL_PATROL_EMPTY;
    draw();
}

// Writes both copies of the state so that slot and entry stay in step. The hero's row is not
// redrawn from here; GuildPatrol does that after the call. Without an entry the slot still takes
// the state, but draw shows the empty look.
void GuildPatrolItem::taskState(int32_t state) {
    if (entry_) entry_->state = state;
    state_ = state;
    draw();
}

// Does nothing unless a patrol is running, so the change at its end happens once: the next tick
// finds another state and returns.
void GuildPatrolItem::tick(double nowMs) {
    if (state_ != E::GUILD_PANEL_PATROL_IN_TASK || !entry_) return;
    const double end = endOf(*entry_);
    // This has to come before taskState, whose redraw drops the time text.
    if (time_) time_->setText(patrolTimeLeft(end, nowMs));
    // No request: the server judges the claim.
    if (nowMs >= end) taskState(E::GUILD_PANEL_PATROL_RECEIVE_BONUS);
}

// Rebuilds the slot from nothing. The kept time and button are released along with the old
// children, so a look without them leaves both null and tick cannot write to a text that is no
// longer shown.
void GuildPatrolItem::draw() {
    removeChildren(0, -1, true);
    time_.reset();
    button_.reset();
    auto* c = content_;
    const bool empty = !entry_ || state_ == E::GUILD_PANEL_PATROL_EMPTY;
    // The slot's picture stands under every look but the claimed one.
    if (state_ != E::GUILD_PANEL_PATROL_COMPLETED_TASK)
        addBottomChild(c, {.texture = index_ == 0 ? "task_1" : "task_2", .width = WIDTH, .height = HEIGHT});
    if (empty) {
        addText({.text = text("UI_GUILD_PATROL_OPEN_TASK_TXT"), .fontSize = 22, .x = WIDTH / 2, .y = HEIGHT / 2 - 12,
                 .align = UITextField::TEXT_ALIGN_CENTER});
        // Past this point the entry is known to be present, which the dereference below relies on.
        return;
    }
    const auto& e = *entry_;
    if (e.hero) {
        auto card = ShareSmallUICard::create();
        card->initHeroUiData(e.hero, c);
        card->setX(CARD_X);
        card->setY(CARD_Y);
        card->setTouchable(false);
        addChild(card);
    }
    addText({.text = e.taskName, .fontSize = 24, .color = ColorUtil::tips(), .x = REWARD_X, .y = 14});
    addText({.text = e.hero ? e.hero->name : "", .fontSize = 20, .x = CARD_X, .y = CARD_Y + 96});
    // The income label belongs to the finished look (its income) and the patrol look of a chosen or running
    // hero (the income expected); a claimed patrol shows its rewards without either.
    const bool finished = state_ == E::GUILD_PANEL_PATROL_RECEIVE_BONUS;
    if (state_ != E::GUILD_PANEL_PATROL_COMPLETED_TASK)
        addText({.text = text(finished ? "UI_GUILD_PATROL_TASK_TOTAL_INCOME_TXT" : "UI_GUILD_PATROL_TASK_EXPECTED_TOTAL_INCOME_TXT"),
                 .fontSize = 20, .x = REWARD_X, .y = REWARD_Y - 30});
    // The position moves on only for rewards that exist, so a null one leaves no gap: the cards
    // stand at 150, 260, 370 and so on.
    double x = REWARD_X;
    for (const auto& r : e.totalPropAry) {
        if (!r) continue;
        auto card = ShareSmallUICard::create();
        card->initNumRewardUiData(r, c);
        card->setX(x);
        card->setY(REWARD_Y);
        addChild(card);
        x += REWARD_GAP;
    }
    // Stays null in a state without a button, such as the claimed one, and then no callback is
    // registered.
    const char* event = nullptr;
    switch (state_) {
        case E::GUILD_PANEL_PATROL_TASK_READY:
            addText({.text = text("UI_GUILD_PATROL_TASK_PROP_TIME_TXT"), .fontSize = 20, .x = REWARD_X, .y = BUTTON_Y + 16});
            time_ = addText({.text = patrolDuration(e.patrolTime), .fontSize = 22, .color = ColorUtil::green(),
                             .x = REWARD_X + 100, .y = BUTTON_Y + 16});
            button_ = std::dynamic_pointer_cast<UISimpleButton>(addButton(
                c, {.text = text("UI_GUILD_PATROL_CONFIRM_DISPATCH_BTN"), .x = BUTTON_X, .y = BUTTON_Y, .width = 180, .height = 56}));
            event = SocietyModule::EVENT_PATROL_READY_TASK;
            break;
        case E::GUILD_PANEL_PATROL_IN_TASK:
            addText({.text = text("UI_GUILD_PATROL_INTASK_TXT"), .fontSize = 22, .color = ColorUtil::green(), .x = WIDTH - 20,
                     .y = 14, .align = UITextField::TEXT_ALIGN_RIGHT});
            addText({.text = text("UI_GUILD_PATROL_TASK_REMAINDER_TIME_TXT"), .fontSize = 20, .x = REWARD_X, .y = BUTTON_Y + 16});
            // The time left by the server clock, then once a second by the countdown's ticks.
            time_ = addText({.text = patrolTimeLeft(endOf(e), Utility::getServerTime()), .fontSize = 22,
                             .color = ColorUtil::green(), .x = REWARD_X + 100, .y = BUTTON_Y + 16});
            // The price is fixed into the label when drawn. A new cost must be in the entry before
            // the state is set, the order starTask keeps.
            button_ = std::dynamic_pointer_cast<UISimpleButton>(addCashButton(
                c, {.icon = "cash_icon", .text = text("UI_GUILD_PATROL_CASH_TASK_BTN") + " " + std::to_string(e.quickTaskCash),
                    .x = BUTTON_X, .y = BUTTON_Y, .width = 190, .height = 56}));
            event = SocietyModule::EVENT_PATROL_CASH_TASK;
            break;
        case E::GUILD_PANEL_PATROL_RECEIVE_BONUS:
            addText({.text = text("UI_GUILD_PATROL_COMPLETED_TASK_TXT02"), .fontSize = 22, .color = ColorUtil::green(),
                     .x = WIDTH - 20, .y = 14, .align = UITextField::TEXT_ALIGN_RIGHT});
            button_ = std::dynamic_pointer_cast<UISimpleButton>(addButton(
                c, {.text = text("UI_GUILD_PATROL_RECEIVE_BONUS_BTN"), .x = BUTTON_X, .y = BUTTON_Y, .width = 180, .height = 56}));
            event = SocietyModule::EVENT_PATROL_RECEIVE_BONUS;
            break;
        default: break;
    }
    // The event name is captured at drawing time, but the entry is read at the press, so the event
    // carries the one the slot holds then.
    if (button_ && event)
        button_->registerClickBtnCallback(ButtonFn([this, event](const amf::Value&) {
            if (content_ && entry_) content_->raise(std::make_shared<GuildPatorlEvent>(event, entry_, index_));
        }));
}

// --- a hero row

void GuildTaskHeroItem::initData(const ListItemDataPtr& data) {
    // Runs again on a built row whenever its entry changes, so everything from the previous
    // drawing is taken down first. Data of another type, or none, leaves the row blank.
    ListItem::initData(data);
    removeChildren();
    if (card_) card_->dispose();
    card_.reset();
    frame_.reset();
    mark_.reset();
    entry_ = std::dynamic_pointer_cast<GuildTaskHeroUiData>(data);
    if (!entry_) return;
    auto* c = content();
    const auto& e = *entry_;
    // A touch anywhere on the row reaches the list; the pictures take none.
    if (auto touch = UIDummy::create(c, false)) {
        touch->setWidth(360);
        touch->setHeight(135);
        touch->setX(10);
        touch->setY(15);
        panelBottomLayer()->addChildAt(touch, 0);
    }
    const bool patrolled = e.state == E::GUILD_PANEL_PATROL_RECEIVE_BONUS || e.state == E::GUILD_PANEL_PATROL_COMPLETED_TASK;
    // The right part starts at 430 - 214 = 216, which puts the centre of the completed look at 323
    // and its panel from 223 to 423.
    const double rightX = WIDTH - 214;
    if (patrolled) {
        // Centred in the 214 px right of the hero card: the panel, its mark and its text.
        const double centre = rightX + 107;
        if (auto panel = addBottomChild(c, {.texture = "black_grid9", .x = centre - 100, .y = 15, .width = 200, .height = 135, .alpha = 0.7}))
            panel->setTouchable(false);
        // The mark's width is known only once it is created, so it is centred afterwards: one 80
        // wide would stand at 283.
        if (auto mark = addTopChild(c, {.texture = "completed_icon", .y = 30})) mark->setX(centre - mark->width() / 2);
        addText({.text = text("UI_GUILD_PATROL_COMPLETED_TASK_TXT"), .fontSize = 20, .x = int32_t(centre), .y = 110,
                 .align = UITextField::TEXT_ALIGN_CENTER});
    } else {
        if (auto panel = addBottomChild(c, {.texture = "white_grid9", .x = rightX, .y = 15, .width = 200, .height = 135, .alpha = 0.3}))
            panel->setTouchable(false);
        addText({.text = e.taskName, .fontSize = 24, .color = ColorUtil::tips(), .x = int32_t(rightX) + 10, .y = 20});
        addText({.text = e.taskDes, .fontSize = 20, .x = int32_t(rightX) + 10, .y = 52, .multilineW = 180, .leading = 7,
                 .maxHeight = 70});
        addText({.text = text("UI_GUILD_PATROL_TASK_PROP_TIME_TXT"), .fontSize = 20, .x = int32_t(rightX) + 10, .y = 120});
        addText({.text = patrolDuration(e.patrolTime), .fontSize = 20, .color = ColorUtil::green(),
                 .x = int32_t(rightX) + 110, .y = 120});
    }
    if (e.hero) {
        auto card = ShareSmallUICard::create();
        card->initHeroUiData(e.hero, c, true);
        card->setX(40);
        card->setY(30);
        card->setTouchable(false);
        addChild(card);
        card_ = card;
    }
    if (e.isSpecial) addTopChild(c, {.texture = "special_icon", .x = 30, .y = 20});
    // Frame and mark are created for each row with an entry, and the state decides only whether
    // they are visible.
    frame_ = addUIGrid9(c, {.texture = "blue_selected_grid9_0", .width = WIDTH - 10, .height = HEIGHT - 10, .x = 5, .y = 5, .onTop = true});
    mark_ = addTopChild(c, {.texture = "select_hero", .x = 130, .y = 22});
    // A hero waiting for the reward has the completed look and the frame together; once claimed,
    // the completed look stays and the frame goes.
    const bool selected = e.state != E::GUILD_PANEL_PATROL_EMPTY && e.state != E::GUILD_PANEL_PATROL_COMPLETED_TASK;
    if (frame_) frame_->setVisible(selected);
    if (mark_) mark_->setVisible(selected);
    // The frame covers 420 by 155 above the touch area, so the top layer must let taps through to
    // it.
    panelTopLayer()->setTouchable(false);
}

// Also false for a blank or disposed row, which has no frame.
bool GuildTaskHeroItem::selectionShown() const { return frame_ && frame_->visible(); }

// Drops only the row's share of the entry; a slot holding the same one keeps it.
void GuildTaskHeroItem::dispose() {
    if (card_) card_->dispose();
    card_.reset();
    frame_.reset();
    mark_.reset();
    entry_.reset();
    ListItem::dispose();
}

}  // namespace vt
