#pragma once
// The display side of one battle unit that its combat state calls: the hp bar and name label the scene holds,
// the buff clips (over the head and the aura on the scene, at the feet on the unit), the size of its figure,
// and its floating numbers on the battle scene. A unit without one runs headless.
#include <map>
#include <memory>
#include <vector>

#include "battle/rules/IBattleUnitView.h"
#include "battle/view/BattleScene.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Sprite.h"

namespace vt {
class ActionEffectBuff;
class ArmatureAgent;
class GpuAnimation;
class BattleUnit;
class UIHp;
class UITextField;
}  // namespace vt

namespace vt {

class BattleUnitView : public IBattleUnitView {
public:
    static constexpr double HP_BAR_WIDTH = 60;
    static constexpr double HP_BAR_HEIGHT = 6;

    // figure: the display whose bounds give the unit's size (its skeletal figure or current action clip).
    BattleUnitView(std::weak_ptr<BattleScene> scene, TextureMapPtr mapCommonRes, int32_t group);

    void setFigure(gpu::DisplayObjectPtr figure) {
        disposeShakes();
        figure_ = std::move(figure);
    }
    // The unit's skeletal figure: put on the unit's display, it plays the unit's actions and reports each
    // action's end back to the unit.
    void attachFigure(const std::shared_ptr<BattleUnit>& unit, std::shared_ptr<ArmatureAgent> agent);
    const std::shared_ptr<ArmatureAgent>& figureAgent() const { return agent_; }
    // Takes the figure off its unit and off the clock.
    void dispose();
    // The bar (a plain one until buildBars gives it its style); the scene holds it only once built.
    const gpu::SpritePtr& hpBar() const { return hpBar_; }
    bool barsBuilt() const { return barsBuilt_; }
    double hpFill() const { return pct_; }
    // The name label's holder (null without a label) and its text.
    const gpu::SpritePtr& nameHolder() const { return nameHolder_; }
    const std::shared_ptr<UITextField>& nameText() const { return nameText_; }
    // The layer over the figure for the clips at the unit's feet.
    const gpu::SpritePtr& foreground() const { return foreground_; }
    // The front-most layer on the unit, for the hit sparks.
    const gpu::SpritePtr& sparkLayer() const { return sparks_; }
    static constexpr const char* HIT_SOUND = "fight/default_hitsound";
    // The buff clip shown for a buff id, or null.
    std::shared_ptr<ActionEffectBuff> buffClip(int32_t buffId) const;

    ~BattleUnitView() override;

    bool playAction(const std::string& code, bool loop) override;
    void removeCurrAction(const std::string& code) override;
    bool isActionPlaying(const std::string& code) const override;
    void setBlockAddRemove(bool v) override;
    void refreshHpBar(double pct) override;
    void buildBars(const HpBarStyle& bar, const NameLabel* label) override;
    double hpBarWidth() const override;
    double hpBarHeight() const override;
    double nameHolderWidth() const override;
    double nameHolderHeight() const override;
    void placeCompanions(const CompanionPlaces& places) override;
    void showOnTopLayer(const std::shared_ptr<gpu::DisplayObject>& obj) override;

    bool hasBuffClip(int32_t buffType, bool debuff) const override;
    void showBuffClip(int32_t buffId, int32_t buffType, bool debuff, BuffClipPlace place, double offsetY,
                      double scale) override;
    void removeBuffClip(int32_t buffId) override;
    void reattachBuffClip(int32_t buffId, BuffClipPlace place) override;
    void hideBarsAndBuffClips(bool dispose) override;
    void leaveDisplay(bool dispose) override;
    void playAttackerShake() override;
    void playTargetShake() override;
    void stopShakes() override;
    bool isTargetShaking() const;
    void playHitFx(bool combatUnit, double angle, double height, bool withSound) override;
    void freeze() override;
    void defreeze() override;
    double currentActionHeight() const override;
    double unitWidth() const override;
    void addDamageNum(int32_t value, bool critical, int32_t group, int32_t supress, double x, double y,
                      bool healing) override;

private:
    struct Clip {
        std::shared_ptr<ActionEffectBuff> mc;
        BuffClipPlace place = BuffClipPlace::OverHeadLoop;
    };
    gpu::TexturePtr commonTexture(const std::string& name) const;
    void attachClip(const Clip& clip);
    void placeClip(const Clip& clip) const;
    void takeOffDisplay(bool dispose);
    // A shake player of a common motion on the content, built on first use; kept after it ends.
    std::shared_ptr<GpuAnimation> shake(std::shared_ptr<GpuAnimation>& slot, const char* motion,
                                        const gpu::DisplayObjectPtr& content);
    void disposeShakes();
    bool facingLeft() const;

    std::weak_ptr<BattleScene> scene_;
    std::weak_ptr<BattleUnit> unit_;
    TextureMapPtr map_;
    gpu::DisplayObjectPtr figure_;
    std::shared_ptr<ArmatureAgent> agent_;
    // The action the figure plays, shared with its completion callback.
    std::shared_ptr<std::string> playing_ = std::make_shared<std::string>();
    gpu::SpritePtr hpBar_;
    gpu::QuadPtr fill_;
    std::shared_ptr<UIHp> styledBar_;
    double pct_ = 1;
    bool barsBuilt_ = false;
    gpu::SpritePtr nameHolder_;
    std::shared_ptr<UITextField> nameText_;
    gpu::SpritePtr foreground_ = gpu::Sprite::create();
    gpu::SpritePtr sparks_ = gpu::Sprite::create();
    std::map<int32_t, Clip> clips_;
    // Clips taken off while one of them may still be inside its own end callback: released on the next show.
    std::vector<std::shared_ptr<ActionEffectBuff>> retired_;
    CompanionPlaces places_;
    std::shared_ptr<GpuAnimation> attackerShake_, targetShake_;
    bool frozen_ = false;
};

}  // namespace vt
