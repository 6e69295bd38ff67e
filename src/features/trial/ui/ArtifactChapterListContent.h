#pragma once
// The chapter view of the artifact trial screen: one card per chapter (name, picture, the rewards it yields) in
// a paged row of four. A tap on a card, or the tutorial's tap by index, raises the chapter event; a drag across
// the cards chooses nothing (the scroll view makes the list untouchable while it is dragged). Shown, the opening
// page's cards fly in one a frame ("chapter_fade_in") before the paged list takes their place; hidden, the list
// goes at once, the shown page's cards fly out ("chapter_fade_out_0".."3") and the hide callback runs five
// frames later, while they may still be flying.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/trial/ArtifactTrialViews.h"
#include "widgets/scroll/ChapterTileFlight.h"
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

protected:
    // The fly-out's copy is drawn 170 left and 258 up without the touch area, so its motion turns it about the
    // card's middle.
    virtual bool asFlyingCopy() const { return false; }

private:
    ArtifactChapterUiDataPtr record_;
    size_t rewardCards_ = 0;
};

class ArtifactChapterAniItem : public ArtifactChapterItem {
protected:
    bool asFlyingCopy() const override { return true; }
};

class ArtifactChapterListContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t PER_PAGE = 4;
    static constexpr double LIST_Y = 90;
    static constexpr int32_t HAND_OVER_FRAMES = ChapterTileFlight::HAND_OVER_FRAMES;

    static std::shared_ptr<ArtifactChapterListContent> create(ArtifactInstNewContent* host);
    explicit ArtifactChapterListContent(ArtifactInstNewContent* host);
    ~ArtifactChapterListContent() override;

    void showChapterList(const std::vector<ArtifactChapterUiDataPtr>& records);
    // The list goes at once; the shown page's cards fly out and the hide callback follows.
    void hide() override;
    void registerAniHideCallback(std::function<void()> fn) { aniHide_ = std::move(fn); }
    void guideClickChapter(int32_t index);
    void repaint();
    void dispose() override;

    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<ScrollPanel>& view() const { return view_; }
    ArtifactInstNewContent* host() const { return host_; }
    // --- state (tests)
    bool listAttached() const { return holder_->parent() == panelTopLayer().get(); }
    bool flyingIn() const { return flight_.flyingIn(); }
    size_t flyingInTiles() const { return flight_.flyingInTiles(); }
    size_t stillTiles() const { return flight_.stillTiles().size(); }
    size_t flyingOutTiles() const { return flight_.flyingOutTiles(); }
    bool handOverPending() const { return flight_.handOverPending(); }

private:
    void onTap(ListItem* item);
    void dropList();
    std::shared_ptr<ArtifactChapterItem> card(int32_t at, bool copy) const;

    ArtifactInstNewContent* host_;
    std::vector<ArtifactChapterUiDataPtr> records_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
    ChapterTileFlight flight_;
    std::function<void()> aniHide_;
};

}  // namespace vt
