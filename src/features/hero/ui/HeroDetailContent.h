#pragma once
// The detail sub-screen: the hero's description and a two-column sheet of its attributes above 0, in a fixed
// order, flat values cut to whole numbers and rates as percentages with at most one decimal.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/hero/HeroEvents.h"

namespace vt {

class HeroContent;

class HeroDetailContent : public GpuLayerDisplayBase {
public:
    struct Cell {
        int32_t id = 0;
        std::string icon, name, value;
    };
    static std::shared_ptr<HeroDetailContent> create(HeroContent* frame);
    explicit HeroDetailContent(HeroContent* frame) : frame_(frame) {}

    void initData(const HeroUiDataPtr& hero);
    // The sheet's cells of a record, in display order.
    static std::vector<Cell> cellsOf(const HeroUiData& hero);
    // 0.1234 -> "12.3%", 0.3 -> "30%".
    static std::string percent(double v);
    const std::vector<Cell>& cells() const { return cells_; }

private:
    void build();

    HeroContent* frame_;
    std::shared_ptr<GpuLayerDisplayBase> sheet_;
    std::vector<Cell> cells_;
};

}  // namespace vt
