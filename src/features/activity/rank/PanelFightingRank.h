#pragma once
// The fighting-power ranking screen ("PanelFightingRank"): the leading players (swiped over to the rewards of
// places 1 to 3) on the left under the time left, the player's own block and the threshold rows with their
// claim buttons on the right. It never talks to the server: FightingRankModule fills it and answers its one
// event.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/activity/rank/IPanelFightingRank.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class FightingRankContent;
class ImageWrapper;
class ListPanel;
class ScrollPanel;
class UIAutoNumber;
class UICountdownServerMin;
class UISimpleButton;
class UITextField;

class MyselfRankInfo : public GpuLayerDisplayBase {
public:
    explicit MyselfRankInfo(FightingRankContent* c) : content_(c) {}
    void build();
    void rankInfo(const FightingRankUiDataPtr& d);
    void initRes(const TextureMapPtr& atlas);
    void hide() override;

    // --- state (tests)
    const std::shared_ptr<UITextField>& noRankText() const { return noRank_; }
    const std::shared_ptr<UIAutoNumber>& placeNumber() const { return place_; }
    const std::shared_ptr<UITextField>& guildText() const { return guild_; }
    const std::shared_ptr<UITextField>& fightingText() const { return fighting_; }
    const std::string& bustPath() const { return bustPath_; }

private:
    void loadBust(const std::string& path);
    FightingRankContent* content_;
    std::shared_ptr<UITextField> noRank_, name_, guild_, level_, fighting_;
    std::shared_ptr<UIAutoNumber> place_;
    gpu::SpritePtr bustHolder_;
    std::shared_ptr<ImageWrapper> bust_;
    std::string bustPath_;
    uint64_t generation_ = 0;
    bool emblem_ = false;
};

// One page of the leading-players column: three place blocks of players or of place rewards.
class FightingRankTop3Item : public ListItem {
public:
    static constexpr int32_t WIDTH = 260, HEIGHT = 460;
    void initData(const ListItemDataPtr& data) override;
    // The names shown in the blocks ("可能就是你" for a missing player), empty on a rewards page (tests).
    const std::vector<std::string>& names() const { return names_; }
    size_t rewardCards() const { return cards_; }

private:
    std::vector<std::string> names_;
    size_t cards_ = 0;
};

// The entries of one page: players (null entries: missing places) or place rewards.
class FightingRankTop3Page : public ListItemData {
public:
    std::vector<FightingRankUiDataPtr> players;
    std::vector<FightingRankBonusUiDataPtr> rewards;
    bool isRewards = false;
};

class FightingRankTop3 : public GpuLayerDisplayBase {
public:
    explicit FightingRankTop3(FightingRankContent* c) : content_(c) {}
    void build();
    void initTop3Info(const std::optional<std::vector<FightingRankUiDataPtr>>& players,
                      const std::vector<FightingRankBonusUiDataPtr>& rewards);
    void onPage(int32_t page);
    const std::shared_ptr<UITextField>& hintText() const { return hint_; }
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<ScrollPanel>& view() const { return view_; }
    void dispose() override;

private:
    FightingRankContent* content_;
    std::shared_ptr<UITextField> hint_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
};

class FightingRankBonusItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 730, HEIGHT = 150;
    void initData(const ListItemDataPtr& data) override;
    // Keeps the record and draws only the state part again.
    void refreshData(const FightingRankBonusUiDataPtr& d);
    void onClaim();
    const FightingRankBonusUiDataPtr& row() const { return row_; }
    const std::shared_ptr<UISimpleButton>& button() const { return button_; }
    const std::shared_ptr<UITextField>& claimedText() const { return claimed_; }
    size_t rewardCards() const { return cards_; }
    size_t emptySlots() const { return empty_; }

private:
    FightingRankBonusUiDataPtr row_;
    std::shared_ptr<GpuLayerDisplayBase> state_;
    std::shared_ptr<UISimpleButton> button_;
    std::shared_ptr<UITextField> claimed_;
    size_t cards_ = 0, empty_ = 0;
};

class FightingRankBonus : public GpuLayerDisplayBase {
public:
    static constexpr int32_t WIDTH = 730, HEIGHT = 450;
    explicit FightingRankBonus(FightingRankContent* c) : content_(c) {}
    void build();
    void showFightingRankBonusList(const std::vector<FightingRankBonusUiDataPtr>& rows);
    void refreshData(const FightingRankBonusUiDataPtr& row);
    // The list's first offset: the row before the first unclaimed one on top, the last three at the end.
    static double scrollOffsetOf(const std::vector<FightingRankBonusUiDataPtr>& rows);
    FightingRankBonusItem* row(size_t i) const;
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<ScrollPanel>& view() const { return view_; }
    void dispose() override;

private:
    FightingRankContent* content_;
    std::vector<FightingRankBonusUiDataPtr> rows_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
};

class FightingRankContent : public GpuContentDisplayBase {
public:
    static constexpr int32_t HELP_FIGHTING_RANK = 106;
    static constexpr const char* ACTIVITY_FOLDER = "ui_assets/panel/activity";

    FightingRankContent();
    void setSize(double w, double h) override;
    void show() override;
    void clearPanel();
    void dispose() override;

    void mySelfRankInfo(const FightingRankUiDataPtr& d);
    void showFightingRankBonusList(const std::vector<FightingRankBonusUiDataPtr>& rows);
    void refreshData(const FightingRankBonusUiDataPtr& row);
    void initTop3Info(const std::optional<std::vector<FightingRankUiDataPtr>>& players,
                      const std::vector<FightingRankBonusUiDataPtr>& rewards);
    void lastTime(double endMs);
    void onClickTopBack();
    void raise(const std::shared_ptr<DisplayEvent>& e);

    // The time-left text of s seconds when a day or more is left; empty below a day (the countdown runs).
    static std::string daysLeftText(int64_t seconds);

    // --- state (tests)
    bool built() const { return timeText_ != nullptr; }
    MyselfRankInfo& own();
    FightingRankTop3& top3();
    FightingRankBonus& bonus();
    const std::shared_ptr<UITextField>& timeText() const { return timeText_; }
    const std::shared_ptr<UITextField>& timeLabel() const { return timeLabel_; }
    const std::unique_ptr<UICountdownServerMin>& countdown() const { return countdown_; }

private:
    void onLoaded();
    void onActivityLoaded(const TextureMapPtr& map);
    void ensureAtlas();
    void runTimeLeft();

    double w_ = 1280, h_ = 720;
    double endMs_ = 0;
    std::shared_ptr<MyselfRankInfo> own_;
    std::shared_ptr<FightingRankTop3> top3_;
    std::shared_ptr<FightingRankBonus> bonus_;
    std::shared_ptr<UITextField> timeLabel_, timeText_;
    std::unique_ptr<UICountdownServerMin> countdown_;
    bool activityLoading_ = false;
};

class PanelFightingRank : public GpuDisplayBase, public IPanelFightingRank {
public:
    static constexpr const char* EVENT_PANEL_FIGHTING_RANK_BONUS_RECEIVE_CLICK =
        IPanelFightingRank::EVENT_PANEL_FIGHTING_RANK_BONUS_RECEIVE_CLICK;
    PanelFightingRank();
    std::vector<std::string> eventList() const override { return {EVENT_PANEL_FIGHTING_RANK_BONUS_RECEIVE_CLICK}; }
    void setSize(double w, double h) override { content_->setSize(w, h); }
    void show() override {
        content_->show();
        GpuDisplayBase::show();
    }
    void clearPanel() override { content_->clearPanel(); }
    void mySelfRankInfo(const FightingRankUiDataPtr& d) override { content_->mySelfRankInfo(d); }
    void showFightingRankBonusList(const std::vector<FightingRankBonusUiDataPtr>& rows) override {
        content_->showFightingRankBonusList(rows);
    }
    void initTop3Info(const std::optional<std::vector<FightingRankUiDataPtr>>& players,
                      const std::vector<FightingRankBonusUiDataPtr>& rewards) override {
        content_->initTop3Info(players, rewards);
    }
    void lastTime(double endMs) override { content_->lastTime(endMs); }
    void refreshData(const FightingRankBonusUiDataPtr& row) override { content_->refreshData(row); }
    const std::shared_ptr<FightingRankContent>& rankContent() const { return content_; }

private:
    std::shared_ptr<FightingRankContent> content_;
};

void installFightingRankScreen();

}  // namespace vt
