#pragma once
// The unseal view: the charge progress (a bar and its percent), the item one charge takes and the charge
// button. A new fraction above the shown one animates the bar and the percent over 15 frames and sets the end
// value on the 16th; a bar that ends full tells the module (the completion event). The button is always
// enabled: the server refuses a charge without the item.
#include <cstdint>
#include <memory>
#include <string>

#include "core/events/GlobalTimer.h"
#include "features/artifact/ArtifactViews.h"
#include "features/artifact/ui/ArtifactLayer.h"

namespace vt {

class ShareProgress;
class UIGrid9Manager;
class UISimpleButton;
class UITextField;

class ArtifactOpen : public ArtifactLayer {
public:
    static constexpr double BAR_W = 300;
    static std::shared_ptr<ArtifactOpen> create(GpuContentDisplayBase* host);
    explicit ArtifactOpen(GpuContentDisplayBase* host) : ArtifactLayer(host) {}

    void consumeData(const RewardUiDataPtr& item);
    void openPct(double fraction);
    void guideInpourPower();
    // The bar's track and fill are pictures of the screen's own folder: a view made while only the common
    // atlas was in draws its bar again once the folder is in, at the fill it stands at.
    void screenFolderLoaded();
    void dispose() override;

    std::string percentText() const;
    double barFill() const { return fill_; }
    const std::shared_ptr<ShareProgress>& bar() const { return bar_; }
    const gpu::ImagePtr& track() const { return track_; }
    const std::shared_ptr<UIGrid9Manager>& plate() const { return plate_; }
    const std::shared_ptr<UISimpleButton>& chargeButton() const { return charge_; }
    // The percent text: one decimal and "%" (37.5%).
    static std::string percentOf(double percent);

private:
    void build();
    void drawBar();
    void onFrame();

    double pct_ = 0, openPct_ = 0, fill_ = 0;
    double fillFrom_ = 0, fillTo_ = 0, pctFrom_ = 0, pctTo_ = 0, pctStep_ = 0;
    int32_t frame_ = 0;
    std::shared_ptr<UITextField> percent_;
    std::shared_ptr<ShareProgress> bar_;
    gpu::ImagePtr track_;
    std::shared_ptr<UIGrid9Manager> plate_;
    std::shared_ptr<GpuLayerDisplayBase> item_;
    std::shared_ptr<UISimpleButton> charge_;
    TimerHandle anim_;
};

}  // namespace vt
