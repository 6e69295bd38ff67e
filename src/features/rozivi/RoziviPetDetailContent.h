#pragma once
// The pet tab's detail layer: one pet with its card, the current level on the left and the next level (or the
// highest-level notice) on the right, its gem slots (up to six) and one button under them, level-up while
// every drawn gem is inlaid, else auto-inlay. A tap on a gem slot opens the gem tip above a dimmed screen
// (inlay, go get, or confirm), or, for a gem that can be synthesized, asks the module for its synthesis view;
// a material of that view opens its own detail. One overlay at a time, faded in; the dim takes every tap
// outside its panel. The layer keeps no game state: every refresh brings a new view record.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/net/Message.h"
#include "display/anim/FadeSlot.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class ItemPetGemBuildUp;
class ItemPetGemBuildUpDetail;
class ItemPetGemDetail;
class LayerSprite;
class ShareSmallUICard;
class UIDummy;
class UISimpleButton;
class UITextField;

// One pane: the current level's, or the next level's with its highest-level notice.
class RoziviPetDetail : public GpuLayerDisplayBase {
public:
    static std::shared_ptr<RoziviPetDetail> create(GpuContentDisplayBase* host, bool isNext);
    RoziviPetDetail(GpuContentDisplayBase* host, bool isNext) : host_(host), isNext_(isNext) {}
    void initData(const RoziviPetUiDataPtr& record);
    void drmonPetLevelMax();
    // The rows drawn: attribute id and value text.
    const std::vector<std::pair<int32_t, std::string>>& rows() const { return rows_; }
    bool maxShown() const { return maxShown_; }
    const gpu::ImagePtr& maxBackground() const { return maxBg_; }
    // The title plate, its label and the row backgrounds: hidden while the highest-level notice shows.
    const std::vector<gpu::DisplayObjectPtr>& frame() const { return frame_; }

private:
    void build();

    GpuContentDisplayBase* host_;
    bool isNext_;
    std::shared_ptr<GpuLayerDisplayBase> values_;
    std::shared_ptr<UITextField> max_;
    gpu::ImagePtr maxBg_;
    std::vector<gpu::DisplayObjectPtr> frame_;
    std::vector<std::pair<int32_t, std::string>> rows_;
    bool maxShown_ = false;
};

class RoziviPetDetailContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t ROZIVI_PET_DETAIL_CONTENT = 0, ROZIVI_PET_ITEM_GEM_DETAIL_CONTENT = 1,
                             ROZIVI_PET_ITEM_GEM_BUILDUP_CONTENT = 2, ROZIVI_PET_ITEM_GEM_BUILDUP_DETAIL_CONTENT = 3;
    static constexpr int32_t MAX_GEMS = 6;
    static constexpr double SLOT_X = 150, SLOT_Y = 330, SLOT_STEP = 110;
    // The pet's card and, beside it, its plate with the level badge and the name.
    static constexpr double CARD_X = 900, CARD_Y = 326, PLATE_X = 994, PLATE_Y = 350, PLATE_W = 170;
    // Where the tutorial's tap on a gem slot stands, whatever the slot: the overlay is placed for it.
    static constexpr double GUIDE_AREA_X = 160;

    static std::shared_ptr<RoziviPetDetailContent> create(GpuContentDisplayBase* host);
    explicit RoziviPetDetailContent(GpuContentDisplayBase* host) : host_(host) {}
    ~RoziviPetDetailContent() override;

    // The screen size, which the overlay's dim covers.
    void setSize(double w, double h);
    void initData(const RoziviPetUiDataPtr& record);
    // Opens the synthesis panel when it is not on screen, and fills it.
    void showItemGemBuildUp(const std::shared_ptr<ItemPetGemBuildUpUiData>& data);
    void roziviPetNextLevel(const RoziviPetUiDataPtr& next);
    void drmonPetLevelMax();
    void hide() override;
    void dispose() override;

    // A tap on the touch area of gem slot i (named by i): the overlay's panel is placed for the area.
    void onSlotArea(UIDummy* area);
    // A tap on gem slot i through its own touch area.
    void onClickSlot(int32_t slot);
    // The tutorial's tap on slot i, through a temporary touch area at GUIDE_AREA_X.
    void guideGemsClick(int32_t slot);
    // The tutorial's inlay through the open gem tip; nothing when no tip is open.
    void guideInsertGemsClick();
    // The next pane is attached to the layer (from the layer's making on).
    bool isDetailContent() const;
    // The gem tip's buttons: inlay, go get, confirm (which only closes it).
    void onTipButton();
    void closeOverlay();
    // An overlay still fading in rests at once in the animation layer.
    void finishOverlayFade();
    // The synthesis panel's material report: the material's detail beside the slot's gem.
    void showMaterialDetail(const ItemPetGemUiDataPtr& gem, const ItemPetGemUiDataPtr& material);
    void onLevelUp();
    void onAutoInsert();

    // --- state readers
    const RoziviPetUiDataPtr& record() const { return record_; }
    int32_t overlayKind() const { return overlay_; }
    // True once the open overlay's fade-in has ended and it rests in the animation layer.
    bool overlayRests() const;
    const std::shared_ptr<ItemPetGemBuildUp>& buildUp() const { return buildUp_; }
    const std::shared_ptr<ItemPetGemBuildUpDetail>& buildUpDetail() const { return buildUpDetail_; }
    bool highlightShown() const;
    double highlightX() const;
    // The dim's place and size in the layer's units.
    const gpu::DisplayObjectPtr& dim() const { return dim_; }
    int32_t tipSlot() const;
    const std::shared_ptr<ItemPetGemDetail>& gemTip() const { return tip_; }
    std::string tipButtonText() const;
    std::string tipStatusText() const;
    std::string tipOwnedText() const;
    bool levelUpShown() const;
    bool autoInsertShown() const;
    const std::shared_ptr<UISimpleButton>& levelUpBtn() const { return levelUp_; }
    const std::shared_ptr<UISimpleButton>& autoInsertBtn() const { return autoInsert_; }
    RoziviPetDetail& current() { return *cur_; }
    RoziviPetDetail& next() { return *next_; }
    size_t slotsDrawn() const { return slotsDrawn_; }
    // The frame of gem slot i, drawn whether or not the pet has a gem there.
    gpu::DisplayObjectPtr slotFrame(int32_t slot) const {
        return slot >= 0 && slot < MAX_GEMS ? slots_[size_t(slot)] : nullptr;
    }

private:
    void build();
    void raise(const MessagePtr& e);
    void openTip(int32_t slot);
    void openOverlay(int32_t kind);
    void placeDim();
    // Where the layer stands in its host content (through the widgets it is merged into).
    gpu::Point originInHost() const;
    void attachNextPane();

    GpuContentDisplayBase* host_;
    RoziviPetUiDataPtr record_;
    std::shared_ptr<RoziviPetDetail> cur_, next_;
    std::shared_ptr<GpuLayerDisplayBase> rebuilt_;
    std::vector<std::shared_ptr<ShareSmallUICard>> cards_;
    std::shared_ptr<UISimpleButton> levelUp_, autoInsert_;
    std::array<gpu::DisplayObjectPtr, MAX_GEMS> slots_;
    gpu::DisplayObjectPtr highlight_;
    // The overlays: each panel on a root of its own; the open one stands with the dim in the overlay box,
    // which fades in and then rests in the animation layer.
    std::shared_ptr<ItemPetGemDetail> tip_;
    std::shared_ptr<ItemPetGemBuildUp> buildUp_;
    std::shared_ptr<ItemPetGemBuildUpDetail> buildUpDetail_;
    gpu::DisplayObjectPtr dim_;
    gpu::SpritePtr overlayBox_;
    std::shared_ptr<LayerSprite> tipRoot_, buildUpRoot_, buildUpDetailRoot_;
    FadeSlot fade_;
    double w_ = 1280, h_ = 720;
    int32_t overlay_ = -1;
    size_t slotsDrawn_ = 0;
};

}  // namespace vt
