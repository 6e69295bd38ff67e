#pragma once
// The animated town: eleven buildings, each the entrance of a feature, the player's hero on the lowest layer
// beneath them, and the top bar and summary widgets above. The scene only reports taps: an open building
// calls cbClickBtn with its key, the hero calls cbClickHero, a locked building shows its opening bubble. A
// release is tested against the building's hexagon and, on a miss, against its neighbours' in order. Until the
// entry movie has ended once, buildings ignore releases (the hero does not wait).
#include <memory>

#include "display/panel/UIDummy.h"
#include "features/home/ui/HomeSceneMc.h"

namespace vt {

class HomeShowMultiLayer : public HomeSceneMc {
public:
    static constexpr const char* MOVIE = "panel_new_home_show";

    static std::shared_ptr<HomeShowMultiLayer> create(GpuContentDisplayBase* content, double width, double height);

    Fn<void()> cbClickHero;

    // A picture of the background layer, when the bottom layer is one; the home content does not call it.
    void setBg(const gpu::DisplayObjectPtr& picture);
    // Empties the hero slot (nothing disposed) and places the hero: a skeletal figure at (0, 200), any other
    // picture centred; the hero mark follows the last tips.
    void setHeroRes(const gpu::DisplayObjectPtr& hero, const std::string& avatarId);
    void refreshBtn(const HomeBtnTablePtr& open) override;
    void setTipsVisible(const HomeBtnTablePtr& tips) override;

    bool isFinished() const { return _isFinished; }
    bool isHeroNew() const { return _isHeroNew; }
    const MultiLayerMcPtr& heroMark() const { return _heroTipsMc; }
    const std::shared_ptr<UIDummy>& heroTouch() const { return heroTouch_; }

protected:
    HomeShowMultiLayer() = default;
    // Wires every layer; the return scene adds its own.
    virtual void wire(double height);
    void wireTown(double height);
    void onRelease(int32_t key, double stageX, double stageY) override;
    // Whether a stage point lies in a building's hexagon.
    bool contains(int32_t key, double stageX, double stageY) const;
    void onMovieEnd(MultiLayerMc*, const amf::Value&);
    bool heroMarkDue(const HomeBtnTablePtr& tips) const;
    void readyHeroMark();
    void putHeroMark(bool on);

    bool _isFinished = false;
    bool _isHeroNew = false;
    MultiLayerMcPtr _heroTipsMc;
    gpu::SpritePtr bgHolder_;
    std::shared_ptr<UIDummy> heroTouch_;
    std::vector<int32_t> _btnOrder;
};

}  // namespace vt
