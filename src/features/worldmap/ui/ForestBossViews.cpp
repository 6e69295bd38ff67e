#include "features/worldmap/ui/ForestBossViews.h"

#include <algorithm>
#include <cstdio>

#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/worldmap/IPanelForest.h"
#include "features/worldmap/ui/ForestSearch.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {

// A tap area takes touches only when it is made with a click handler; the real one is registered after.
DummyFn touchOn() { return DummyFn([](UIDummy*, int32_t, int32_t) {}); }

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

void raise(GpuContentDisplayBase* host, const MessagePtr& e) {
    if (host && host->panel()) host->panel()->invokeCallback(e);
}

std::string rewardLine(const std::vector<RewardUiDataPtr>& rewards) {
    std::string out;
    for (size_t i = 0; i < rewards.size() && i < 3; ++i)
        if (rewards[i]) out += (out.empty() ? "" : "  ") + rewards[i]->name + " x" + std::to_string(int64_t(rewards[i]->designAmount));
    return out;
}

}  // namespace

std::string forestPercentText(double fraction) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f%%", fraction * 100);
    return buf;
}

// ------------------------------------------------------------------------------------------------ boss list

void ForestUIBoss::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

void ForestUIBoss::showForestBossList(const std::vector<ForestBossUiDataPtr>& rows) {
    hide();
    rows_ = rows;
    list_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(list_);
    list_->addText({.text = text("UI_FOREST_BOSS_CLIKC_SHOW_DAMAGE"), .fontSize = 20, .x = 60, .y = 80});
    if (rows_.empty()) {
        empty_ = list_->addText({.text = text("UI_FOREST_BOSS_NONE"), .fontSize = 24, .x = int32_t(w_ / 2), .y = 300,
                                 .multilineW = 800, .align = 1});
        return;
    }
    for (size_t i = 0; i < rows_.size(); ++i) {
        const auto& r = rows_[i];
        if (!r) continue;
        const double y = ROW_TOP + ROW_H * double(i);
        if (auto band = list_->addBottomChild(host_, {.texture = "forest_boss_row_bg", .x = 60, .y = y, .width = w_ - 120, .height = ROW_H - 10}))
            if (r->isFinder) band->setColor(0x40C040);  // the player's own find
        list_->addTopChild(host_, {.texture = "forest_boss_head", .x = 80, .y = y + 15});
        auto portrait = list_->addDummy(host_, {.x = 80, .y = int32_t(y) + 15, .width = 110, .height = 110, .onClick = touchOn()});
        if (portrait) {
            portrait->isOutCallback = false;
            portrait->registerOutClickCallback(DummyFn([](UIDummy*, int32_t, int32_t) {}));
            portrait->registerClickCallback(DummyFn([this, i](UIDummy*, int32_t, int32_t) { tapPortrait(i); }));
        }
        const std::string name = r->boss ? "Lv" + std::to_string(r->boss->level) + " " + r->boss->name : std::string();
        list_->addText({.text = name, .fontSize = 24, .color = ColorUtil::yellow(), .x = 210, .y = int32_t(y) + 15});
        list_->addText({.text = text("UI_FOREST_BOSS_BONUS_FINDER") + ": " + r->finder, .fontSize = 20, .x = 210, .y = int32_t(y) + 50});
        const double p = r->maxHp > 0 ? std::min(r->curHp / r->maxHp, 1.0) : 0;
        list_->addBottomChild(host_, {.texture = "forest_boss_hp_bg", .x = 210, .y = y + 85, .width = 300, .height = 18});
        if (p > 0) list_->addTopChild(host_, {.texture = "forest_boss_hp_line", .x = 210, .y = y + 85, .width = 300 * p, .height = 18});
        list_->addText({.text = forestPercentText(p), .fontSize = 18, .x = 360, .y = int32_t(y) + 85, .align = 1});
        countdowns_.push_back(list_->addText({.text = text("UI_FOREST_BOSS_CLOSE_TXT") +
                                                      ForestSearch::countdownText(r->lastTime - Utility::getServerTime()),
                                              .fontSize = 20, .x = 540, .y = int32_t(y) + 15}));
        std::string rewards = rewardLine(r->findeBonseAry);
        if (r->takePartInBonuse) rewards += "  " + rewardLine({r->takePartInBonuse});
        if (r->helpBonuse) rewards += "  " + rewardLine({r->helpBonuse});
        list_->addText({.text = rewards, .fontSize = 18, .x = 540, .y = int32_t(y) + 60});
        if (auto b = std::dynamic_pointer_cast<UISimpleButton>(list_->addButton(
                host_, {.icon = "forest_action_point_icon", .text = text("UI_FOREST_BOSS_FIGHT_BTN") + " " + std::to_string(r->needActionPoint),
                        .x = int32_t(w_) - 300, .y = int32_t(y) + 30, .width = 200})))
            b->registerClickBtnCallback(ButtonFn([this, i](const amf::Value&) { tapFight(i); }));
    }
    tick_ = GlobalTimer::instance().addOwnedTimerCallback(TimerFn(this, &ForestUIBoss::tick), 1000);
}

void ForestUIBoss::tick() {
    const double now = Utility::getServerTime();
    for (size_t i = 0; i < countdowns_.size() && i < rows_.size(); ++i)
        if (countdowns_[i] && rows_[i])
            countdowns_[i]->setText(text("UI_FOREST_BOSS_CLOSE_TXT") + ForestSearch::countdownText(rows_[i]->lastTime - now));
}

double ForestUIBoss::getBossBonuseItemY(const ForestBossUiDataPtr& boss) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (boss && rows_[i] && rows_[i]->id == boss->id) return panelBottomLayer()->localToGlobal({0, ROW_TOP + ROW_H * double(i)}).y;
    return 0;
}

void ForestUIBoss::tapFight(size_t row) {
    if (row >= rows_.size()) return;
    auto e = std::make_shared<ForestBossEvent>(IPanelForest::EVENT_BOSS_FIGHT_BTN);
    e->bossData = rows_[row];
    raise(host_, e);
}

void ForestUIBoss::tapPortrait(size_t row) {
    if (row >= rows_.size()) return;
    auto e = std::make_shared<ForestBossEvent>(IPanelForest::EVENT_BOSS_VIEW_DAMAGE);
    e->bossData = rows_[row];
    raise(host_, e);
}

void ForestUIBoss::hide() {
    // The countdowns end with the list: a closed screen refreshes nothing.
    tick_ = TimerHandle();
    countdowns_.clear();
    empty_.reset();
    if (list_) {
        removeChild(list_);
        list_->dispose();
        list_.reset();
    }
}

void ForestUIBoss::dispose() {
    hide();
    host_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

// ------------------------------------------------------------------------------------------------ rewards

void ForestBossBonus::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

void ForestBossBonus::showForestBossBonus(const std::vector<ForestBossBonusUiDataPtr>& rows) {
    if (list_) {
        removeChild(list_);
        list_->dispose();
    }
    empty_.reset();
    rows_ = rows;
    rowViews_.assign(rows_.size(), nullptr);
    claimed_.assign(rows_.size(), false);
    list_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(list_);
    if (rows_.empty()) {
        empty_ = list_->addText({.text = text("UI_FOREST_BOSS_NONE_BONUS"), .fontSize = 24, .x = int32_t(w_ / 2), .y = 300,
                                 .multilineW = 800, .align = 1});
        return;
    }
    list_->addText({.text = text("UI_FOREST_BOSS_CLIKC_SHOW_DAMAGE"), .fontSize = 20, .x = 60, .y = 80});
    for (size_t i = 0; i < rows_.size(); ++i) drawRow(i, rows_[i]);
}

void ForestBossBonus::drawRow(size_t i, const ForestBossBonusUiDataPtr& r) {
    if (rowViews_[i]) {
        list_->removeChild(rowViews_[i]);
        rowViews_[i]->dispose();
    }
    auto row = std::make_shared<GpuLayerDisplayBase>();
    row->setY(ROW_TOP + ROW_H * double(i));
    rowViews_[i] = row;
    list_->addChild(row);
    if (!r) return;
    row->addBottomChild(host_, {.texture = "forest_boss_row_bg", .x = 60, .y = 0, .width = w_ - 120, .height = ROW_H - 10});
    row->addTopChild(host_, {.texture = "forest_boss_head", .x = 80, .y = 15});
    auto portrait = row->addDummy(host_, {.x = 80, .y = 15, .width = 110, .height = 110, .onClick = touchOn()});
    if (portrait) {
        portrait->isOutCallback = false;
        portrait->registerOutClickCallback(DummyFn([](UIDummy*, int32_t, int32_t) {}));
        portrait->registerClickCallback(DummyFn([this, i](UIDummy*, int32_t, int32_t) { tapPortrait(i); }));
    }
    row->addText({.text = r->boss ? r->boss->name : std::string(), .fontSize = 24, .color = ColorUtil::yellow(), .x = 210, .y = 15});
    row->addText({.text = text("UI_FOREST_BOSS_BONUS_FINDER") + ": " + r->finder, .fontSize = 20, .x = 210, .y = 50});
    row->addText({.text = text("UI_FOREST_BOSS_MY_DAMAGE") + " " + forestPercentText(r->damage), .fontSize = 20, .x = 210, .y = 85});
    row->addText({.text = rewardLine(r->bonuseAry), .fontSize = 18, .x = 540, .y = 50});
    if (r->isRecive) {
        claimed_[i] = true;
        row->addText({.text = text("UI_FOREST_RECEIVED_BONUS_TIMES"), .fontSize = 26, .color = ColorUtil::green(),
                      .x = int32_t(w_) - 220, .y = 50, .align = 1});
    } else if (auto b = std::dynamic_pointer_cast<UISimpleButton>(
                   row->addButton(host_, {.text = text("UI_FOREST_CAN_RECEIVE_BONUS_BTN"), .x = int32_t(w_) - 300, .y = 30, .width = 200}))) {
        b->registerClickBtnCallback(ButtonFn([this, i](const amf::Value&) { tapClaim(i); }));
    }
}

void ForestBossBonus::refreshForestBossBonusItem(const ForestBossBonusUiDataPtr& r) {
    if (!r || !list_) return;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i] && rows_[i]->id == r->id) return drawRow(i, r);
}

bool ForestBossBonus::claimedShown(size_t row) const { return row < claimed_.size() && claimed_[row]; }

double ForestBossBonus::getBossBonuseItemY(const ForestBossBonusUiDataPtr& r) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (r && rows_[i] && rows_[i]->id == r->id) return panelBottomLayer()->localToGlobal({0, ROW_TOP + ROW_H * double(i)}).y;
    return 0;
}

void ForestBossBonus::tapClaim(size_t row) {
    if (row >= rows_.size() || claimedShown(row)) return;
    auto e = std::make_shared<ForestBossBonuseEvent>(IPanelForest::EVENT_BOSS_RECEIVE_BONUS_BTN);
    e->bonusData = rows_[row];
    raise(host_, e);
}

void ForestBossBonus::tapPortrait(size_t row) {
    if (row >= rows_.size()) return;
    auto e = std::make_shared<ForestBossBonuseEvent>(IPanelForest::EVENT_VIEW_DAMAGE);
    e->bonusData = rows_[row];
    raise(host_, e);
}

void ForestBossBonus::dispose() {
    host_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

// ------------------------------------------------------------------------------------------------ damage popup

namespace forestui {

void ForestBossDamage::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    removeChildren();
    addBottomChild(host_, {.texture = "blue_arrow_grid9_0", .x = 0, .y = 0, .width = PANEL_W, .height = h_});
    addText({.text = text("UI_FOREST_BOSS_DAMAGE_TXT"), .fontSize = 26, .color = ColorUtil::yellow(), .x = int32_t(PANEL_W / 2),
             .y = 30, .align = 1});
    addBottomChild(host_, {.texture = "forest_damage_header", .x = 40, .y = 70, .width = 520, .height = 30});
    arrow_ = addTopChild(host_, {.texture = "bule_arrow", .x = PANEL_W - 10, .y = 0});
    entries_ = std::make_shared<GpuLayerDisplayBase>();
    entries_->setX(80);
    entries_->setY(110);
    addChild(entries_);
}

void ForestBossDamage::showForestDamage(const std::vector<ForestBossDamageUiDataPtr>& rows) {
    if (!entries_) setSize(w_, h_);
    entries_->removeChildren();
    percents_.clear();
    fills_.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        if (!r) continue;
        const double y = ROW_STEP * double(i);
        entries_->addBottomChild(host_, {.texture = "forest_damage_band", .x = 5, .y = y, .width = 510, .height = 30});
        entries_->addText({.text = r->nickName, .fontSize = 20, .x = 30, .y = int32_t(12 + y) - 10});
        entries_->addBottomChild(host_, {.texture = "forest_damage_bar_bg", .x = 295, .y = 11 + y, .width = BAR_W, .height = 15, .alpha = 0.5});
        const double fill = BAR_W * std::clamp(r->damagePct, 0.0, 1.0);
        fills_.push_back(fill);
        if (fill > 0) entries_->addTopChild(host_, {.texture = "damage_line", .x = 295, .y = 11 + y, .width = fill, .height = 15});
        percents_.push_back(entries_->addText({.text = forestPercentText(r->damagePct), .fontSize = 18, .x = 390, .y = int32_t(15 + y) - 5}));
    }
    // Rows past the panel's height would need the scroll view; they are cut at the panel's foot.
    scrolls_ = ROW_STEP * double(rows.size()) > h_ - 110;
    for (int l = 0; l < GpuLayerDisplayBase::LayerCount; ++l)
        entries_->layer(static_cast<Layer>(l))->setClipRect(scrolls_ ? std::optional<gpu::Rectangle>(gpu::Rectangle{0, 0, 520, h_ - 110}) : std::nullopt);
}

void ForestBossDamage::arrowY(double stageY) {
    if (arrow_) arrow_->setY(stageY + 30);
}

double ForestBossDamage::arrow() const { return arrow_ ? arrow_->y() : 0; }

}  // namespace forestui

}  // namespace vt
