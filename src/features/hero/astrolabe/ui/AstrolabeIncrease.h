#pragma once
// The chart bonus pane of the astrolabe detail (its second tab): one row per chart bonus with its description,
// its attribute and its state, an activate button on the rows whose quota is met. Rebuilt by each showList;
// after a successful activation the module redraws the one row.
#include <cstdint>
#include <memory>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/hero/astrolabe/AstrolabeViews.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ListPanel;
class ScrollPanel;

class AstrolabeIncreaseItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 515, HEIGHT = 130;
    void initData(const ListItemDataPtr& data) override;
    // Draws the row from a view without taking it as the list's entry.
    void draw(const AstrolabeIncreaseUiDataPtr& view);
    const AstrolabeIncreaseUiDataPtr& shown() const { return shown_; }
    bool hasButton() const { return button_ != nullptr; }
    bool activatedTextShown() const { return activated_; }
    // The row's activate button: raises the activation event with the drawn view.
    void onActivate();

private:
    AstrolabeIncreaseUiDataPtr shown_;
    gpu::DisplayObjectPtr button_;
    bool activated_ = false;
};

class AstrolabeIncrease : public GpuLayerDisplayBase {
public:
    static constexpr int32_t VIEW_W = 515, VIEW_H = 520;
    static std::shared_ptr<AstrolabeIncrease> create(GpuContentDisplayBase* content);
    explicit AstrolabeIncrease(GpuContentDisplayBase* content) : c_(content) {}
    ~AstrolabeIncrease() override;

    void showList(const std::vector<AstrolabeIncreaseUiDataPtr>& ary);
    void refreshIncreaseData(const AstrolabeIncreaseUiDataPtr& view);
    void dispose() override;

    // The list body's first offset for n rows whose first activatable row is k.
    static double initialOffset(int32_t n, int32_t k);

    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<ScrollPanel>& view() const { return view_; }

private:
    void init();
    void dropList();

    GpuContentDisplayBase* c_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
};

}  // namespace vt
