#pragma once
// The favour screen's hero list: every hero as a tall card with its favour level, four cards a page. A drawing
// flies the first page's cards in one a frame ("chapter_fade_in") before the paged list takes their place; a
// chosen card flies the shown page's cards out ("chapter_fade_out_0".."3") and the hide callback runs five
// frames later, while those copies may still be playing. Cards of heroes the player does not own are locked
// but open their detail all the same.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "model/view/HeroFavourUiData.h"
#include "widgets/scroll/ChapterTileFlight.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ImageWrapper;
class ListPanel;
class ScrollPanel;
class UIGrid9Manager;

// One hero card, 280 by 550: frame, portrait, name, and the favour level or the lock.
class HeroFavourItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 280, HEIGHT = 550;
    static constexpr int32_t PORTRAIT_W = 237;
    ~HeroFavourItem() override;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    const std::shared_ptr<HeroFavourUiData>& favour() const { return favour_; }
    // The portrait's file, and whether its image is in.
    const std::string& portraitPath() const { return path_; }
    bool portraitShown() const { return portrait_ != nullptr; }
    bool locked() const { return lock_ != nullptr; }

protected:
    // The fade-out's copy stands 170 left and 258 up, so its motion turns it about the card's middle.
    virtual bool asFlyingCopy() const { return false; }

private:
    void loadPortrait();

    std::shared_ptr<HeroFavourUiData> favour_;
    std::string path_;
    std::shared_ptr<ImageWrapper> portrait_;
    gpu::SpritePtr portraitHolder_;
    std::shared_ptr<UIGrid9Manager> lock_;
    uint64_t generation_ = 0;
};

class HeroFavourAniItem : public HeroFavourItem {
protected:
    bool asFlyingCopy() const override { return true; }
};

class FavourListContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t PER_PAGE = 4;
    static constexpr int32_t HAND_OVER_FRAMES = ChapterTileFlight::HAND_OVER_FRAMES;

    static std::shared_ptr<FavourListContent> create(GpuContentDisplayBase* host);
    explicit FavourListContent(GpuContentDisplayBase* host);
    ~FavourListContent() override;

    void showChapterList(const std::vector<std::shared_ptr<HeroFavourUiData>>& list);
    void hide() override;
    void registerAniHideCallback(std::function<void()> fn) { aniHide_ = std::move(fn); }
    void refreshFavourData(const std::shared_ptr<HeroFavourUiData>& view);
    void setSize(double w, double h) {
        w_ = w;
        h_ = h;
    }
    void dispose() override;

    std::function<void(const std::shared_ptr<HeroFavourUiData>&)> cbClickItem;
    // A card chosen: the content hears of it first, then the event goes out.
    void onTap(ListItem* item);

    // --- state (tests)
    bool listAttached() const;
    bool flyingIn() const { return flight_.flyingIn(); }
    size_t flyingOutTiles() const { return flight_.flyingOutTiles(); }
    bool handOverPending() const { return flight_.handOverPending(); }
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<ScrollPanel>& view() const { return view_; }
    const std::vector<std::shared_ptr<HeroFavourUiData>>& stored() const { return list_data_; }

private:
    void dropList();
    int32_t shownPage() const;

    GpuContentDisplayBase* host_;
    std::vector<std::shared_ptr<HeroFavourUiData>> list_data_;
    bool hasList_ = false;
    double w_ = 1280, h_ = 720;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
    ChapterTileFlight flight_;
    std::function<void()> aniHide_;
};

}  // namespace vt
