#pragma once
// The task screen ("PanelBonus"): four tabs (main line, daily, mail, friends' gifts from left to right), a
// scrolled strip of task cards for the list tabs and the gift view for the friends tab. It computes nothing:
// the task controller fills it and answers its events. What it is given before its texture folder
// "ui_assets/panel/bonus" has loaded (the list, its kind, the tab dots, the gifts left) is kept and shown when
// it builds. The back button returns home, which disposes the screen.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/task/IPanelBonus.h"

namespace vt {

class BonusFriendContent;
class BonusItem;
class ListPanel;
class ScrollPanel;
class UITabGroup;

class BonusContent : public GpuContentDisplayBase {
public:
    static constexpr const char* TEXTURE_FOLDER = "ui_assets/panel/bonus";
    static constexpr int32_t HELP_PAGE = 102;
    BonusContent();
    void setSize(double w, double h) override;
    void show() override;
    void dispose() override;
    // Leaving the screen hands its folder back; the home screen loads it again before the next opening.
    void clearPanel();

    void showBonus(const std::vector<BonusUiDataPtr>& rows, int32_t kind);
    void showFriendsBonus(const std::vector<BonusFriendUiDataPtr>& rows);
    void setTipsVisible(int32_t kind, bool visible);
    void lastReceiveTime(int32_t left);
    void refreshReceive(const BonusFriendUiDataPtr& row);
    void guideReceiveBonus(int32_t index);
    void guideClickTab(int32_t kind);

    // Tab position of a kind: main line 0, daily 1, mail 2, friends 3.
    static int32_t positionOf(int32_t kind);
    bool built() const { return built_; }
    const std::shared_ptr<UITabGroup>& tabs() const { return tabs_; }
    const std::shared_ptr<BonusFriendContent>& friendView() const { return friends_; }
    std::vector<BonusItem*> cards() const;
    std::optional<int32_t> currentKind() const { return kind_; }
    bool tipVisible(int32_t kind) const { return tips_[positionOf(kind)]; }

private:
    void build();
    void buildTabs();
    void apply();
    void onTab(int32_t kind);
    void clearLists();

    double w_ = 1280, h_ = 720;
    bool built_ = false;
    std::optional<int32_t> kind_;
    std::vector<BonusUiDataPtr> rows_;
    std::vector<BonusFriendUiDataPtr> friendRows_;
    std::optional<int32_t> left_;
    bool tips_[4] = {false, false, false, false};
    std::shared_ptr<UITabGroup> tabs_;
    std::shared_ptr<BonusFriendContent> friends_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
};

class PanelBonus : public GpuDisplayBase, public IPanelBonus {
public:
    PanelBonus();
    std::vector<std::string> eventList() const override {
        return {EVENT_PANEL_BONUS_TAB_DAILY_CLICK,       EVENT_PANEL_BONUS_TAB_MAIN_LINE_CLICK,
                EVENT_PANEL_BONUS_TAB_MAIL_CLICK,        EVENT_PANEL_BONUS_TAB_FRIENDS_CLICK,
                EVENT_PANEL_BONUS_DAILY_RECEIVE_CLICK,   EVENT_PANEL_BONUS_MAIN_LINE_RECEIVE_CLICK,
                EVENT_PANEL_BONUS_MAIL_RECEIVE_CLICK,    EVENT_PANEL_BONUS_FRIENDS_RECEIVE_CLICK};
    }
    void setSize(double w, double h) override { content_->setSize(w, h); }
    void show() override { content_->show(); }
    void clearPanel() override { content_->clearPanel(); }
    void showBonus(const std::vector<BonusUiDataPtr>& rows, int32_t kind) override { content_->showBonus(rows, kind); }
    void showFriendsBonus(const std::vector<BonusFriendUiDataPtr>& rows) override { content_->showFriendsBonus(rows); }
    void setTipsVisible(int32_t kind, bool visible) override { content_->setTipsVisible(kind, visible); }
    void lastReceiveTime(int32_t left) override { content_->lastReceiveTime(left); }
    void refreshReceive(const BonusFriendUiDataPtr& row) override { content_->refreshReceive(row); }
    void guideReceiveBonus(int32_t index) { content_->guideReceiveBonus(index); }
    void guideClickTab(int32_t kind) { content_->guideClickTab(kind); }
    const std::shared_ptr<BonusContent>& bonusContent() const { return content_; }

private:
    std::shared_ptr<BonusContent> content_;
};

}  // namespace vt
