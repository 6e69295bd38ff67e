#pragma once
// The display side of a battle unit that the unit and its combat state call: its art and textures, the figure's
// actions and their sounds, the action effects (caster, path, target clips and screen effects), shakes and hit
// sparks, buff clips, the hp bar and name label and where they sit, and the floating numbers. The battle
// presentation implements it; without one (or with this do-nothing default) the calls draw nothing, so a battle
// runs headless. What reaches battle state (completions, positions, the death timing) stays with the unit.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vt {

namespace gpu {
class DisplayObject;
}

class IBattleUnitView {
public:
    using Done = std::function<void()>;
    virtual ~IBattleUnitView() = default;

    // --- art
    // Reads the unit's art descriptor from the art cache; false when there is none for the resource.
    virtual bool initArt(const std::string& /*resId*/) { return false; }
    // Frame-clip figures need their textures before an action can be built; skeletal ones do not.
    virtual bool usesFrameClips() const { return false; }
    // Loads the descriptor's texture folder; done when it is loaded (at once when there is nothing to load).
    virtual void loadTextures(Done done) { done(); }
    // The bust portrait for the leader-skill cut-ins: whether the resource has one, and loading it (done after).
    virtual bool hasPortrait(const std::string& /*resId*/) const { return false; }
    virtual void loadPortrait(const std::string& /*resId*/, Done done) { done(); }
    // The descriptor's reference width and height (0 without a descriptor) and scale (1 without one).
    virtual double refWidth() const { return 0; }
    virtual double refHeight() const { return 0; }
    virtual double infoScaleFactor() const { return 1; }

    // --- actions
    // Plays an action on the figure (looping or once) with its sound and reports its end through the unit's
    // onActionCompleted; false when the figure or its clip cannot be built.
    virtual bool playAction(const std::string& /*code*/, bool /*loop*/) { return false; }
    // Ends the current action's figure, shadow and sound, its caster, background and top effects (those kept
    // after the action move to the scene) and the screen effects this unit started.
    virtual void removeCurrAction(const std::string& /*code*/) {}
    // Whether the action's figure is playing now.
    virtual bool isActionPlaying(const std::string& /*code*/) const { return false; }
    virtual double currentActionHeight() const { return 0; }
    virtual double unitWidth() const { return 0; }
    // The astrolabe skill action that "00" falls back to.
    virtual void setDummyActionId(const std::string& /*id*/) {}
    // While set, moving the unit between display parents neither stops nor restarts its clips.
    virtual void setBlockAddRemove(bool /*v*/) {}
    // The unit layer's vertical offset (the kick bounce lifts the figure and its effects, not its shadow).
    virtual void setLayerUnitY(double /*v*/) {}
    // Development mode: an anchor at the unit's origin and, with box, the reference rectangle centred on it.
    virtual void showDevelopmentMarkers(bool /*box*/, double /*width*/, double /*height*/) {}

    // --- action effects (the group is the skill effect's group; "default" when none)
    // The action's caster clips, its screen shake, black screen, flashscreen and time slow; true when a screen
    // shake was started for this unit.
    virtual bool startCasterEffects(const std::string& /*act*/, const std::string& /*group*/) { return false; }
    // Whether the action has a description at all.
    virtual bool hasDescription(const std::string& /*act*/) const { return false; }
    // The frame length of the action's path effect in the group; negative without a path effect.
    virtual int32_t pathEffectFrames(const std::string& /*act*/, const std::string& /*group*/) const { return -1; }
    // One path clip from the unit's point to the target point.
    virtual void playPathEffect(const std::string& /*act*/, const std::string& /*group*/, double /*fromX*/,
                                double /*fromY*/, double /*toX*/, double /*toY*/) {}
    virtual bool hasTargetEffect(const std::string& /*act*/, const std::string& /*group*/) const { return false; }
    // One target clip at the point, shown after its own delay plus addDelay frames.
    virtual void playTargetEffect(const std::string& /*act*/, const std::string& /*group*/, double /*x*/,
                                  double /*y*/, int32_t /*addDelay*/) {}
    // The action's target screen shake after its delay plus addDelay frames; true when it has one.
    virtual bool playTargetScreenShake(const std::string& /*act*/, const std::string& /*group*/,
                                       int32_t /*addDelay*/) {
        return false;
    }
    // Stops the battle's screen shake (the one this unit started).
    virtual void stopScreenShake() {}

    // --- shakes, sparks, freeze
    virtual void playAttackerShake() {}
    virtual void playTargetShake() {}
    virtual void stopShakes() {}
    // A hit spark; angle in radians, height above the feet.
    virtual void playHitFx(bool /*combatUnit*/, double /*angle*/, double /*height*/, bool /*withSound*/) {}
    // The miss text of a dodged hit at (x, y) in the unit layer; it leaves and is released when it ends.
    virtual void showMiss(double /*x*/, double /*y*/) {}
    // Pauses (and resumes) the figure with its sound, the shakes, every effect and buff clip; freezing also ends
    // a time slow this unit started, for good.
    virtual void freeze() {}
    virtual void defreeze() {}

    // --- buff clips (the placement by buff type is the unit's)
    enum class BuffClipPlace { OverHeadLoop, OverHeadOnce, FeetScaled, FeetUnscaled, Aura };
    // Whether the common battle art has a clip for the buff type.
    virtual bool hasBuffClip(int32_t /*buffType*/, bool /*debuff*/) const { return false; }
    // Shows the clip of one buff: offsetY above the unit's point for the scene-held ones, scale for the ones at
    // the feet. A one-shot clip reports its end through the unit's buffClipEnded.
    virtual void showBuffClip(int32_t /*buffId*/, int32_t /*buffType*/, bool /*debuff*/, BuffClipPlace /*place*/,
                              double /*offsetY*/, double /*scale*/) {}
    virtual void removeBuffClip(int32_t /*buffId*/) {}
    // Puts a stored clip back on its layer (the scene added the unit again).
    virtual void reattachBuffClip(int32_t /*buffId*/, BuffClipPlace /*place*/) {}
    // Takes every buff clip, the bar and the name label off the display (released when dispose is true).
    virtual void hideBarsAndBuffClips(bool /*dispose*/) {}
    // The unit leaves the display: its buff clips, bar and name label leave theirs (released when dispose is
    // true) and its hit sparks are dropped.
    virtual void leaveDisplay(bool /*dispose*/) {}

    // --- hp bar, name label and the companions that follow the unit
    struct HpBarStyle {
        std::string fill, background;
        double width = 0;
        bool shownFromStart = true;
    };
    struct NameLabel {
        std::string text;
        std::array<uint32_t, 4> colors{};  // a colour set of the text kit
    };
    virtual void buildBars(const HpBarStyle& /*bar*/, const NameLabel* /*label*/) {}
    // The hp bar's fill (0 to 1); shown once below 1.
    virtual void refreshHpBar(double /*pct*/) {}
    // Sizes of the bar and the label holder (0 without them).
    virtual double hpBarWidth() const { return 0; }
    virtual double hpBarHeight() const { return 0; }
    virtual double nameHolderWidth() const { return 0; }
    virtual double nameHolderHeight() const { return 0; }
    struct CompanionPlaces {
        double barX = 0, barY = 0, labelX = 0, labelY = 0;
        // Scene-held buff clips: x, and y before each clip's own offset.
        double buffX = 0, buffY = 0;
        double bubbleX = 0, bubbleY = 0, emojiX = 0, emojiY = 0;
        // Where the pet companion heads for, and its height.
        double petX = 0, petY = 0;
    };
    virtual void placeCompanions(const CompanionPlaces& /*places*/) {}
    // A text bubble or emoji the stage gives: onto the scene's top-most layer.
    virtual void showOnTopLayer(const std::shared_ptr<gpu::DisplayObject>& /*obj*/) {}
    // The pet companion (none is attached by the battle) and its skill clip.
    virtual bool hasPet() const { return false; }
    virtual void playPetEffect() {}

    // A floating number at (x, y) in the unit layer: value without sign, heal style for a positive change.
    virtual void addDamageNum(int32_t /*value*/, bool /*critical*/, int32_t /*group*/, int32_t /*supress*/,
                              double /*x*/, double /*y*/, bool /*healing*/) {}
};

}  // namespace vt
