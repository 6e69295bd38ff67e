#pragma once
// The chapter tiles of the chapter view: a paged list of four tiles a page, opened on the page of the last
// open chapter. A drawing flies the opening page's tiles in one frame apart on their motion ("chapter_fade_in")
// before the list takes over; a chosen chapter flies the shown page's tiles out ("chapter_fade_out_0".."3") and
// hands over to the stage view five frames later, while those copies may still be playing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "features/campaign/storyline/StorylineUiData.h"
#include "widgets/scroll/ChapterTileFlight.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class BattleListContent;
class ListPanel;
class ScrollPanel;

// One chapter tile, 280 by 550: frame, picture, name, stars or the lock with its opening level.
class ChapterItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 280, HEIGHT = 550;
    void initData(const ListItemDataPtr& data) override;
    const ChapterUiDataPtr& chapter() const { return chapter_; }
    // The lock's level text, or null (open chapters and reached levels have none).
    const std::shared_ptr<UITextField>& openLevelText() const { return openLv_; }
    bool tipsShown() const { return tips_ != nullptr; }

protected:
    // The flying copy of the fade-out has no level text and no touch area.
    virtual bool asFlyingCopy() const { return false; }

private:
    ChapterUiDataPtr chapter_;
    std::shared_ptr<UITextField> openLv_;
    gpu::ImagePtr tips_;
};

class ChapterAniItem : public ChapterItem {
protected:
    bool asFlyingCopy() const override { return true; }
};

class ChapterListContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t PER_PAGE = 4;
    // The four tiles of a page, and the paged view's window, which is wider: a swipe turns the page by the
    // window's width and the page dots centre on it.
    static constexpr int32_t TILES_WIDTH = PER_PAGE * ChapterItem::WIDTH;
    static constexpr int32_t WIDTH = 1280;
    static constexpr int32_t HAND_OVER_FRAMES = ChapterTileFlight::HAND_OVER_FRAMES;

    static std::shared_ptr<ChapterListContent> create(BattleListContent* host);
    explicit ChapterListContent(BattleListContent* host);
    ~ChapterListContent() override;

    void showChapterList(const std::vector<ChapterUiDataPtr>& chapters);
    void hide() override;
    void registerAniHideCallback(std::function<void()> fn) { aniHide_ = std::move(fn); }
    void refreshChapterData(const ChapterUiDataPtr& chapter);
    // Draws the shown tiles again (the chapter pictures arrived).
    void repaint();
    void dispose() override;

    // The first chapter of the opening page: the last open one's position, lowered to a multiple of four.
    static int32_t pageStartOf(const std::vector<ChapterUiDataPtr>& chapters);

    // --- state (tests)
    int32_t pageStart() const { return pageStart_; }
    bool flyingIn() const { return flight_.flyingIn(); }
    bool listAttached() const;
    size_t stillTiles() const { return flight_.stillTiles().size(); }
    size_t flyingInTiles() const { return flight_.flyingInTiles(); }
    size_t flyingOutTiles() const { return flight_.flyingOutTiles(); }
    int32_t shownPage() const;
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<ScrollPanel>& view() const { return view_; }

private:
    void dropList();
    void onTap(ListItem* item);

    BattleListContent* host_;
    std::vector<ChapterUiDataPtr> chapters_;
    bool hasChapters_ = false;
    int32_t pageStart_ = 0;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
    ChapterTileFlight flight_;
    std::function<void()> aniHide_;
};

}  // namespace vt
