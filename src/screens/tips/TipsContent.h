#pragma once
// The tips bubble beside a pressed card: the record's name and tip text in a bubble that stands left of the card
// (right of it when there is no room), kept inside the screen vertically, with an arrow pointing at the card.
#include <cstdint>
#include <memory>

#include "display/panel/GpuContentDisplayBase.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class UIGrid9Manager;
class UITextField;

class TipsContent : public GpuContentDisplayBase {
public:
    static constexpr double WIDTH = 305;

    struct Placement {
        double x = 0, y = 0;
        double arrowY = 0;
        bool rightOfCard = false;  // the arrow then stands at the bubble's left edge, pointing left
    };
    static Placement place(double cardX, double cardY, double cardW, double bubbleW, double bubbleH, double arrowH,
                           double screenH);

    TipsContent();
    void setSize(double w, double h) override;
    void showTips(const RewardUiDataPtr& data, double x, double y, double cardW);
    void refreshTips(const RewardUiDataPtr& data);
    void hide() override;

    const gpu::SpritePtr& bubble() const { return bubble_; }
    const std::shared_ptr<UITextField>& nameText() const { return name_; }
    const std::shared_ptr<UITextField>& tipText() const { return tip_; }
    const gpu::ImagePtr& arrow() const { return arrow_; }
    double bubbleHeight() const { return bubbleH_; }

private:
    void build();
    void fill();

    double w_ = 1280, h_ = 720;
    bool built_ = false;
    gpu::SpritePtr bubble_ = gpu::Sprite::create();
    std::shared_ptr<UIGrid9Manager> bg_;
    std::shared_ptr<UITextField> name_, tip_;
    gpu::ImagePtr arrow_;
    RewardUiDataPtr data_;
    double cardX_ = 0, cardY_ = 0, cardW_ = 0;
    double bubbleH_ = 0;
};

}  // namespace vt
