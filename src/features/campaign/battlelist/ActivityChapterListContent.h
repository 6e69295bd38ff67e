#pragma once
// The activity groups' tiles: a title and a paged row of four tiles a page. Each drawing flies the first page's
// tiles in one frame apart (motion "chapter_fade_in") before the tappable list replaces them; leaving for a
// group's stages flies the shown page's tiles out (motions "chapter_fade_out_0".."3") and hands over five
// frames later, while those copies may still be playing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "screens/activity/ActivityUiData.h"
#include "widgets/scroll/ChapterTileFlight.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ActivityBattleListContent;
class ListPanel;
class ScrollPanel;
class UICountdownMin;

// One group's tile, 230 by 413: open (attempts and cooldown, tappable), closed (its opening time) or locked
// (the level that unlocks it).
class ActivityChapterItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 230, HEIGHT = 413;
    ActivityChapterItem();
    ~ActivityChapterItem() override;
    // Temporary tiles of the fly-in start no countdown.
    bool isCountDown = true;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    // Draws the group picture once the picture folder is in (a no-op without a record).
    void drawPicture();
    void stopCountdown();

    const ActivityChapterUiDataPtr& record() const { return record_; }
    const std::shared_ptr<UITextField>& timesText() const { return times_; }
    const std::shared_ptr<UITextField>& cdLabel() const { return cdLabel_; }
    const std::shared_ptr<UITextField>& cdText() const { return cdText_; }
    const std::shared_ptr<UITextField>& openText() const { return open_; }
    const std::shared_ptr<UITextField>& nameText() const { return name_; }
    bool countingDown() const { return counting_; }

protected:
    // The fade-out copy is drawn around the tile's centre, with no touch area and a fixed cooldown text.
    virtual bool asFlyingCopy() const { return false; }

private:
    void onCountdownEnd();
    ActivityChapterUiDataPtr record_;
    std::shared_ptr<UITextField> times_, cdLabel_, cdText_, open_, name_;
    std::unique_ptr<UICountdownMin> countdown_;
    bool counting_ = false;
};

class ActivityChapterAniItem : public ActivityChapterItem {
public:
    ActivityChapterAniItem() { isCountDown = false; }

protected:
    bool asFlyingCopy() const override { return true; }
};

class ActivityChapterListContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t PER_PAGE = 4;
    static constexpr int32_t COLUMN_PITCH = 221;
    static constexpr int32_t HAND_OVER_FRAMES = ChapterTileFlight::HAND_OVER_FRAMES;
    static constexpr double LIST_X = 110, LIST_Y = 140;

    static std::shared_ptr<ActivityChapterListContent> create(ActivityBattleListContent* host);
    explicit ActivityChapterListContent(ActivityBattleListContent* host);
    ~ActivityChapterListContent() override;

    void showChapterList(const std::vector<ActivityChapterUiDataPtr>& records);
    void hide() override;
    // Drops a fade-out's pending hand-over (the screen is left before it).
    void cancelHide();
    void registerAniHideCallback(std::function<void()> fn) { aniHide_ = std::move(fn); }
    // Draws the shown tiles' pictures (the picture folder arrived).
    void repaint();
    void dispose() override;

    // --- state (tests)
    bool flyingIn() const { return flight_.flyingIn(); }
    bool handOverPending() const { return flight_.handOverPending(); }
    bool listAttached() const;
    size_t stillTiles() const { return flight_.stillTiles().size(); }
    size_t flyingInTiles() const { return flight_.flyingInTiles(); }
    size_t flyingOutTiles() const { return flight_.flyingOutTiles(); }
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<ScrollPanel>& view() const { return view_; }
    const std::shared_ptr<UITextField>& titleText() const { return titleText_; }
    void onTap(ListItem* item);

private:
    void buildTitle();
    void dropList();

    ActivityBattleListContent* host_;
    std::vector<ActivityChapterUiDataPtr> records_;
    bool hasRecords_ = false;
    std::shared_ptr<GpuLayerDisplayBase> title_;
    std::shared_ptr<UITextField> titleText_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
    ChapterTileFlight flight_;
    std::function<void()> aniHide_;
};

}  // namespace vt
