#pragma once
// IStageView: what the battle stage and its block switcher ask of the battle's presentation: the art loads of the
// loading chain, the block scenes (units on the unit layer, depth sort, camera), wave and clear banners, the
// scripted scenes and the screen transitions. The battle presentation implements it; the default is headless:
// every load and every animation ends on the next frame (never inside the call that started it), the camera
// stands at the area's left edge and nothing is drawn. Headless units still stand on a bare unit layer, because
// units walk only on a display tree. A view's pending callbacks die with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/view/dialog/BattleDialogUiData.h"
#include "core/base/Installed.h"
#include "core/events/GlobalTimer.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class BattleStage;
class BattleUnit;

class IStageView : public Installed<IStageView> {
public:
    using Done = std::function<void()>;

    // The stage this view shows, once it is built (its loading has begun); the view holds it weakly.
    virtual void attachStage(const std::shared_ptr<BattleStage>& /*stage*/) {}
    // The battle is over: the view releases its scenes and art.
    virtual void dispose() {}

    // --- loading (each calls done exactly once, one frame later at the earliest)
    // The scene of one block; progress reports (textures done, textures in all).
    virtual void loadScene(int32_t blockIdx, const std::string& sceneId, std::function<void(int32_t, int32_t)> progress,
                           Done done);
    virtual void loadAnimationDescriptions(Done done) { later(std::move(done)); }
    virtual void loadCommonTextures(Done done) { later(std::move(done)); }
    virtual void loadDialogTextures(Done done) { later(std::move(done)); }
    virtual void loadUnitArt(const std::string& resId, Done done) {
        (void)resId;
        later(std::move(done));
    }
    // What the battle's first frames show besides the scene and the units, read while the loading screen is up
    // rather than in those frames: the HUD's pictures, and the busts of the allies of these unit resources.
    virtual void loadHudTextures(const std::vector<std::string>& allyResIds, Done done) {
        (void)allyResIds;
        later(std::move(done));
    }
    virtual void prepareLeaderSkillCutIn() {}
    // The leader-skill cut-in of a caster, over the scene; finished runs once when it ends (at once when the
    // view draws none).
    virtual void showLeaderSkillCutIn(BattleUnit& /*caster*/, Done finished) {
        if (finished) finished();
    }
    // A hero's bust portrait as this battle shows it (the result screen draws it again); null without one.
    virtual gpu::ImagePtr readHeroPortrait(const std::string& /*heroId*/) const { return nullptr; }

    // --- the block's scene
    virtual void showScene(int32_t /*blockIdx*/) {}
    // Off the display at the battle's exit; the stage and its scenes stay for the result screens.
    virtual void hideScene() {}
    // The scene loaded for that block, left by the battle: disposed at once, its atlases kept when a block
    // still to come shows the same scene (the view's dispose releases them then).
    virtual void disposeScene(int32_t /*blockIdx*/, bool /*keepTextures*/) {}
    // Whatever units still stand on the scene loaded for that block. Headless there is one unit layer for every
    // block, which the block shown since has filled again: nothing.
    virtual void removeSceneUnits(int32_t /*blockIdx*/) {}
    virtual void addUnit(BattleUnit& u);
    // Takes a unit out of the scene without disposing of it.
    virtual void removeUnit(BattleUnit& u);
    virtual void removeAllUnits();
    virtual void sortMidLayer() {}
    // The player's unit's marker, the target marker taken off, a lane's highlight.
    virtual void markManualAlly(const std::string& /*unitId*/) {}
    virtual void clearTargetMarker() {}
    // The target marker taken off only when it sits on that unit.
    virtual void clearTargetMarkerOn(BattleUnit& /*u*/) {}
    virtual void showLaneAni(int32_t /*lane*/) {}
    // Chat over a unit: a text bubble, or an emoji picture of an atlas; each goes after 2000 ms.
    virtual void showChatBubble(BattleUnit& /*u*/, const std::string& /*text*/) {}
    virtual void showChatEmoji(BattleUnit& /*u*/, const std::string& /*texture*/, const std::string& /*atlas*/) {}
    // The scene x of the visible screen's left edge, and a camera move there (at once or at the high speed).
    virtual double cameraLeft() const { return cameraLeft_; }
    virtual void moveCameraX(double left, bool fast) {
        (void)fast;
        cameraLeft_ = left;
    }
    // The battle's own camera following the leader: a tween to the left edge at the normal or high speed (or a
    // move at once without tween); while a tween is under way only its destination changes. Headless: at once.
    virtual void aimCamera(double left, bool tween, bool highSpeed) {
        (void)tween;
        (void)highSpeed;
        cameraLeft_ = left;
    }
    // In development mode, where the camera aims: a marker at the leader's x and, when there are any, one at the
    // mean x of the enemies it would chase.
    virtual void showCameraMarkers(double /*leaderX*/, std::optional<double> /*enemiesX*/) {}
    // A battle pause holds, and its end lets go, what the scene plays besides the units: its floating numbers
    // and miss texts, and the screen shake.
    virtual void freezeEffects() {}
    virtual void defreezeEffects() {}
    virtual double sceneWidth() const { return 1280; }
    virtual double sceneScale() const { return 1; }
    // Heights between the unit layer and the block's background (block areas are given in the background's).
    virtual double unitToBgY(double y) const { return y; }
    virtual double bgToUnitY(double y) const { return y; }
    // The scene's own horizontal bound of the camera: the left edge m and the reference width R, so that a
    // left edge stays within m and R - m - the view's width; none without a scene.
    struct SceneBound {
        double left = 0;
        double refWidth = 0;
    };
    virtual std::optional<SceneBound> sceneBound() const { return std::nullopt; }

    // --- banners, scenes, transitions
    // number 0: the final wave.
    virtual void addFightWave(int32_t number, Done done) {
        (void)number;
        later(std::move(done));
    }
    virtual void addClearBanner(Done done) { later(std::move(done)); }
    // A black transition: covered when the view is black, ended when it has gone.
    virtual void blackTransition(Done covered, Done ended);
    virtual void hideLoadingScreen(Done gone) { later(std::move(gone)); }
    virtual void playMusic(const std::string& /*file*/) {}

    // --- what the stage's scripted scenes ask (headless: every completion on the next frame)
    // Every panel hidden and the black backdrop under the scene, before a script's actors come on.
    virtual void showScriptBackdrop() {}
    // Every panel of the UI root hidden (a block is left; its start shows the HUD again).
    virtual void hideAllPanels() {}
    // The backdrop taken away again once the block's own scene is back.
    virtual void hideScriptBackdrop() {}
    // A movie of the scene's story folder on the front effect layer; ended once it has played and been removed
    // (a looping one never ends).
    virtual void playStoryMovie(const std::string& /*name*/, bool loop, Done ended) {
        if (!loop) later(std::move(ended));
    }
    // The scene's state animations of these names one state forward; stable once for each that settles.
    virtual void forwardStateAni(const std::vector<std::string>& names, Done stable) {
        for (size_t i = 0; i < names.size(); ++i) later(stable);
    }
    // The camera glides to the left edge at the high speed; arrived one frame after it is there.
    virtual void moveCameraXThen(double left, Done arrived) {
        moveCameraX(left, true);
        later(std::move(arrived));
    }
    // A screen shake from a common animation description file.
    virtual void shakeScreen(const std::string& /*description*/, Done ended) { later(std::move(ended)); }
    virtual void setSceneBlack(bool /*black*/) {}
    // A motion description of the scene's story folder played on an actor.
    virtual void playActorMotion(BattleUnit& /*actor*/, const std::string& /*description*/, Done ended) {
        later(std::move(ended));
    }
    // One line in the dialogue panel with its skip button shown. Headless, the line is passed on the next frame.
    virtual void showDialogLine(const BattleDialogUiData& /*line*/, Done next, Done skip) {
        (void)skip;
        later(std::move(next));
    }
    virtual void hideDialog() {}
    virtual void clearBanners() {}

protected:
    // Runs fn on the next frame, unless this view is gone by then.
    void later(Done fn);

private:
    double cameraLeft_ = 0;
    gpu::SpritePtr unitLayer_;
    std::vector<TimerHandle> pending_;
};

}  // namespace vt
