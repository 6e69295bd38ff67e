#pragma once
// The display side of one battle unit that its combat state calls: its art descriptor, its figure (one
// skeletal figure, or one frame clip per action built once and kept) with the action's sound and shadow, the
// action effects (caster clips on the unit, top clips on the screen, path and target clips on the lanes, the
// screen shake, black screen, flashscreen and time slow), the hp bar and name label the scene holds, the buff
// clips (over the head and the aura on the scene, at the feet on the unit), the bust portrait for the cut-ins,
// and its floating numbers on the battle scene. A unit without one runs headless.
//
// Layers on the unit node, back to front: shadow, background effects, figure, foreground effects, hit sparks;
// all but the shadow follow the unit layer's offset (the kick bounce).
#include <map>
#include <memory>
#include <vector>

#include "battle/rules/IBattleUnitView.h"
#include "battle/view/BattleScene.h"
#include "core/events/GlobalTimer.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Sprite.h"

namespace vt {
namespace sound {
class SoundChannel;
}
class ActionEffectBuff;
class ActionEffectSkill;
class ActionEffectBlkScreen;
class ActionEffectFlashScreen;
class ActionEffectScreenShake;
class ActionEffectTimeSlow;
class ActionMc;
class ArmatureAgent;
class InfoAction;
class InfoEffect;
class InfoUnit;
class PetUnit;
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
    // What the attacker shake and the kick bounce move: the skeletal display or the frame clips' layer.
    const gpu::DisplayObjectPtr& figure() const { return figure_; }
    // Takes the figure off its unit and off the clock.
    void dispose();
    // The scene that shows what the unit plays (action effects, buff clips, bubbles). Going on to another
    // block's scene, the buff clips that stand in the scene rather than on the unit leave the old one, which is
    // disposed with what it holds; the new scene puts them back when it takes the unit.
    std::shared_ptr<BattleScene> shownScene() const { return scene_.lock(); }
    void changeScene(const std::shared_ptr<BattleScene>& scene);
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
    // The layer behind the figure for the "caster_bg" clips, and the one under everything for the shadow.
    const gpu::SpritePtr& background() const { return background_; }
    const gpu::SpritePtr& shadowLayer() const { return shadow_; }
    // The current frame clip (null for a skeletal figure or before the first action) and the clip cache.
    const std::shared_ptr<ActionMc>& currentClip() const { return currentMc_; }
    std::shared_ptr<ActionMc> cachedClip(const std::string& code) const;
    // The effects this unit shows now.
    const std::shared_ptr<ActionEffectSkill>& casterEffect() const { return caster_; }
    const std::shared_ptr<ActionEffectSkill>& casterBgEffect() const { return casterBg_; }
    const std::shared_ptr<ActionEffectSkill>& topEffect() const { return top_; }
    const std::map<int32_t, std::shared_ptr<ActionEffectSkill>>& flyingEffects() const { return flying_; }
    const std::shared_ptr<ActionEffectBlkScreen>& blackScreen() const { return blackScreen_; }
    const std::shared_ptr<ActionEffectFlashScreen>& flashScreen() const { return flashScreen_; }
    bool timeSlowing() const { return bool(timeSlow_); }
    // The bust portrait loaded for the cut-ins (null without one).
    const gpu::DisplayObjectPtr& portrait() const { return portrait_; }
    static constexpr const char* BUST_FOLDER = "art_assets/bust/";
    // The picture of a unit's bust, by its resource id.
    static std::string bustPath(const std::string& resId) { return std::string(BUST_FOLDER) + resId + ".png"; }
    // The development anchor and box (null until shown).
    const gpu::SpritePtr& developmentMarkers() const { return markers_; }
    // The companion, when one is given (the battle gives none).
    void setPet(std::shared_ptr<PetUnit> pet);
    const std::shared_ptr<PetUnit>& petUnit() const { return pet_; }
    static constexpr const char* HIT_SOUND = "fight/default_hitsound";
    // The buff clip shown for a buff id, or null.
    std::shared_ptr<ActionEffectBuff> buffClip(int32_t buffId) const;

    ~BattleUnitView() override;

    bool initArt(const std::string& resId) override;
    bool usesFrameClips() const override;
    void loadTextures(Done done) override;
    bool hasPortrait(const std::string& resId) const override;
    void loadPortrait(const std::string& resId, Done done) override;
    double refWidth() const override;
    double refHeight() const override;
    double infoScaleFactor() const override;
    void setLayerUnitY(double v) override;
    void showDevelopmentMarkers(bool box, double width, double height) override;
    void setDummyActionId(const std::string& id) override { dummyActionId_ = id; }

    bool startCasterEffects(const std::string& act, const std::string& group) override;
    bool hasDescription(const std::string& act) const override;
    int32_t pathEffectFrames(const std::string& act, const std::string& group) const override;
    void playPathEffect(const std::string& act, const std::string& group, double fromX, double fromY, double toX,
                        double toY) override;
    bool hasTargetEffect(const std::string& act, const std::string& group) const override;
    void playTargetEffect(const std::string& act, const std::string& group, double x, double y,
                          int32_t addDelay) override;
    bool playTargetScreenShake(const std::string& act, const std::string& group, int32_t addDelay) override;
    void stopScreenShake() override;
    bool hasPet() const override { return pet_ != nullptr; }
    void playPetEffect() override;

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
    void showMiss(double x, double y) override;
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
    // The description of an action: "28" the current astrolabe skill's, "00" the unit's own else the
    // astrolabe action named by the dummy id, any other code the unit's own.
    std::shared_ptr<InfoAction> description(const std::string& act) const;
    std::shared_ptr<InfoEffect> effectOf(const std::string& act, const std::string& type, const std::string& group) const;
    // An effect clip of the action; "00" and "28" take the common atlas first.
    std::shared_ptr<ActionEffectSkill> makeEffect(const std::string& act, const std::shared_ptr<InfoEffect>& info,
                                                  double transX = 0, double transY = 0, double speed = 0);
    bool playFrameClip(const std::string& code, bool loop);
    void stopActionSound(int32_t delayMs);
    void takeOffClip(const std::shared_ptr<ActionMc>& mc);
    void onSparksOffStage(gpu::Event&);
    void startScreenShake(const std::shared_ptr<InfoEffect>& info, int32_t delay);
    // A caster clip ending with its action: moved to the scene's top when kept after it, else released.
    void endCasterEffect(std::shared_ptr<ActionEffectSkill>& slot);
    void releaseEffect(const std::shared_ptr<ActionEffectSkill>& e);
    void disposeScreenEffects();
    void disposeEffects();
    std::shared_ptr<BattleScene> scene() const { return scene_.lock(); }
    double unitScale() const;
    int32_t unitDirection() const;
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

    std::shared_ptr<InfoUnit> info_;
    std::string resId_, dummyActionId_;
    gpu::SpritePtr shadow_ = gpu::Sprite::create();
    gpu::SpritePtr background_ = gpu::Sprite::create();
    gpu::SpritePtr markers_;
    gpu::SpritePtr clipLayer_;
    std::map<std::string, std::shared_ptr<ActionMc>> mcCache_;
    std::shared_ptr<ActionMc> currentMc_;
    // The action's sound: its file and channel, stopped a little after the action ends.
    std::string soundFile_;
    std::shared_ptr<sound::SoundChannel> soundChannel_;
    std::shared_ptr<ActionEffectSkill> caster_, casterBg_, top_;
    // Path and target clips in flight, and caster clips kept on the scene after their action, by serial.
    std::map<int32_t, std::shared_ptr<ActionEffectSkill>> flying_;
    std::map<int32_t, std::shared_ptr<ActionEffectSkill>> kept_;
    std::shared_ptr<ActionEffectScreenShake> shake_;
    std::shared_ptr<ActionEffectBlkScreen> blackScreen_;
    std::shared_ptr<ActionEffectFlashScreen> flashScreen_;
    std::unique_ptr<ActionEffectTimeSlow> timeSlow_;
    TimerHandle shakeFollowUp_;
    gpu::DisplayObjectPtr portrait_;
    std::shared_ptr<PetUnit> pet_;
    double layerUnitY_ = 0;
    bool blockAddRemove_ = false;
    // Expires with the view: effect callbacks arriving later find it gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace vt
