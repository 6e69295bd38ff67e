#pragma once
// The chapter view of the artifact trial screen: one card per chapter (name, picture, the rewards it yields) in
// a paged row of four. A tap on a card, or the tutorial's tap by index, raises the chapter event; a drag across
// the cards chooses nothing (the scroll view makes the list untouchable while it is dragged).
#include <cstdint>
#include <memory>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/trial/ArtifactTrialViews.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ArtifactInstNewContent;
class ListPanel;
class ScrollPanel;

class ArtifactChapterItem : public ListItem {
public:
    static constexpr int32_t CELL_W = 300, CELL_H = 550;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    void drawPicture();
    // The card's tap: the chapter event, when the list takes touches.
    void tap();
    const ArtifactChapterUiDataPtr& record() const { return record_; }
    size_t rewardCards() const { return rewardCards_; }

private:
    ArtifactChapterUiDataPtr record_;
    size_t rewardCards_ = 0;
};

class ArtifactChapterListContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t PER_PAGE = 4;
    static constexpr double LIST_Y = 90;

    static std::shared_ptr<ArtifactChapterListContent> create(ArtifactInstNewContent* host);
    explicit ArtifactChapterListContent(ArtifactInstNewContent* host);
    ~ArtifactChapterListContent() override;

    void showChapterList(const std::vector<ArtifactChapterUiDataPtr>& records);
    void guideClickChapter(int32_t index);
    void repaint();
    void dispose() override;

    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<ScrollPanel>& view() const { return view_; }
    ArtifactInstNewContent* host() const { return host_; }

private:
    void onTap(ListItem* item);

    ArtifactInstNewContent* host_;
    std::vector<ArtifactChapterUiDataPtr> records_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
};

}  // namespace vt
