#pragma once
// The fight statistics screen inside the result panel: one row per allied hero that dealt damage or healed,
// on a framed panel centred 35 px below the middle, 80 px a row.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/view/info/FightInfoItem.h"
#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

class FightInfoContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t PANEL_WIDTH = 980;
    static constexpr int32_t ROW_STEP = 80;

    explicit FightInfoContent(GpuContentDisplayBase* content) : content_(content) {}

    void setSize(double w, double h);
    void initFightInfoData(const std::optional<std::vector<FightInfoUiDataPtr>>& rows);

    const std::shared_ptr<GpuLayerDisplayBase>& holder() const { return holder_; }
    const std::vector<std::shared_ptr<FightInfoItem>>& rows() const { return rows_; }
    double panelHeight() const { return panelH_; }

    void dispose() override;

private:
    GpuContentDisplayBase* content_;
    double w_ = 1280, h_ = 720;
    double panelH_ = 0;
    std::shared_ptr<GpuLayerDisplayBase> holder_;
    std::vector<std::shared_ptr<FightInfoItem>> rows_;
};

}  // namespace vt
