#pragma once
// The trinket transfer screen: the worn trinket (left) and the chosen bag trinket (right), the cost (red, and
// the transfer button disabled, while the top bar's money is below it) and the transfer button. After a
// successful transfer the transfer movie carries the two rolled-attribute blocks and swaps them 6 frames in;
// at its end the sides show each other's former rolled attributes and the confirm button leads back. While it
// plays the screen and the top bar take no touches.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/events/GlobalTimer.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class EquipContent;
class MultiLayerMc;
class TrinketTransferMultiLayerMc;
class UISimpleButton;
class UITextField;

class TrinketTransferContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t SWAP_FRAMES = 6;
    static constexpr double ROW_HEIGHT = 84;  // the transfer and confirm buttons, the rows' tallest items
    static std::shared_ptr<TrinketTransferContent> create(EquipContent* root);
    explicit TrinketTransferContent(EquipContent* root) : root_(root) {}

    std::function<void()> cbConfirm;
    // A UI too short for the sides and the button row under them draws the screen smaller.
    void setSize(double w, double h);
    void setTrinketData(const TrinketUiDataPtr& worn, const TrinketUiDataPtr& bag, const std::shared_ptr<HeroUiData>& hero);
    void needMoney(int32_t money);
    void transferSuccess();
    void onTransfer();
    void onConfirm();
    void dispose() override;

    bool transferEnabled() const;
    bool costShort() const { return costShort_; }
    bool done() const { return done_; }
    const TrinketUiDataPtr& left() const { return leftShown_; }
    const TrinketUiDataPtr& right() const { return rightShown_; }
    const std::shared_ptr<TrinketTransferMultiLayerMc>& movie() const { return movie_; }
    // The rolled-attribute blocks standing in the left and right panels (or lent to the movie).
    const std::shared_ptr<GpuLayerDisplayBase>& leftRows() const { return leftRows_; }
    const std::shared_ptr<GpuLayerDisplayBase>& rightRows() const { return rightRows_; }
    const std::shared_ptr<GpuLayerDisplayBase>& leftPanel() const { return left_; }
    const std::shared_ptr<GpuLayerDisplayBase>& rightPanel() const { return right_; }
    // The button block and the confirm block that takes its place after a transfer.
    const std::shared_ptr<GpuLayerDisplayBase>& buttonRow() const { return buttons_; }
    const std::shared_ptr<GpuLayerDisplayBase>& confirmRow() const { return confirm_; }
    const std::shared_ptr<UISimpleButton>& transferButton() const { return transfer_; }
    const std::shared_ptr<UISimpleButton>& confirmButton() const { return ok_; }
    const gpu::ImagePtr& arrow() const { return arrow_; }

private:
    void build();
    void drawSides();
    std::shared_ptr<GpuLayerDisplayBase> rowsOf(const TrinketUiDataPtr& t, double y) const;
    void swapInMovie();
    void onMovieEnd(MultiLayerMc* mc);

    EquipContent* root_;
    TrinketUiDataPtr worn_, bag_, leftShown_, rightShown_;
    std::shared_ptr<HeroUiData> hero_;
    int32_t money_ = 0;
    bool costShort_ = false, done_ = false;
    std::shared_ptr<GpuLayerDisplayBase> left_, right_, buttons_, confirm_, leftRows_, rightRows_;
    std::shared_ptr<TrinketTransferMultiLayerMc> movie_;
    TimerHandle swap_;
    std::shared_ptr<UISimpleButton> transfer_, ok_;
    std::shared_ptr<UITextField> cost_;
    gpu::ImagePtr arrow_;
};

}  // namespace vt
