#pragma once
// The polish material: the bag trinket the polish consumes, the price and the polish button, enabled while a
// target slot is chosen and the top bar's money covers the price. On the server's answer a highlight frame
// runs down the material's rows, slowing down (its waits in frames below), wraps from the last row to the
// first and stops on the row the server moved after 15 moves; 4 frames later the view hands that attribute on.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/events/GlobalTimer.h"
#include "display/anim/MultiLayerAnimation.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/AttributeValue.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class EquipContent;
class UIGrid9Manager;
class UISimpleButton;
class UITextField;

class TrinketPolishDetailContent : public GpuLayerDisplayBase {
public:
    const std::shared_ptr<UISimpleButton>& button() const { return button_; }
    static constexpr std::array<int32_t, 15> WAITS = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 4, 5};
    static constexpr int32_t END_WAIT = 4;
    static constexpr double FRAME_X = 34, FRAME_Y = 245, FRAME_DY = 49;

    static std::shared_ptr<TrinketPolishDetailContent> create(EquipContent* root);
    explicit TrinketPolishDetailContent(EquipContent* root) : root_(root) {}

    // Where the frame starts for the server's row s among n rows: 15 rows before s, counting down with wrap.
    static int32_t startRow(int32_t s, int32_t n) { return n > 0 ? ((s - 15) % n + n) % n : 0; }

    void registerPolishBtnCallback(std::function<void()> f) { polish_ = std::move(f); }
    void registerPolishSuccessCallback(std::function<void(const AttributeValue&, int32_t)> f) { success_ = std::move(f); }
    void initData(const TrinketUiDataPtr& material, double price);
    void polishBtnIsEnabled(bool chosen);
    // Starts the run; false (nothing changes) for a row the material does not have.
    bool loadPolishSuccess(int32_t rightIndex);
    const TrinketUiDataPtr& getData() const { return material_; }
    bool guidePolishEnabled() const;
    void show() override {}
    void hide() override;
    void press();
    void dispose() override;

    // --- for the tests: the row under the frame (-1 while hidden), whether the run goes on, the price in red
    int32_t frameRow() const;
    bool running() const { return bool(step_); }
    bool highlighting() const { return bool(highlight_); }
    bool priceShort() const { return priceShort_; }
    std::string priceText() const;

private:
    void build();
    void applyButtonRule();
    int32_t rows() const;
    void placeFrame();
    void moveFrame();
    void highlight();
    void finish();

    EquipContent* root_;
    TrinketUiDataPtr material_;
    double price_ = 0;
    int32_t serverRow_ = -1, frameRow_ = 0, moves_ = 0;
    bool chosen_ = false, sent_ = false, priceShort_ = false, framed_ = false;
    std::shared_ptr<GpuLayerDisplayBase> content_;
    std::shared_ptr<UIGrid9Manager> frame_;
    std::shared_ptr<UISimpleButton> button_;
    std::shared_ptr<UITextField> priceText_;
    std::function<void()> polish_;
    std::function<void(const AttributeValue&, int32_t)> success_;
    TimerHandle step_;
    MultiLayerAnimationPtr highlight_;
};

}  // namespace vt
