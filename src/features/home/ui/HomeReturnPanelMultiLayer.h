#pragma once
// The town played on leaving the hero sub-menu: the sub-menu's seven icons fly back among the buildings, and the
// scene then stands as the home scene until the home panel is next shown. Everything of the town holds here,
// except that the icons never take touches, the bubble holder lets touches through to what lies below, and a
// tips refresh puts the hero mark on at once.
#include <memory>

#include "features/home/ui/HomeShowMultiLayer.h"

namespace vt {

class HomeReturnPanelMultiLayer : public HomeShowMultiLayer {
public:
    static constexpr const char* MOVIE = "panel_new_home_returnpanel";

    static std::shared_ptr<HomeReturnPanelMultiLayer> create(GpuContentDisplayBase* content, double width, double height);

    void refreshBtn(const HomeBtnTablePtr& open) override;
    void setTipsVisible(const HomeBtnTablePtr& tips) override;
    // Does nothing; kept for the scenes' common calls.
    void hide() {}

protected:
    HomeReturnPanelMultiLayer() = default;
    void wire(double height) override;
};

}  // namespace vt
