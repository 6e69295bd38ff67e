#pragma once
// The display side of one battle unit that its combat state calls: the hp bar (hidden until the first loss),
// the size of its figure, and its floating numbers on the battle scene. A unit without one runs headless.
#include <memory>

#include "battle/rules/IBattleUnitView.h"
#include "battle/view/BattleScene.h"
#include "platform/gpu/Quad.h"

namespace vt {
class ArmatureAgent;
class BattleUnit;
}  // namespace vt

namespace vt {

class BattleUnitView : public IBattleUnitView {
public:
    static constexpr double HP_BAR_WIDTH = 60;
    static constexpr double HP_BAR_HEIGHT = 6;

    // figure: the display whose bounds give the unit's size (its skeletal figure or current action clip).
    BattleUnitView(std::weak_ptr<BattleScene> scene, TextureMapPtr mapCommonRes, int32_t group);

    void setFigure(gpu::DisplayObjectPtr figure) { figure_ = std::move(figure); }
    // The unit's skeletal figure: put on the unit's display, it plays the unit's actions and reports each
    // action's end back to the unit.
    void attachFigure(const std::shared_ptr<BattleUnit>& unit, std::shared_ptr<ArmatureAgent> agent);
    const std::shared_ptr<ArmatureAgent>& figureAgent() const { return agent_; }
    // Takes the figure off its unit and off the clock.
    void dispose();
    // The bar the scene puts on its hp layer.
    const gpu::SpritePtr& hpBar() const { return hpBar_; }
    double hpFill() const { return fill_->scaleX(); }

    ~BattleUnitView() override;

    bool playAction(const std::string& code, bool loop) override;
    void removeCurrAction(const std::string& code) override;
    bool isActionPlaying(const std::string& code) const override;
    void setBlockAddRemove(bool v) override;
    void freeze() override;
    void defreeze() override;
    void leaveDisplay(bool dispose) override;
    void hideBarsAndBuffClips(bool dispose) override;
    double hpBarWidth() const override { return HP_BAR_WIDTH; }
    double hpBarHeight() const override { return HP_BAR_HEIGHT; }
    void placeCompanions(const CompanionPlaces& places) override;
    void showOnTopLayer(const std::shared_ptr<gpu::DisplayObject>& obj) override;
    void refreshHpBar(double pct) override;
    double currentActionHeight() const override;
    double unitWidth() const override;
    void addDamageNum(int32_t value, bool critical, int32_t group, int32_t supress, double x, double y,
                      bool healing) override;

private:
    std::weak_ptr<BattleScene> scene_;
    TextureMapPtr map_;
    gpu::DisplayObjectPtr figure_;
    std::shared_ptr<ArmatureAgent> agent_;
    // The action the figure plays, shared with its completion callback.
    std::shared_ptr<std::string> playing_ = std::make_shared<std::string>();
    gpu::SpritePtr hpBar_;
    gpu::QuadPtr fill_;
};

}  // namespace vt
