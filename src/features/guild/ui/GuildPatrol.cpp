#include "features/guild/ui/GuildPatrol.h"

#include <optional>

#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "display/text/UITextField.h"
#include "features/guild/ui/GuildPatrolItems.h"
#include "features/guild/ui/PanelGuild.h"

namespace vt {

GuildPatrol::GuildPatrol(GuildContent* content)
    : GuildSubScreen(content, IPanelGuild::GUILD_PANEL_PATROL),
      view_(content, ListItemClass::of<GuildTaskHeroItem>("guild.GuildTaskHeroItem"),
            {.rowW = GuildTaskHeroItem::WIDTH, .rowH = GuildTaskHeroItem::HEIGHT, .viewW = GuildTaskHeroItem::WIDTH,
             .viewH = PATROL_VIEW_H}) {
    view_.onClick = ListItemFn(this, &GuildPatrol::onRowClick);
    for (int32_t i = 0; i < 2; ++i) slotItems_[size_t(i)] = std::make_shared<GuildPatrolItem>(content, i);
}

GuildPatrol::~GuildPatrol() = default;

void GuildPatrol::clear() {
    view_.holder()->removeFromParent();
    for (auto& slot : slotItems_) slot->removeFromParent();
}

void GuildPatrol::tick(const amf::Value&) {
    // Only the slots' times move; a running slot whose time is up waits for its reward.
    const double now = Utility::getServerTime();
    for (auto& slot : slotItems_) {
        const bool wasRunning = slot->state() == GuildTaskHeroUiData::GUILD_PANEL_PATROL_IN_TASK;
        slot->tick(now);
        if (wasRunning && slot->state() != GuildTaskHeroUiData::GUILD_PANEL_PATROL_IN_TASK) redrawRow(slot->entry());
    }
}

void GuildPatrol::draw(GpuLayerDisplayBase& v) {
    if (!tick_) tick_ = GlobalTimer::instance().addOwnedTimerCallback(TimerFn(this, &GuildPatrol::tick), 1000);
    // The two boards, the hero list's and the slots', and at the top of the slots' board the VIP line's dark
    // plate leaning forward. The slots' board starts below the top bar's back button.
    v.addCommonBg(content_, {.width = LIST_BOARD_W, .height = LIST_BOARD_H, .x = PATROL_LIST_X - 20, .y = PATROL_LIST_Y - 20});
    v.addCommonBg(content_, {.width = SLOT_BOARD_W, .height = SLOT_BOARD_H, .x = PATROL_SLOT_X - 20, .y = SLOT_BOARD_Y});
    if (auto plate = v.addBottomChild(content_, {.texture = "black_grid9", .x = PATROL_SLOT_X + 10, .y = VIP_Y, .width = VIP_PLATE_W,
                                                  .height = VIP_PLATE_H, .alpha = 0.6}))
        plate->setSkewX(VIP_PLATE_SKEW);
    // The VIP plate: the level in the VIP colour (grey at 0) and the patrol time it saves.
    v.addTopChild(content_, {.texture = vipLevel_ > 0 ? "open_vip_bg" : "vip_bg", .x = PATROL_SLOT_X, .y = VIP_Y + 4});
    v.addNumber({.text = std::to_string(vipLevel_), .fontSize = 24,
                 .color = vipLevel_ > 0 ? ColorUtil::vip() : ColorUtil::gray(), .x = PATROL_SLOT_X + 60, .y = VIP_Y + 8});
    v.addText({.text = StringTableManager::instance().getValue("UI_GUILD_PATROL_VIP_ADDITION_TXT"), .fontSize = 20,
               .x = PATROL_SLOT_X + 120, .y = VIP_Y + 8});
    v.addNumber({.text = patrolSavedText(reduce_), .fontSize = 24, .color = ColorUtil::green(),
                 .x = PATROL_SLOT_X + 240, .y = VIP_Y + 8});
    for (int32_t i = 0; i < 2; ++i) {
        auto& slot = slotItems_[size_t(i)];
        slot->setX(PATROL_SLOT_X);
        slot->setY(PATROL_SLOT_Y + i * PATROL_SLOT_STEP);
        v.addChild(slot);
    }
    view_.place(v, PATROL_LIST_X, PATROL_LIST_Y);
}

// The whole percent, its fraction cut off: 0.29 shows as -28%, as 0.29 x 100 falls just under 29.
std::string GuildPatrol::patrolSavedText(double fraction) { return "-" + std::to_string(int32_t(fraction * 100)) + "%"; }

void GuildPatrol::setVipLevel(int32_t level, double reduce) {
    vipLevel_ = level;
    reduce_ = reduce;
    redraw();
}

void GuildPatrol::showHeroList(const std::vector<GuildTaskHeroUiDataPtr>& heroes,
                               const std::map<int32_t, GuildTaskHeroUiDataPtr>& slots) {
    heroes_ = heroes;
    slots_ = slots;
    view_.setRows({heroes_.begin(), heroes_.end()});
    for (int32_t i = 0; i < 2; ++i) slotItems_[size_t(i)]->setTaskHeroData(slotEntry(i));
    redraw();
}

void GuildPatrol::starTask(double beginTime, int32_t slot, int32_t cost) {
    auto it = slots_.find(slot);
    if (it == slots_.end() || !it->second) return;
    it->second->starTime = beginTime;
    // A negative price leaves the one shown.
    if (cost >= 0) it->second->quickTaskCash = cost;
    patrolSlotItem(slot).taskState(GuildTaskHeroUiData::GUILD_PANEL_PATROL_IN_TASK);
    redrawRow(it->second);
}

void GuildPatrol::endTask(int32_t slot) {
    auto it = slots_.find(slot);
    if (it == slots_.end() || !it->second) return;
    patrolSlotItem(slot).taskState(GuildTaskHeroUiData::GUILD_PANEL_PATROL_RECEIVE_BONUS);
    redrawRow(it->second);
}

GuildTaskHeroUiDataPtr GuildPatrol::slotEntry(int32_t slot) const {
    auto it = slots_.find(slot);
    return it == slots_.end() ? nullptr : it->second;
}

void GuildPatrol::redrawRow(const GuildTaskHeroUiDataPtr& e) {
    if (!e || !view_.list()) return;
    for (const auto& built : view_.list()->itemList())
        if (auto* row = dynamic_cast<GuildTaskHeroItem*>(built.get()); row && row->entry() == e) row->initData(e);
}

void GuildPatrol::onRowClick(ListItem* row) {
    if (auto* item = dynamic_cast<GuildTaskHeroItem*>(row)) choosePatrolHero(item->entry());
}

void GuildPatrol::choosePatrolHero(const GuildTaskHeroUiDataPtr& e) {
    using E = GuildTaskHeroUiData;
    if (!e) return;
    auto sameHero = [&](const GuildTaskHeroUiDataPtr& held) {
        return held && (held == e || (held->hero && e->hero && held->hero->id == e->hero->id));
    };
    // A chosen hero taps out of its slot; a running or patrolled one stays as it is.
    if (e->state == E::GUILD_PANEL_PATROL_TASK_READY) {
        for (int32_t slot = 0; slot < 2; ++slot)
            if (auto held = slotEntry(slot); sameHero(held)) {
                held->state = E::GUILD_PANEL_PATROL_EMPTY;
                slots_.erase(slot);
                slotItems_[size_t(slot)]->setTaskHeroData(nullptr);
            }
        e->state = E::GUILD_PANEL_PATROL_EMPTY;
        redrawRow(e);
        return;
    }
    if (e->state != E::GUILD_PANEL_PATROL_EMPTY) return;
    // The lowest slot without an entry; failing that, the lowest whose entry is free or only chosen.
    std::optional<int32_t> slot;
    for (int32_t i = 0; i < 2 && !slot; ++i)
        if (!slotEntry(i)) slot = i;
    for (int32_t i = 0; i < 2 && !slot; ++i)
        if (auto held = slotEntry(i);
            held->state == E::GUILD_PANEL_PATROL_EMPTY || held->state == E::GUILD_PANEL_PATROL_TASK_READY)
            slot = i;
    if (!slot) return;
    if (auto held = slotEntry(*slot)) {
        held->state = E::GUILD_PANEL_PATROL_EMPTY;
        redrawRow(held);
    }
    e->state = E::GUILD_PANEL_PATROL_TASK_READY;
    slots_[*slot] = e;
    slotItems_[size_t(*slot)]->setTaskHeroData(e);
    redrawRow(e);
}

void GuildPatrol::dispose() {
    tick_ = TimerHandle();
    view_.dispose();
    for (auto& slot : slotItems_) slot->removeFromParent(true);
    GuildSubScreen::dispose();
}

}  // namespace vt
