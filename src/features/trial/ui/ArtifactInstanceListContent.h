#pragma once
// The difficulty list of the artifact trial screen: one row per difficulty of the chosen chapter (portrait,
// name, earned stars and best time for an open difficulty, a not-open mark for a locked one), the selected
// row highlighted and scrolled to the top. A tap on an open row that is not selected moves the highlight and
// calls the item callback once; locked and selected rows ignore taps.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/trial/ArtifactTrialViews.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ArtifactInstNewContent;
class ListPanel;
class ScrollPanel;
class ShareSmallUICard;
class UITextField;

class ArtifactInstanceItem : public ListItem {
public:
    static constexpr int32_t ROW_W = 365, ROW_H = 125, PORTRAIT = 110;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    void setSelect(bool v);
    bool select() const;
    const ArtifactInstanceUiDataPtr& record() const { return record_; }
    const std::shared_ptr<UITextField>& bestTime() const { return bestTime_; }
    int32_t litStars() const { return litStars_; }
    bool notOpenMark() const { return notOpen_ != nullptr; }
    const std::shared_ptr<ShareSmallUICard>& portrait() const { return portrait_; }

private:
    ArtifactInstanceUiDataPtr record_;
    std::shared_ptr<ShareSmallUICard> portrait_;
    gpu::DisplayObjectPtr normal_, selected_;
    std::shared_ptr<UITextField> bestTime_, notOpen_;
    int32_t litStars_ = 0;
};

class ArtifactInstanceListContent : public GpuLayerDisplayBase {
public:
    static constexpr double LIST_W = 365, LIST_H = 503;
    using ItemFn = std::function<void(const ArtifactInstanceUiDataPtr&)>;

    static std::shared_ptr<ArtifactInstanceListContent> create(ArtifactInstNewContent* host);
    explicit ArtifactInstanceListContent(ArtifactInstNewContent* host);
    ~ArtifactInstanceListContent() override;

    void showInstanceList(const std::vector<ArtifactInstanceUiDataPtr>& records);
    void registerItemClickCallback(ItemFn fn) { itemCb_ = std::move(fn); }
    void refreshInstanceData(const ArtifactInstanceUiDataPtr& record);
    void onTap(ListItem* item);
    void dispose() override;

    const std::shared_ptr<ListPanel>& list() const { return list_; }
    int32_t selectedIndex() const { return selected_; }
    const std::vector<ArtifactInstanceUiDataPtr>& records() const { return records_; }

private:
    ArtifactInstNewContent* host_;
    std::vector<ArtifactInstanceUiDataPtr> records_;
    ItemFn itemCb_;
    int32_t selected_ = 0;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
};

}  // namespace vt
