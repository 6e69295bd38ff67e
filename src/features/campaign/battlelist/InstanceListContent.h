#pragma once
// The stage list of the stage view: one row a stage (boss head, name, three star slots and the selection
// frame, or a "not open" plate), one open stage selected at a time, and the normal/elite tabs above it, which
// ask for the chapter at the same position in the other campaign.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Installed.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "features/campaign/storyline/StorylineUiData.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class BattleListContent;
class ListPanel;
class ScrollPanel;
class ShareSmallUICard;
class UIDummy;
class UITabGroup;
class UIGrid9Manager;

class InstanceItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 395, HEIGHT = 125;
    void initData(const ListItemDataPtr& data) override;
    // Draws the state part anew (frames, stars, plate).
    void refreshData(const InstanceUiDataPtr& stage);
    void select(bool v);
    bool select() const;
    const InstanceUiDataPtr& stage() const { return stage_; }
    size_t litStars() const { return litStars_; }
    bool notOpenPlate() const { return plate_; }
    bool baseFrameShown() const;
    const std::shared_ptr<ShareSmallUICard>& bossCard() const { return boss_; }

private:
    InstanceUiDataPtr stage_;
    std::shared_ptr<GpuLayerDisplayBase> state_;
    std::shared_ptr<UIGrid9Manager> selection_;
    gpu::DisplayObjectPtr base_;
    std::shared_ptr<ShareSmallUICard> boss_;
    size_t litStars_ = 0;
    bool plate_ = false;
};

// The tutorial's question of the stage list, installed by the program; until then the elite tabs are there.
class InstanceListFeatureLink : public Installed<InstanceListFeatureLink> {
public:
    // Whether the elite campaign's tabs are there at all.
    virtual bool heroTabOpen() { return true; }
};

class InstanceListContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t VIEW_HEIGHT = 503;
    static constexpr int32_t ROWS_SHOWN = 4;

    static std::shared_ptr<InstanceListContent> create(BattleListContent* host);
    explicit InstanceListContent(BattleListContent* host) : host_(host) {}
    ~InstanceListContent() override;

    void showInstanceList(const std::vector<InstanceUiDataPtr>& stages, const std::string& chapterId, bool elite = false);
    void registerItemClickCallback(std::function<void(const InstanceUiDataPtr&)> fn) { click_ = std::move(fn); }
    void refreshInstanceData(const InstanceUiDataPtr& stage);
    void setGuideShowInstanceInfo(int32_t position) { guideIndex_ = position; }
    void instListCurTab(int32_t tab);
    // A disabled elite tab is covered by a touch area that answers as the tab would.
    void heroIsEnabled(bool enabled);
    bool heroCoverShown() const;
    void hide() override { guideIndex_ = -1; }
    void clearPanel() { guideIndex_ = -1; }
    void dispose() override;

    // The selected position of a drawing: the guide index when set, else the default stage (none: -1).
    static int32_t selectedIndexOf(const std::vector<InstanceUiDataPtr>& stages, int32_t guideIndex);
    // How far the list scrolls so that the selected row shows.
    static int32_t scrollOffsetOf(size_t count, int32_t selected);

    // --- state (tests)
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<ScrollPanel>& view() const { return view_; }
    InstanceItem* row(size_t i) const;
    int32_t scrollOffset() const { return offset_; }
    void onTap(ListItem* item);

private:
    void build();
    void onTab(int32_t tab);
    void dropList();

    BattleListContent* host_;
    std::vector<InstanceUiDataPtr> stages_;
    std::string chapterId_;
    bool elite_ = false;
    std::function<void(const InstanceUiDataPtr&)> click_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
    std::shared_ptr<UITabGroup> tabs_;
    std::shared_ptr<UIDummy> heroCover_;
    int32_t guideIndex_ = -1;
    int32_t offset_ = 0;
};

}  // namespace vt
