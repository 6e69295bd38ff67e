/*
 * Puts a battle on the display: it keeps one scene per block index, one of them current, and turns
 * the battle's calls into work on scenes, camera, banners, bubbles and panels. attachStage links
 * scenes and stage, the loaders fill the shared texture maps, showScene picks the current scene
 * and addUnit then gives units their figures on it. A block is left through disposeScene and then
 * removeSceneUnits; dispose ends the whole. Where there is no current scene, calls use the base
 * class, finish through later, or do nothing. Several callbacks hold a weak copy of alive_ and
 * stop once it has expired.
 */
#include "battle/view/BattleStageView.h"

#include <algorithm>
#include <set>
#include <utility>

#include "app/base/UiConstant.h"
#include "app/scene/SceneInfo.h"
#include "app/scene/SceneInfoManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "app/ui/GpuInstance.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "battle/flow/BattleStage.h"
#include "battle/view/BattlePanelAlpha.h"
#include "battle/view/BattleSceneStageLink.h"
#include "battle/view/BattleUnitView.h"
#include "battle/view/FightXmlInfoManager.h"
#include "battle/view/animation/ActionEffectScreenShake.h"
#include "battle/view/animation/AniLeaderSkill.h"
#include "battle/view/animation/AniLeaderSkillCombined.h"
#include "battle/view/animation/FightWave.h"
#include "battle/view/animation/RuntimeFrameRate.h"
#include "battle/view/dialog/PanelBattleDialog.h"
#include "battle/view/panel/BattleContent.h"
#include "battle/view/unit/BattleUnitResHolder.h"
#include "core/base/Utility.h"
#include "core/res/ResManager.h"
#include "display/anim/MultiLayerMc.h"
#include "display/texture/TextureManager.h"
#include "platform/gpu/Image.h"
#include "widgets/labels/UIPlotDialog.h"

namespace vt {

BattleStageView::BattleStageView() = default;
BattleStageView::~BattleStageView() { dispose(); }

gpu::ImagePtr BattleStageView::readHeroPortrait(const std::string& heroId) const {
    // A portrait that is some other display object than an image comes back as null, like a
    // missing one.
    return link_ ? std::dynamic_pointer_cast<gpu::Image>(link_->readHeroPortrait(heroId)) : nullptr;
}

void BattleStageView::attachStage(const std::shared_ptr<BattleStage>& stage) {
    // The scenes hold the link as a raw pointer, so they let go of the old one before the
    // assignment below destroys it. The new link is handed out only once link_ owns it.
    setSceneStage(nullptr);
    link_ = stage ? std::make_unique<BattleSceneStageLink>(stage, *this) : nullptr;
    setSceneStage(link_.get());
    if (stage) {
        if (!presenter_) presenter_ = std::make_shared<BattleTriggerPresenter>(*this);
        presenter_->attachStage(stage);
        ITriggerPresenter::install(presenter_);
    }
    // The clips' one signal to the HUD goes through the stage's controller, read when it is sent (the
    // controller is given to the stage after its build).
    std::weak_ptr<BattleStage> weak = stage;
    // The weak reference keeps this process-wide sink from holding the stage alive; with a null
    // stage the sink is still replaced and simply does nothing.
    BattlePanelAlpha::setSink(BattlePanelAlpha::Sink([weak](double alpha) {
        if (auto s = weak.lock())
            if (IFightController* c = s->controller()) c->uiPanelAlpha(alpha);
    }));
    // Slow motion changes the display's own frame rate.
    if (GpuInstance* inst = GpuMain::gpuInst()) {
        // Both functions keep this raw pointer to the display's stage until dispose resets
        // RuntimeFrameRate.
        gpu::Stage* screen = &inst->stage();
        RuntimeFrameRate::install([screen] { return screen->frameRate(); },
                                  [screen](double fps) { screen->setFrameRate(fps); });
    }
}

void BattleStageView::loadScene(int32_t blockIdx, const std::string& sceneId,
                                std::function<void(int32_t, int32_t)> progress, Done done) {
    auto& res = GpuMain::resolutionDefault();
    // A size of zero or less, as before the resolution is known, falls back to 1280 by 720; each
    // side is tested by itself.
    auto scene = BattleScene::create(res.sceneWidth() > 0 ? res.sceneWidth() : 1280,
                                     res.sceneHeight() > 0 ? res.sceneHeight() : 720, res.virtualScale());
    scene->battleStg(sceneStage_);
    // Scene and common textures may be loaded in either order: a scene made later takes the map
    // here, one made earlier gets it from loadCommonTextures.
    if (mapCommonRes_) scene->initAniRes(mapCommonRes_);
    // Registered before its description has arrived, so a change of stage or the arrival of the
    // common textures already reaches a scene that is still loading.
    scenes_[blockIdx] = scene;
    // The scene manager calls back on a later frame, with the description or with the error.
    auto once = std::make_shared<bool>(false);
    std::weak_ptr<int> alive = alive_;
    // Serves both as the success and as the error callback, so a failed description also ends the
    // loading. The shared flag lets only the first of them through.
    auto finish = [this, alive, done, once] {
        if (*once || alive.expired()) return;
        *once = true;
        later(done);
    };
    SceneInfoManager::instance().initScene(
        *scene, sceneId, [finish](SceneStage&) { finish(); },
        [progress](int32_t loaded, int32_t total) {
            if (progress) progress(loaded, total);
        },
        finish);
}

void BattleStageView::loadAnimationDescriptions(Done done) {
    FightXmlInfoManager::init(true);
    later(std::move(done));
}

void BattleStageView::loadCommonTextures(Done done) {
    TextureManager::instance().loadTextures(COMMON_TEXTURES, TextureLoadedFn([this, done](const TextureMapPtr& map) {
                                                // A failed load leaves an empty map, not null:
                                                // look-ups then find nothing, while a null map goes
                                                // on meaning that loading has not finished.
                                                mapCommonRes_ = map ? map : std::make_shared<TextureMap>();
                                                for (auto& [idx, s] : scenes_) s->initAniRes(mapCommonRes_);
                                                if (done) done();
                                            }),
                                            true);
}

void BattleStageView::loadDialogTextures(Done done) {
    std::weak_ptr<int> alive = alive_;
    TextureManager::instance().loadTextures(DIALOG_TEXTURES, TextureLoadedFn([this, alive, done](const TextureMapPtr& map) {
                                                if (alive.expired()) return;
                                                // Stored as an empty map on failure, so a non-null
                                                // value tells dispose that this folder was asked for
                                                // and answered.
                                                mapUITextBubble_ = map ? map : std::make_shared<TextureMap>();
                                                if (done) done();
                                            }),
                                            true);
}

void BattleStageView::showChatBubble(BattleUnit& u, const std::string& text) { showUnitBubble(u, text, CHAT_SHOW_MS); }

// The bubble runs through a chain: fade-in ends, the hold timer starts, the timer hides the
// bubble, and the end of the fade-out takes it off the unit and calls faded. With holdMs at 2000
// the bubble therefore stands fully shown for two seconds, with both fades on top of that.
void BattleStageView::showUnitBubble(BattleUnit& u, const std::string& text, int32_t holdMs, Done faded) {
    auto bubble = UIPlotDialog::create(mapUITextBubble_ ? mapUITextBubble_ : std::make_shared<TextureMap>());
    std::weak_ptr<BattleUnit> unit = std::static_pointer_cast<BattleUnit>(u.shared());
    std::weak_ptr<UIPlotDialog> weak = bubble;
    std::weak_ptr<int> alive = alive_;
    // Serves only as a map key and is not dereferenced, so the callback may hold it even after the
    // unit has died.
    const BattleUnit* key = &u;
    bubble->cbFadeInFinished = PlotFadeFn([this, alive, weak, key, holdMs](UIPlotDialog*, const std::any&) {
        if (alive.expired()) return;
        // The timer knows its own bubble through a weak pointer, so it cannot hide a newer bubble
        // of the same unit.
        bubbleTimers_[key] = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn([weak](const amf::Value&) {
                                                                              if (auto b = weak.lock()) b->hideDialog();
                                                                          }),
                                                                          holdMs, true);
    });
    bubble->cbFadeOutFinished = PlotFadeFn([alive, unit, weak, faded](UIPlotDialog*, const std::any&) {
        // Dropping the bubble disposes it and this callback with it: what follows runs on copies.
        const auto live = alive;
        const auto then = faded;
        auto u2 = unit.lock();
        auto b = weak.lock();
        // Cleared only while the unit still shows this very bubble; if another has taken its
        // place, the late fade-out leaves that one alone.
        if (u2 && b && u2->uiTextBubble() == b) u2->setUiTextBubble(nullptr);
        if (then && !live.expired()) then();
    });
    // The timer entry of the unit's former bubble goes first; the new one is entered when the new
    // bubble has faded in.
    bubbleTimers_.erase(key);
    u.setUiTextBubble(bubble);
    // Shown last, when both callbacks are set and the unit holds the bubble, since the local
    // pointer ends with this method.
    bubble->showBlueDialog(text);
}

void BattleStageView::showChatEmoji(BattleUnit& u, const std::string& texture, const std::string& atlas) {
    gpu::TexturePtr tex = TextureManager::instance().getTexture(atlas, texture);
    if (!tex) {
        Utility::debug(std::string("vt::BattleStageView"), "找不到表情贴图：" + atlas + "，" + texture);
        return;
    }
    auto emoji = gpu::Image::create(tex);
    // The pivot is the middle of the lower edge, so the picture stands on its position and rises
    // from it: one of 40 by 60 gets the pivot (20, 60).
    emoji->setPivotX(emoji->width() / 2);
    emoji->setPivotY(emoji->height());
    u.setUiEmoji(emoji);
    std::weak_ptr<BattleUnit> unit = std::static_pointer_cast<BattleUnit>(u.shared());
    std::weak_ptr<gpu::DisplayObject> weak = emoji;
    // Storing under the unit's key replaces the timer entry of an earlier emoji. The comparison
    // inside does the same as for bubbles: only the emoji this timer was made for is taken off.
    emojiTimers_[&u] = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn([unit, weak](const amf::Value&) {
                                                                         auto u2 = unit.lock();
                                                                         auto e = weak.lock();
                                                                         if (u2 && e && u2->uiEmoji() == e)
                                                                             u2->setUiEmoji(nullptr);
                                                                     }),
                                                                     CHAT_SHOW_MS, true);
}

void BattleStageView::loadUnitArt(const std::string& resId, Done done) {
    BattleUnitResHolder::preloadUnit(resId, std::move(done));
}

void BattleStageView::loadHudTextures(const std::vector<std::string>& allyResIds, Done done) {
    // Busts are decoded ahead without being waited for; they do not count towards done. Empty ids
    // are skipped.
    for (const std::string& resId : allyResIds)
        if (!resId.empty()) ResManager::instance().decodeAhead(BattleUnitView::bustPath(resId));
    // The HUD's folder is its own and goes when the HUD is cleared after the battle; the icon folders are
    // shared and stay, so a later battle finds them loaded.
    static constexpr const char* FOLDERS[] = {BattleContent::TEXTURE_PATH, BattleContent::HERO_ICONS,
                                              BattleContent::SKILL_ICONS};
    // The last folder's sheets are made in the frame that answers it: the loading ends a frame later, so the
    // frame that starts the battle does not make them too.
    auto left = std::make_shared<size_t>(std::size(FOLDERS));
    std::weak_ptr<int> alive = alive_;
    for (const char* folder : FOLDERS)
        TextureManager::instance().loadTextures(folder, TextureLoadedFn([this, alive, left, done](const TextureMapPtr&) {
                                                    // The count is shared by the callbacks: with three
                                                    // folders it goes 3, 2, 1, 0, and whichever answers
                                                    // last reports the end. A folder that comes back
                                                    // without a map counts as well, so a failure does
                                                    // not hold up the loading.
                                                    if (--*left == 0 && !alive.expired()) later(done);
                                                }),
                                                true);
}

// Hands over the map as it stands at this moment, so it belongs after loadCommonTextures has
// answered.
void BattleStageView::prepareLeaderSkillCutIn() { AniLeaderSkill::init(mapCommonRes_); }

// The one cut-in of the battle carries the caster's portrait; when its clip ends it leaves the scene and the
// paused battle goes on. Without a prepared cut-in or a scene the battle goes on at once.
void BattleStageView::showLeaderSkillCutIn(BattleUnit& caster, Done finished) {
    const auto& cut = AniLeaderSkill::instance();
    if (!cut || cut->layers().empty() || !current_ || !sceneStage_) {
        if (finished) finished();
        return;
    }
    cut->addHeroPortrait(*adapterOf(caster), *sceneStage_);
    auto once = std::make_shared<Done>(std::move(finished));
    // The cut-in object is shared and shown again for later casters, so its callback is set anew
    // each time.
    cut->cbFinished(MultiLayerMc::FinishFn([once](MultiLayerMc* mc, const amf::Value&) {
        if (mc) mc->removeFromParent();
        // The callback is taken out before it is called, so a second end signal from the clip
        // finds nothing and the battle is not resumed twice.
        if (Done f = std::exchange(*once, nullptr)) f();
    }));
    current_->addLeaderSkill(cut);
}

void BattleStageView::setSceneStage(IBattleSceneStage* stage) {
    // Remembered for scenes made later, while the loop brings the existing ones up to date. Null
    // takes the stage away from all of them.
    sceneStage_ = stage;
    for (auto& [idx, s] : scenes_) s->battleStg(stage);
}

void BattleStageView::showScene(int32_t blockIdx) {
    auto it = scenes_.find(blockIdx);
    // An unknown block leaves the scene on display as it is.
    if (it == scenes_.end()) return;
    // The former scene only leaves the display; it stays in scenes_ until disposeScene or dispose.
    if (current_ && current_ != it->second) current_->removeFromParent();
    current_ = it->second;
    // The battle takes the screen over from the UI background scene.
    SceneManager::instance().hideScene();
    if (auto layer = GpuMain::layer0()) layer->addChild(current_);
}

void BattleStageView::hideScene() {
    // current_ is kept, so unit and camera calls still reach the hidden scene, and showScene with
    // the same block puts it back.
    if (current_) current_->removeFromParent();
}

void BattleStageView::disposeScene(int32_t blockIdx, bool keepTextures) {
    auto it = scenes_.find(blockIdx);
    if (it == scenes_.end()) return;
    // This copy keeps the scene alive once its map entry is erased, which is needed for all the
    // steps that follow.
    BattleScenePtr scene = it->second;
    scenes_.erase(it);
    // The units' own clips standing in the scene go with their units, not with the scene's disposal.
    for (auto& [key, adapter] : units_) {
        auto unit = adapter ? adapter->unit() : nullptr;
        auto* view = unit ? dynamic_cast<BattleUnitView*>(unit->view.get()) : nullptr;
        // Only figures standing in this scene are detached; a unit already moved to another scene
        // keeps its place. This has to happen before the scene is disposed.
        if (view && view->shownScene() == scene) view->changeScene(nullptr);
    }
    // The description is noted so that dispose can release the textures at the end of the battle,
    // when the scene itself is long gone.
    if (keepTextures && scene->info()) keptTextures_.push_back(scene->info());
    if (keepTextures) scene->disposeWithoutTextures();
    else scene->dispose();
    // Its units are off the display with it; the next scene makes their records anew.
    if (current_ == scene) {
        current_ = nullptr;
        units_.clear();
    }
    // The disposed scene is held here with its units still listed until removeSceneUnits is called
    // for the same block, which empties it and lets it go.
    leaving_[blockIdx] = scene;
}

void BattleStageView::removeSceneUnits(int32_t blockIdx) {
    auto it = leaving_.find(blockIdx);
    if (it == leaving_.end()) return;
    it->second->removeAllUnits();
    leaving_.erase(it);
}

IBattleSceneUnit* BattleStageView::adapterOf(BattleUnit& u) {
    auto& adapter = units_[&u];
    // Records are keyed by address, and a new unit may be given the address of one that has died.
    // The holds test notices this and makes a fresh adapter, so the old record is not used for the
    // wrong unit.
    if (!adapter || !adapter->holds(u)) adapter = std::make_shared<BattleUnitSceneAdapter>(std::static_pointer_cast<BattleUnit>(u.shared()));
    return adapter.get();
}

void BattleStageView::addUnit(BattleUnit& u) {
    // Without a scene the unit gets no figure; the call has to be made again once a scene is
    // shown.
    if (!current_) return;
    auto shared = std::static_pointer_cast<BattleUnit>(u.shared());
    // A unit gets its figure the first time it reaches a scene; it keeps it across blocks, showing what it
    // plays on the scene it stands in.
    if (auto* shown = dynamic_cast<BattleUnitView*>(u.view.get()); shown && shown->shownScene() != current_)
        shown->changeScene(current_);
    // Runs once per unit, and only for one with hero data. The view is assigned before buildBars
    // and init so that the unit already has it when they run.
    if (!u.view && u.unitHero) {
        auto view = std::make_shared<BattleUnitView>(current_, mapCommonRes_, u.group);
        view->attachFigure(shared, BattleUnitResHolder::createArmature(u.unitHero->resId(), false));
        u.view = view;
        u.buildBars();
        u.init();
        // The art was loaded with the battle; this finds it and loads an ally's bust for the cut-ins.
        u.loadTextures(nullptr);
        // Only the figure catches up: a finite action already ended without one, so the unit stands.
        const std::string& code = u.currAction();
        view->playAction(code == "02" || code == "03" ? code : "01", true);
    }
    // Called for its effect: it makes or renews the record that the next line reads from units_.
    adapterOf(u);
    current_->addUnit(units_[&u]);
    current_->sortMidLayer();
}

void BattleStageView::removeUnit(BattleUnit& u) {
    if (!current_) {
        IStageView::removeUnit(u);
        return;
    }
    // Takes the unit off the scene only. Its figure stays with the unit and its record stays in
    // units_, so addUnit can put it back without building anything.
    if (IBattleSceneUnit* a = adapterOf(u)) current_->removeUnit(*a);
}

void BattleStageView::removeAllUnits() {
    if (current_) current_->removeAllUnits();
    units_.clear();
}

void BattleStageView::sortMidLayer() {
    if (current_) current_->sortMidLayer();
}

void BattleStageView::markManualAlly(const std::string& unitId) {
    if (current_) current_->markManualAlly(unitId);
}

void BattleStageView::clearTargetMarker() {
    if (current_) current_->clearTarget();
}

void BattleStageView::clearTargetMarkerOn(BattleUnit& u) {
    if (current_) current_->checkClearTarget(adapterOf(u));
}

void BattleStageView::showLaneAni(int32_t lane) {
    if (current_) current_->showLaneAni(lane);
}

double BattleStageView::cameraLeft() const {
    if (!current_) return IStageView::cameraLeft();
    const double vs = GpuMain::resolutionDefault().virtualScale();
    // Both terms are negated because a camera going right moves the picture left. With x at -200,
    // a virtual scale of 2, the middle layer at -50 and a scale factor of 1.5, the result is 100 +
    // 75 = 175.
    return -(current_->x() / (vs > 0 ? vs : 1)) - current_->midLayerX() * current_->scaleFactor();
}

void BattleStageView::moveCameraX(double left, bool fast) {
    if (!current_) {
        IStageView::moveCameraX(left, fast);
        return;
    }
    current_->moveCameraX(left, fast, nullptr, amf::Null{}, true);
}

void BattleStageView::aimCamera(double left, bool tween, bool highSpeed) {
    if (!current_) {
        IStageView::aimCamera(left, tween, highSpeed);
        return;
    }
    // A camera under way only gets a new destination, and tween plays no part then; a new movement
    // is started only from rest.
    if (current_->bCameraMoving()) current_->resetCameraDestX(left, highSpeed);
    else current_->moveCameraX(left, tween, nullptr, amf::Null{}, highSpeed);
}

void BattleStageView::showCameraMarkers(double leaderX, std::optional<double> enemiesX) {
    if (!current_) return;
    const gpu::SpritePtr& top = current_->topMostLayer();
    // Four fifths down the scene: 576 for a height of 720.
    const double y = GpuMain::resolutionDefault().sceneHeight() * 0.8;
    auto place = [&](gpu::QuadPtr& marker, uint32_t color, double x) {
        if (!marker) marker = gpu::Quad::create(5, 5, color);
        // The markers outlive a change of scene, so they are moved to the top layer of the current
        // one when they are found elsewhere.
        if (marker->parent() != top.get()) top->addChild(marker);
        marker->setX(x);
        marker->setY(y);
    };
    place(leaderMarker_, 0x00FF00, leaderX);
    // Without an enemy position the marker leaves the display but is kept for the next call.
    if (enemiesX) place(enemiesMarker_, 0x0000FF, *enemiesX);
    else if (enemiesMarker_) enemiesMarker_->removeFromParent();
}

void BattleStageView::freezeEffects() {
    // A scene that is already paused is not frozen again; the screen shake is shared and is frozen
    // either way.
    if (current_ && !current_->bPaused()) current_->freezeAllEffects();
    ActionEffectScreenShake::freeze();
}

void BattleStageView::defreezeEffects() {
    if (current_) current_->defreezeAllEffects();
    ActionEffectScreenShake::defreeze();
}

double BattleStageView::sceneWidth() const {
    const double w = GpuMain::resolutionDefault().sceneWidth();
    return w > 0 ? w : IStageView::sceneWidth();
}

double BattleStageView::sceneScale() const { return current_ ? current_->scaleFactor() : 1; }

// Without a scene both conversions return y unchanged, so a value taken there and back stays the
// same.
double BattleStageView::unitToBgY(double y) const { return current_ ? current_->unitToBg(0, y).y : y; }

double BattleStageView::bgToUnitY(double y) const { return current_ ? current_->bgToUnit(0, y).y : y; }

std::optional<IStageView::SceneBound> BattleStageView::sceneBound() const {
    if (!current_) return std::nullopt;
    const double vs = GpuMain::resolutionDefault().virtualScale();
    const double sx = current_->scaleX();
    // Unlike cameraLeft this leaves out the middle layer's shift. With x at -300, a virtual scale
    // of 1.5, a reference width of 1280 and a scale of 2 it gives 200 and 640; a scale of zero
    // counts as 1, which avoids a division by zero.
    return SceneBound{-current_->x() / (vs > 0 ? vs : 1), current_->refWidth() / (sx != 0 ? sx : 1)};
}

void BattleStageView::blackTransition(Done covered, Done ended) {
    if (!UIMain::exists()) {
        IStageView::blackTransition(std::move(covered), std::move(ended));
        return;
    }
    std::weak_ptr<int> alive = alive_;
    // The end of the loading display only starts its hiding; ended waits until that has finished
    // too. The interface is tested again because it may have gone since the transition began.
    auto onEnded = Fn<void()>([alive, ended] {
        if (alive.expired() || !UIMain::exists()) return;
        UIMain::instance()->hideProgressLoading(Fn<void()>([alive, ended] {
            if (!alive.expired() && ended) ended();
        }));
    });
    auto onCovered = Fn<void()>([alive, covered] {
        if (!alive.expired() && covered) covered();
    });
    // The end callback is the first argument and the covered callback the last, the reverse of
    // this method's own order.
    UIMain::instance()->showProgressLoading(onEnded, false, onCovered);
}

void BattleStageView::hideLoadingScreen(Done gone) {
    if (!UIMain::exists()) {
        IStageView::hideLoadingScreen(std::move(gone));
        return;
    }
    std::weak_ptr<int> alive = alive_;
    UIMain::instance()->hideProgressLoading(Fn<void()>([alive, gone] {
        if (!alive.expired() && gone) gone();
    }));
}

void BattleStageView::playMusic(const std::string& file) {
    // The default music is known by its id; anything else is taken as a file.
    if (file == SoundManager::TYPE_FIGHT_BG_DEFAULT) SoundManager::instance().playId(file);
    else SoundManager::instance().playFile(file, true);
}

void BattleStageView::showBanner(const MultiLayerMcPtr& banner, Done done) {
    if (!current_ || !banner) {
        // With nothing to show, done still comes, and through later, so the caller is not
        // re-entered from within its own call.
        later(std::move(done));
        return;
    }
    banner->cbFinished(MultiLayerMc::FinishFn([done](MultiLayerMc*, const amf::Value&) {
        if (done) done();
    }));
    current_->addFightWave(banner);
}

void BattleStageView::addFightWave(int32_t number, Done done) {
    // Zero or less asks for the final wave's banner; 3 gives the next-wave banner set up with the
    // number 3.
    if (number <= 0) {
        showBanner(FightWave::getWaveFinal(mapCommonRes_), std::move(done));
        return;
    }
    auto next = FightWave::getWaveNext(mapCommonRes_);
    next->init(number, mapCommonRes_);
    showBanner(next, std::move(done));
}

void BattleStageView::addClearBanner(Done done) { showBanner(FightWave::getWaveClear(mapCommonRes_), std::move(done)); }

void BattleStageView::clearBanners() { FightWave::destoryAll(); }

void BattleStageView::dispose() {
    if (presenter_) {
        presenter_->dispose();
        // Uninstalled only while it is still the installed one, so a presenter put in place by
        // another view is left standing.
        if (&ITriggerPresenter::get() == presenter_.get()) ITriggerPresenter::install(nullptr);
        presenter_.reset();
    }
    bubbleTimers_.clear();
    emojiTimers_.clear();
    for (auto& m : motions_) m->dispose();
    motions_.clear();
    units_.clear();
    leaderMarker_.reset();
    enemiesMarker_.reset();
    // Names of scenes whose textures go with their own disposal, gathered so that the kept
    // descriptions below do not release them again.
    std::set<std::string> released;
    for (auto& [idx, s] : scenes_) {
        if (s->info()) released.insert(s->info()->name);
        s->dispose();
    }
    scenes_.clear();
    leaving_.clear();
    for (const SceneInfoPtr& info : keptTextures_)
        if (released.insert(info->name).second) SceneStage::releaseTextures(*info);
    keptTextures_.clear();
    current_ = nullptr;
    FightWave::destoryAll();
    if (auto& cut = AniLeaderSkill::instance()) cut->dispose();
    if (auto& combined = AniLeaderSkillCombined::instance()) combined->dispose();
    BattleUnitResHolder::releaseAll();
    FightXmlInfoManager::instance()->releaseAll();
    // A null map means the folder was not loaded by this view, so there is nothing to clear.
    if (mapCommonRes_) TextureManager::instance().clearPath(COMMON_TEXTURES);
    if (mapUITextBubble_) TextureManager::instance().clearPath(DIALOG_TEXTURES);
    mapUITextBubble_ = nullptr;
    mapCommonRes_ = nullptr;
    BattlePanelAlpha::reset();
    RuntimeFrameRate::reset();
    // The raw pointer is dropped before the link it points to is destroyed.
    setSceneStage(nullptr);
    link_.reset();
}

// --- scripted scenes

void BattleStageView::showScriptBackdrop() {
    if (!UIMain::exists()) return;
    UIMain::instance()->hideAllPanel();
    UIMain::instance()->showBottom(UiConstant::PANEL_BLACK);
}

void BattleStageView::hideAllPanels() {
    if (UIMain::exists()) UIMain::instance()->hideAllPanel();
}

void BattleStageView::hideScriptBackdrop() {
    if (UIMain::exists()) UIMain::instance()->hideBottom();
}

void BattleStageView::playStoryMovie(const std::string& name, bool loop, Done ended) {
    const SceneInfoPtr info = current_ ? current_->info() : nullptr;
    if (!info) {
        later(std::move(ended));
        return;
    }
    // The clip finds its pictures through the current scene's own table of texture names and
    // atlases, copied so that the clip has a map of its own.
    auto atlases = std::make_shared<TextureMap>(info->mapTextureToAtlasName.begin(), info->mapTextureToAtlasName.end());
    MultiLayerMcPtr movie = MultiLayerMc::createFromPath(info->pathStory() + "/" + name, atlases);
    if (!movie || movie->layers().empty()) {
        // Nothing to play: the script need not wait for an end that cannot come.
        Utility::debug(std::string("vt::BattleStageView"), "剧情动画不存在：" + info->pathStory() + "/" + name);
        later(std::move(ended));
        return;
    }
    movie->loop = loop;
    std::weak_ptr<int> alive = alive_;
    // The clip is taken down and disposed even if the view has gone; only the script's callback
    // depends on the view being alive.
    movie->cbFinished(MultiLayerMc::FinishFn([alive, ended](MultiLayerMc* m, const amf::Value&) {
        if (m) {
            m->removeFromParent();
            m->dispose();
        }
        if (!alive.expired() && ended) ended();
    }));
    current_->addMc(movie);
}

void BattleStageView::forwardStateAni(const std::vector<std::string>& names, Done stable) {
    if (!current_) return;
    std::weak_ptr<int> alive = alive_;
    current_->forwardStateAni(names, [alive, stable](StateMultiLayerMc*) {
        if (!alive.expired() && stable) stable();
    });
}

void BattleStageView::moveCameraXThen(double left, Done arrived) {
    if (!current_) {
        // With no camera to move the target counts as reached, so a script waiting for it goes on.
        later(std::move(arrived));
        return;
    }
    std::weak_ptr<int> alive = alive_;
    current_->moveCameraX(left, true, TimerFn([alive, arrived](const amf::Value&) {
                              if (!alive.expired() && arrived) arrived();
                          }),
                          amf::Null{}, true);
}

void BattleStageView::shakeScreen(const std::string& description, Done ended) {
    XMLInfoPtr info = FightXmlInfoManager::instance()->readCommonXmlInfo(description);
    if (!current_ || !info) {
        // A missing scene or an unknown description ends the shake at once as far as the caller is
        // concerned.
        later(std::move(ended));
        return;
    }
    std::weak_ptr<int> alive = alive_;
    ActionEffectScreenShake::startShaking(info, current_, 0, nullptr, [alive, ended] {
        if (!alive.expired() && ended) ended();
    });
}

void BattleStageView::setSceneBlack(bool black) {
    if (!current_) return;
    if (black) current_->addBlackMask();
    else current_->removeBlackMask();
}

void BattleStageView::showDialogLine(const BattleDialogUiData& line, Done next, Done skip) {
    if (!UIMain::exists()) {
        IStageView::showDialogLine(line, std::move(next), std::move(skip));
        return;
    }
    UIMain& ui = *UIMain::instance();
    // The panel is opened for the first line only; while it stays on top, later lines reuse it.
    if (ui.topLayer()->name() != UiConstant::PANEL_BATTLE_DIALOG) ui.showTop(UiConstant::PANEL_BATTLE_DIALOG);
    auto panel = std::dynamic_pointer_cast<PanelBattleDialog>(ui.cachedPanel(UiConstant::PANEL_BATTLE_DIALOG));
    if (!panel) {
        IStageView::showDialogLine(line, std::move(next), std::move(skip));
        return;
    }
    // The callbacks belong to one line, so they are replaced before the new text is set and a
    // click cannot answer for the line before.
    panel->registerClickNextCallback(std::move(next));
    panel->registerClickSkipCallback(std::move(skip));
    panel->setSkipIsVisible(true);
    // The panel gets its own copy, since the caller's line is only borrowed for this call.
    panel->setDialogData(std::make_shared<BattleDialogUiData>(line));
}

void BattleStageView::hideDialog() {
    if (!UIMain::exists()) return;
    UIMain& ui = *UIMain::instance();
    // Closes the top layer only if it is the dialog; another panel lying there is left open.
    if (ui.topLayer()->name() == UiConstant::PANEL_BATTLE_DIALOG) ui.hideTop();
}

void BattleStageView::playActorMotion(BattleUnit& actor, const std::string& description, Done ended) {
    const SceneInfoPtr info = current_ ? current_->info() : nullptr;
    auto doc = info ? ResManager::instance().getXMLRes(info->pathStory() + "/" + description) : nullptr;
    if (!doc) {
        Utility::debug(std::string("vt::BattleStageView"), "剧情角色动作描述不存在：" + description);
        later(std::move(ended));
        return;
    }
    auto motion = std::make_shared<MultiLayerAnimation>();
    motion->addLayer(doc->root(), actor.shared());
    std::weak_ptr<int> alive = alive_;
    motion->cbFinished = Fn<void(MultiLayerAnimation*)>([this, alive, ended](MultiLayerAnimation* m) {
        if (alive.expired()) return;
        // Disposed on the next frame, outside its own step.
        later([this, m] {
            // The pointer is only compared, not followed, until it is found in the list: dispose
            // may have emptied motions_ in the meantime.
            auto it = std::find_if(motions_.begin(), motions_.end(), [m](const auto& p) { return p.get() == m; });
            if (it == motions_.end()) return;
            (*it)->dispose();
            motions_.erase(it);
        });
        // The script goes on at once, while the finished motion is still in motions_ and waits for
        // its disposal.
        if (ended) ended();
    });
    // Stored before it starts: the list is what keeps the motion alive, and its end callback looks
    // it up there.
    motions_.push_back(motion);
    motion->start();
}

}  // namespace vt
