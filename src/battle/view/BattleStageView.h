#pragma once
// The battle's presentation as the battle stage drives it: the common descriptors, the common battle atlas and
// the unit art loaded by the loading chain, one battle scene per block shown on the display root's bottom
// layer, its units, depth sort and camera, the wave and clear banners and the leader-skill cut-in. Every load
// calls back exactly once and never within the call. dispose() releases the battle's art.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/IStageView.h"
#include "battle/view/BattleScene.h"
#include "battle/view/BattleTriggerPresenter.h"
#include "battle/view/BattleUnitSceneAdapter.h"
#include "display/anim/MultiLayerAnimation.h"
#include "display/texture/TextureLoaderContext.h"
#include "platform/gpu/Quad.h"

namespace vt {

class BattleSceneStageLink;
class BattleStage;

class BattleStageView : public IStageView {
public:

    static constexpr const char* COMMON_TEXTURES = "art_assets/fight/common/textures";
    static constexpr const char* DIALOG_TEXTURES = "ui_assets/panel/dialog";
    static constexpr int32_t CHAT_SHOW_MS = 2000;

    BattleStageView();
    ~BattleStageView() override;

    void loadScene(int32_t blockIdx, const std::string& sceneId, std::function<void(int32_t, int32_t)> progress,
                   Done done) override;
    void loadAnimationDescriptions(Done done) override;
    void loadCommonTextures(Done done) override;
    void loadDialogTextures(Done done) override;
    void loadUnitArt(const std::string& resId, Done done) override;
    // The HUD's folder and its two icon folders, loaded as its screen will ask for them; the allies' busts are
    // decoded on other threads, for the figures to find when they first reach the scene.
    void loadHudTextures(const std::vector<std::string>& allyResIds, Done done) override;
    void prepareLeaderSkillCutIn() override;
    void showLeaderSkillCutIn(BattleUnit& caster, Done finished) override;

    void showScene(int32_t blockIdx) override;
    void hideScene() override;
    void disposeScene(int32_t blockIdx, bool keepTextures) override;
    void removeSceneUnits(int32_t blockIdx) override;
    void addUnit(BattleUnit& u) override;
    void removeUnit(BattleUnit& u) override;
    void removeAllUnits() override;
    void sortMidLayer() override;
    void markManualAlly(const std::string& unitId) override;
    void clearTargetMarker() override;
    void clearTargetMarkerOn(BattleUnit& u) override;
    void showLaneAni(int32_t lane) override;
    double cameraLeft() const override;
    void moveCameraX(double left, bool fast) override;
    void aimCamera(double left, bool tween, bool highSpeed) override;
    // Green at the leader, blue at the chased enemies' mean, on the shown scene's top layer.
    void showCameraMarkers(double leaderX, std::optional<double> enemiesX) override;
    const gpu::QuadPtr& leaderMarker() const { return leaderMarker_; }
    const gpu::QuadPtr& enemiesMarker() const { return enemiesMarker_; }
    void freezeEffects() override;
    void defreezeEffects() override;
    double sceneWidth() const override;
    double sceneScale() const override;
    double unitToBgY(double y) const override;
    double bgToUnitY(double y) const override;
    std::optional<SceneBound> sceneBound() const override;

    // The transitions are the UI root's loading screen: without its picture a black sweep, taken down again
    // once it has ended so the HUD takes touches again.
    void blackTransition(Done covered, Done ended) override;
    void hideLoadingScreen(Done gone) override;
    // A stage's own music file, looping, or the battle's default music record.
    void playMusic(const std::string& file) override;

    void addFightWave(int32_t number, Done done) override;
    void addClearBanner(Done done) override;
    void showChatBubble(BattleUnit& u, const std::string& text) override;
    // A blue speech bubble over the unit, following it: faded in, held holdMs of clock time, faded out; then
    // the unit drops it and faded runs.
    void showUnitBubble(BattleUnit& u, const std::string& text, int32_t holdMs, Done faded = nullptr);
    void showChatEmoji(BattleUnit& u, const std::string& texture, const std::string& atlas) override;
    void clearBanners() override;

    // Scripted scenes on the shown scene.
    void showScriptBackdrop() override;
    void hideAllPanels() override;
    void hideScriptBackdrop() override;
    void playStoryMovie(const std::string& name, bool loop, Done ended) override;
    void forwardStateAni(const std::vector<std::string>& names, Done stable) override;
    void moveCameraXThen(double left, Done arrived) override;
    void shakeScreen(const std::string& description, Done ended) override;
    void setSceneBlack(bool black) override;
    void showDialogLine(const BattleDialogUiData& line, Done next, Done skip) override;
    void hideDialog() override;
    void playActorMotion(BattleUnit& actor, const std::string& description, Done ended) override;

    // The scene of the block shown, or null.
    const BattleScenePtr& scene() const { return current_; }
    const TextureMapPtr& mapCommonRes() const { return mapCommonRes_; }
    void setSceneStage(IBattleSceneStage* stage);
    // Its scenes see the stage through a link that holds it weakly.
    void attachStage(const std::shared_ptr<BattleStage>& stage) override;
    gpu::ImagePtr readHeroPortrait(const std::string& heroId) const override;
    // The scene's record of a unit given to this view (made on first use); null for none.
    IBattleSceneUnit* adapterOf(BattleUnit& u);
    void dispose() override;
    // What the stage's triggers show, installed while a stage is attached.
    const std::shared_ptr<BattleTriggerPresenter>& triggerPresenter() const { return presenter_; }

private:
    void showBanner(const MultiLayerMcPtr& banner, Done done);
    // One scene per block, loaded with the battle; a block's leaves the list when the battle leaves the block.
    std::map<int32_t, BattleScenePtr> scenes_;
    BattleScenePtr current_;
    // The scenes left whose units have not come off yet, and the descriptions of those disposed without their
    // atlases, which the battle's end releases.
    std::map<int32_t, BattleScenePtr> leaving_;
    std::vector<SceneInfoPtr> keptTextures_;
    TextureMapPtr mapCommonRes_;
    TextureMapPtr mapUITextBubble_;
    // Each unit's chat bubble and emoji leave on their own time; a newer one restarts its unit's time.
    std::map<const BattleUnit*, TimerHandle> bubbleTimers_, emojiTimers_;
    IBattleSceneStage* sceneStage_ = nullptr;
    std::unique_ptr<BattleSceneStageLink> link_;
    // Expires with the view: a scene answer arriving later finds it gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::map<const BattleUnit*, std::shared_ptr<BattleUnitSceneAdapter>> units_;
    // Scripted actors' motions, kept until they have ended.
    std::vector<std::shared_ptr<MultiLayerAnimation>> motions_;
    std::shared_ptr<BattleTriggerPresenter> presenter_;
    gpu::QuadPtr leaderMarker_, enemiesMarker_;
};

}  // namespace vt
