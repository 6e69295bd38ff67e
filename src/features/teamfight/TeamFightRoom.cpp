/*
 * Builds the fixed layout once and afterwards swaps only what a stage or a member puts into it:
 * the row boxes, strips and row layers stay, while the stage card, the row contents and the
 * countdown come and go. create() is the way in, because the rows hold null layers until build()
 * has run. initInstData() empties the rows, so members have to be added after it. The countdown is
 * independent of the rows and keeps running when the stage or the members change.
 */
#include "features/teamfight/TeamFightRoom.h"

#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "features/teamfight/TeamFightInstItem.h"
#include "features/teamfight/TeamFightStrip.h"
#include "widgets/counters/UIAutoNumber.h"
#include "widgets/counters/UICountdownAutoSec.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
constexpr double NUMBER_X = 560, NUMBER_BOX = 70;
}  // namespace

std::shared_ptr<TeamFightRoom> TeamFightRoom::create(GpuContentDisplayBase* c) {
    auto r = std::make_shared<TeamFightRoom>(c);
    r->build();
    return r;
}

TeamFightRoom::TeamFightRoom(GpuContentDisplayBase* c) : c_(c) {}

// Defined here because the header only forward-declares UICountdownAutoSec, and the unique_ptr
// needs the complete type to delete it.
TeamFightRoom::~TeamFightRoom() = default;

void TeamFightRoom::build() {
    cardHolder_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(cardHolder_);
    for (int i = 0; i < ROWS; ++i) {
        Row& r = rows_[size_t(i)];
        // Rows start at y 0, 160 and 320; a box is 150 high, so the last one ends at 470, above
        // the waiting line at 500.
        const double y = i * ROW_H;
        if (auto box = addUIGrid9(c_, {.texture = "bg_not_shadow_grid9_0", .width = int32_t(ROW_W),
                                       .height = int32_t(ROW_H - 10), .x = ROW_X, .y = y}))
            box->setAlpha(0.6);
        r.member = std::make_shared<GpuLayerDisplayBase>();
        r.member->setX(ROW_X + 10);
        r.member->setY(y - 6);
        // The scale fits the strip and the name plate into the box: the plate ends at 500 + 200 =
        // 700, which shrinks to 595, so from the layer's x of 340 it reaches 935, inside the box's
        // right edge at 940.
        r.member->setScaleX(0.85);
        r.member->setScaleY(0.85);
        r.strip = TeamFightStrip::create(c_);
        r.member->addChild(r.strip);
        r.member->setVisible(false);
        addChild(r.member);
        r.empty = std::make_shared<GpuLayerDisplayBase>();
        r.empty->setX(ROW_X);
        r.empty->setY(y);
        r.empty->addUIGrid9(c_, {.texture = "other_name_bg_grid9_0", .width = 200, .height = 44, .x = 30, .y = 20});
        r.empty->addText({.text = text("UI_TEAM_FIGHT_INST_ROOM_OTHER_USER"), .fontSize = 22, .x = 130, .y = 28, .align = 1});
        r.empty->addText({.text = text("UI_TEAM_FIGHT_INST_ROOM_WAITING_OTHER_USER"), .fontSize = 26,
                          .color = ColorUtil::gray(), .x = int32_t(ROW_W) / 2, .y = 80, .align = 1});
        addChild(r.empty);
    }
    addTopChild(c_, {.texture = "time_bg", .x = 200, .y = WAIT_Y});
    addText({.text = text("UI_TEAM_FIGHT_INST_ROOM_WAITING"), .fontSize = 26, .x = 240, .y = int32_t(WAIT_Y) + 16});
    number_ = UIAutoNumber::create(c_);
    number_->initRes("tmie_num_");
    number_->dis = 8;
    number_->setScaleX(0.8);
    number_->setScaleY(0.8);
    number_->setY(WAIT_Y + 8);
    panelTopLayer()->addChild(number_);
}

// Works on a row that is already free too, since the contents are checked first. The strip is
// emptied but kept for the next member; the fighting text is a child of the contents, so dropping
// the pointer is enough.
void TeamFightRoom::freeRow(Row& r) {
    if (r.contents) {
        r.member->removeChild(r.contents);
        r.contents->dispose();
    }
    r.contents.reset();
    r.fighting.reset();
    r.strip->setTeam(nullptr);
    r.userId.clear();
    r.taken = false;
    r.member->setVisible(false);
    r.empty->setVisible(true);
}

// freeRow() and addRoomUserData() switch the two layers as a pair, so exactly one of them should
// be visible.
bool TeamFightRoom::rowShowsMember(int row) const {
    const Row& r = rows_[size_t(row)];
    return r.member->visible() && !r.empty->visible();
}

void TeamFightRoom::initInstData(const TeamFightInstUiDataPtr& stage) {
    // The old card leaves the holder before it is disposed, so the holder keeps no disposed child.
    cardHolder_->removeChildren();
    if (card_) card_->dispose();
    card_ = std::make_shared<TeamFightInstItem>();
    card_->setContent(c_);
    card_->isClick = false;
    card_->initData(stage);
    cardHolder_->addChild(card_);
    for (auto& r : rows_) freeRow(r);
}

// Ids are not compared with the rows already taken: the same id added twice fills two rows, and
// one removal then frees the upper one.
void TeamFightRoom::addRoomUserData(const TeamFightUiDataPtr& member) {
    if (!member) return;
    Row* free = nullptr;
    for (auto& r : rows_)
        if (!r.taken) {
            free = &r;
            break;
        }
    // A fourth member while three rows are taken is not shown.
    if (!free) return;
    Row& r = *free;
    r.taken = true;
    r.userId = member->userId;
    r.strip->setTeam(member);
    r.contents = std::make_shared<GpuLayerDisplayBase>();
    r.contents->addUIGrid9(c_, {.texture = member->isCurUser ? "my_name_bg_grid9_0" : "other_name_bg_grid9_0",
                                .width = 200, .height = 44, .x = 500, .y = 20});
    r.contents->addText({.text = member->userName, .fontSize = 22, .x = 600, .y = 28, .align = 1});
    r.contents->addTopChild(c_, {.texture = "fighting_icon", .x = 520, .y = 90});
    r.fighting = r.contents->addText({.text = std::to_string(member->fighting), .fontSize = 28,
                                      .color = ColorUtil::yellow(), .x = 575, .y = 96});
    r.member->addChild(r.contents);
    r.empty->setVisible(false);
    r.member->setVisible(true);
}

// The rows below do not move up. With A, B and C shown, B leaving frees row 1, C stays in row 2
// and the next member takes row 1. An unknown id changes nothing and is only logged.
void TeamFightRoom::removeRoomUserData(const std::string& userId) {
    for (auto& r : rows_)
        if (r.taken && r.userId == userId) {
            freeRow(r);
            return;
        }
    Utility::debug(this, "移除的玩家不在排队列表中");
}

void TeamFightRoom::teamLastTime(int32_t seconds) {
    // The old countdown has to stop first, because both would write to the same number_.
    stopCountdown();
    countdown_ = std::make_unique<UICountdownAutoSec>(seconds, number_, NUMBER_X, NUMBER_BOX,
                                                      UICountdownAutoSec::TEXT_ALIGN_CENTER);
    countdown_->start();
}

// Does nothing when there is no countdown. Resetting the pointer is also what turns
// countdownRunning() false; that getter tests the pointer, not the seconds left.
void TeamFightRoom::stopCountdown() {
    if (countdown_) countdown_->stop();
    countdown_.reset();
}

void TeamFightRoom::dispose() {
    // The countdown works on number_, so it ends before the display objects are torn down.
    stopCountdown();
    for (auto& r : rows_)
        if (r.strip) r.strip->dispose();
    if (card_) card_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
