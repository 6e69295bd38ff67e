#pragma once
// The hero sub-menu: the player's hero with seven buttons that open the hero-development features. An open
// button stops the scene taking touches and calls cbClickBtn with its key; a locked one shows its opening
// bubble. The movie's end gives touches back (cbAniFinished). The hero takes taps here only to keep them from
// what lies below.
#include <memory>

#include "display/panel/UIDummy.h"
#include "features/home/ui/HomeSceneMc.h"

namespace vt {

class HomeShowTowPanelMultiLayer : public HomeSceneMc {
public:
    static constexpr const char* MOVIE = "panel_new_home_showtowpanel";

    static std::shared_ptr<HomeShowTowPanelMultiLayer> create(GpuContentDisplayBase* content, double width, double height);

    Fn<void()> cbAniFinished;

    void setHeroRes(const gpu::DisplayObjectPtr& hero, const std::string& avatarId, bool inStage = false);
    void refreshBtn(const HomeBtnTablePtr& open) override;
    void setTipsVisible(const HomeBtnTablePtr& tips) override;

protected:
    HomeShowTowPanelMultiLayer() = default;
    void onRelease(int32_t key, double stageX, double stageY) override;

private:
    void wire(double height);
    void onMovieEnd(MultiLayerMc*, const amf::Value&);
    std::shared_ptr<UIDummy> heroTouch_;
};

}  // namespace vt
