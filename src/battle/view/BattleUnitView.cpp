/*
 * Draws one battle unit: its figure with shadow and effect layers inside the unit's node, and its
 * hp bar, name label and overhead buff clips on layers of the scene. attachFigure ties the view to
 * a unit, after which playAction shows either a cached frame clip or an animation of the skeletal
 * figure and the unit is told when it finishes. Unit and scene are held weakly, so methods that
 * need one return early once it is gone. The frozen flag makes clips started during a pause begin
 * paused.
 */
#include "battle/view/BattleUnitView.h"

#include <algorithm>
#include <cmath>

#include "app/sound/SoundManager.h"
#include "battle/rules/BattleUnit.h"
#include "battle/view/FightXmlInfoManager.h"
#include "battle/view/animation/ActionEffectBlkScreen.h"
#include "battle/view/animation/ActionEffectBuff.h"
#include "battle/view/animation/ActionEffectFlashScreen.h"
#include "battle/view/animation/ActionEffectScreenShake.h"
#include "battle/view/animation/ActionEffectSkill.h"
#include "battle/view/animation/ActionEffectTimeSlow.h"
#include "battle/view/animation/AniDamageNum.h"
#include "battle/view/unit/ArmatureAgent.h"
#include "battle/view/unit/BattleUnitResHolder.h"
#include "battle/view/unit/PetUnit.h"
#include "core/base/Utility.h"
#include "core/res/ResManager.h"
#include "display/anim/GpuAnimation.h"
#include "display/text/UITextField.h"
#include "display/texture/ImageWrapper.h"
#include "display/texture/TextureManager.h"
#include "platform/gpu/Image.h"
#include "platform/skeleton/Armature.h"
#include "widgets/counters/UIHp.h"

namespace vt {

// Starts with a plain bar, its fill inset by one pixel on each side and green for group 1, red
// otherwise. It stays hidden until the first loss or until buildBars replaces it.
BattleUnitView::BattleUnitView(std::weak_ptr<BattleScene> scene, TextureMapPtr mapCommonRes, int32_t group)
    : scene_(std::move(scene)), map_(std::move(mapCommonRes)), hpBar_(gpu::Sprite::create()) {
    auto back = gpu::Quad::create(HP_BAR_WIDTH, HP_BAR_HEIGHT, 0x202020);
    fill_ = gpu::Quad::create(HP_BAR_WIDTH - 2, HP_BAR_HEIGHT - 2, group == 1 ? 0x40D040 : 0xE04030);
    fill_->setX(1);
    fill_->setY(1);
    hpBar_->addChild(back);
    hpBar_->addChild(fill_);
    hpBar_->setTouchable(false);
    hpBar_->setVisible(false);
    for (const auto& layer : {shadow_, background_, foreground_, sparks_}) layer->setTouchable(false);
    sparks_->addEventListener(gpu::Event::REMOVED_FROM_STAGE, gpu::Listener(this, &BattleUnitView::onSparksOffStage));
}

// blockAddRemove_ has to be set before a unit is moved between layers; otherwise the removal half
// of that move clears its sparks.
void BattleUnitView::onSparksOffStage(gpu::Event&) {
    // A unit leaving the display tree drops its sparks; one only moved between layers keeps them.
    if (!blockAddRemove_) sparks_->removeChildren(0, -1, true);
}

BattleUnitView::~BattleUnitView() {
    // The listener refers to this object, so it goes before the layers are taken off below, which
    // can raise the very event it listens for. The parts on scene layers must be removed by hand,
    // since the scene's layers would otherwise keep showing them.
    sparks_->removeEventListener(gpu::Event::REMOVED_FROM_STAGE, gpu::Listener(this, &BattleUnitView::onSparksOffStage));
    dispose();
    takeOffDisplay(true);
    sparks_->removeChildren(0, -1, true);
    for (const auto& layer : {shadow_, background_, foreground_, sparks_})
        if (layer->parent()) layer->removeFromParent();
    if (markers_ && markers_->parent()) markers_->removeFromParent();
}

// Replaces whatever figure was attached before. The agent may be null: the layers still go onto
// the unit, and a unit made of frame clips gets its figure with its first action. Art already set
// through initArt is kept.
void BattleUnitView::attachFigure(const std::shared_ptr<BattleUnit>& unit, std::shared_ptr<ArmatureAgent> agent) {
    dispose();
    agent_ = std::move(agent);
    unit_ = unit;
    // Back to front: shadow, background effects, figure, foreground effects (and the feet clips), sparks.
    if (unit) {
        unit->addChildAt(shadow_, 0);
        unit->addChild(background_);
        unit->addChild(foreground_);
        unit->addChild(sparks_);
        if (!info_) initArt(unit->resId());
    }
    if (!agent_ || !unit) return;
    figure_ = agent_->display();
    std::weak_ptr<BattleUnit> weak = unit;
    // The finish callback is bound once per agent, while the action changes with each play.
    // Sharing the code's holder lets the callback report the action current when it fires, and
    // keeps the holder alive if the view goes first.
    auto playing = playing_;
    agent_->cbFinished(MultiLayerMc::FinishFn([weak, playing](MultiLayerMc*, const amf::Value&) {
        // The unit may be gone, or already on another action (its completion is then ignored by the unit).
        if (auto u = weak.lock()) u->onActionCompleted(*playing);
    }));
    if (!figure_) return;
    // The unit carries its scale, and its figure once more (a monster's design scale shows squared).
    figure_->setScaleX(unit->scaleFactor);
    figure_->setScaleY(unit->scaleFactor);
    // Inserted at the foreground layer's index, which pushes that layer and the sparks up and
    // leaves the figure above the background effects.
    unit->addChildAt(figure_, unit->getChildIndex(foreground_.get()));
}

// Releases the figure, cached clips, effects, pet and portrait, but not the bars and buff clips,
// which takeOffDisplay handles. Shakes go first because they drive the figure. The view can be
// given a new figure afterwards.
void BattleUnitView::dispose() {
    disposeShakes();
    disposeEffects();
    stopActionSound(0);
    if (figure_ && figure_->parent()) figure_->removeFromParent();
    if (agent_) agent_->dispose();
    agent_ = nullptr;
    currentMc_ = nullptr;
    for (auto& [code, mc] : mcCache_)
        if (mc) {
            if (mc->parent()) mc->removeFromParent();
            mc->dispose();
        }
    mcCache_.clear();
    if (pet_) {
        // Moved out first, so that pet_ is already null should the disposal lead back into this
        // view.
        auto p = std::move(pet_);
        p->dispose();
    }
    if (portrait_) {
        auto p = std::move(portrait_);
        p->dispose();
    }
}

bool BattleUnitView::initArt(const std::string& resId) {
    resId_ = resId;
    info_ = resId.empty() ? nullptr : BattleUnitResHolder::createInfo(resId);
    return info_ != nullptr;
}

bool BattleUnitView::usesFrameClips() const {
    // True for units drawn from frame clips: known art that is not skeletal and not the empty
    // placeholder. playAction and isActionPlaying both branch on it, so they look at the same kind
    // of figure.
    return info_ && !info_->isBoneArtUnit && resId_ != BattleUnitResHolder::RES_EMPTY;
}

void BattleUnitView::loadTextures(Done done) {
    // With no art to load, done runs within this call; otherwise it runs when the textures arrive,
    // provided the view still exists.
    if (!info_ || resId_ == BattleUnitResHolder::RES_EMPTY) {
        if (done) done();
        return;
    }
    std::weak_ptr<int> alive = alive_;
    TextureManager::instance().loadTextures(info_->urlTextures(), TextureLoadedFn([alive, done](const TextureMapPtr&) {
                                                if (!alive.expired() && done) done();
                                            }));
}

bool BattleUnitView::hasPortrait(const std::string& resId) const {
    return !resId.empty() && ResManager::instance().checkRes(bustPath(resId));
}

void BattleUnitView::loadPortrait(const std::string& resId, Done done) {
    const std::string path = bustPath(resId);
    std::weak_ptr<int> alive = alive_;
    const double scale = infoScaleFactor();
    auto got = [this, alive, path, scale, done](const ImageViewPtr& v, const amf::Value&) {
        // The token is checked before any member is touched, as the picture may arrive after the
        // view is gone. A picture that cannot be read is logged and done still runs, so a loading
        // chain does not stall on it.
        if (alive.expired()) return;
        if (v && v->hasPixels()) {
            if (portrait_) portrait_->dispose();
            auto img = ImageWrapper::create(*v, path);
            img->setScaleX(scale);
            img->setScaleY(scale);
            img->setTouchable(false);
            portrait_ = img;
        } else {
            Utility::debug(this, "立绘无法读取：" + path);
        }
        if (done) done();
    };
    // A request that is turned down is sent through the same handler with a null picture, so done
    // runs in that case too.
    if (!ResManager::instance().getDisplayRes(path, ImageCallback(got))) got(nullptr, amf::Null{});
}

double BattleUnitView::refWidth() const { return info_ ? info_->refWidth : 0; }
double BattleUnitView::refHeight() const { return info_ ? info_->refHeight : 0; }
double BattleUnitView::infoScaleFactor() const { return info_ ? info_->scaleFactor : 1; }

// Lifts the figure and the effect layers together. The shadow is left out on purpose, so that it
// stays on the ground under a raised unit.
void BattleUnitView::setLayerUnitY(double v) {
    layerUnitY_ = v;
    for (const auto& layer : {background_, foreground_, sparks_}) layer->setY(v);
    if (figure_) figure_->setY(v);
}

// Redraws the markers from scratch on each call: a 5 by 5 square centred on the unit's origin and,
// if asked for, a box of one-pixel edges around it. A 100 by 200 box runs from -50 to 50 and -100
// to 100, with its right edge drawn at x 49.
void BattleUnitView::showDevelopmentMarkers(bool box, double width, double height) {
    auto u = unit_.lock();
    if (!u) return;
    if (markers_) markers_->removeChildren(0, -1, true);
    else markers_ = gpu::Sprite::create();
    markers_->setTouchable(false);
    auto anchor = gpu::Quad::create(5, 5, 0xFF0000);
    anchor->setX(-2.5);
    anchor->setY(-2.5);
    markers_->addChild(anchor);
    if (box && width > 0 && height > 0) {
        auto edge = [&](double x, double y, double w, double h) {
            auto q = gpu::Quad::create(w, h, 0xFF0000);
            q->setX(x);
            q->setY(y);
            markers_->addChild(q);
        };
        edge(-width / 2, -height / 2, width, 1);
        edge(-width / 2, height / 2 - 1, width, 1);
        edge(-width / 2, -height / 2, 1, height);
        edge(width / 2 - 1, -height / 2, 1, height);
    }
    u->addChild(markers_);
}

std::shared_ptr<ActionMc> BattleUnitView::cachedClip(const std::string& code) const {
    auto it = mcCache_.find(code);
    return it == mcCache_.end() ? nullptr : it->second;
}

// Shows the clip for an action, creating it on first use and taking it from the cache afterwards.
// False means there is no unit or no such clip; playAction then reports failure and plays no
// sound.
bool BattleUnitView::playFrameClip(const std::string& code, bool loop) {
    auto u = unit_.lock();
    if (!u) return false;
    std::shared_ptr<ActionMc> mc = cachedClip(code);
    if (!mc) {
        mc = BattleUnitResHolder::createMc(resId_, code);
        if (!mc) return false;
        // The ends of a struck-out flight, a fall, a death and a win pose stay shown.
        mc->keepOnEnd = code == "09" || code == "07" || code == "06" || code == "10";
        mc->setScaleX(unitScale());
        mc->setScaleY(unitScale());
        mc->setTouchable(false);
        mc->blockAddRemove = blockAddRemove_;
        mcCache_[code] = mc;
    }
    // A cached clip still carries the settings of its last play, so loop and the finish callback
    // are set anew each time.
    mc->loop = loop;
    std::weak_ptr<BattleUnit> weak = u;
    mc->cbFinished(MultiLayerMc::FinishFn([weak, code](MultiLayerMc*, const amf::Value&) {
        if (auto unit = weak.lock()) unit->onActionCompleted(code);
    }));
    if (!clipLayer_) {
        // The frame clips take turns in one layer, which the attacker shake and the kick bounce move.
        clipLayer_ = gpu::Sprite::create();
        clipLayer_->setTouchable(false);
        clipLayer_->setY(layerUnitY_);
        setFigure(clipLayer_);
    }
    // dispose() takes the layer off the unit with the rest of the figure, so it is put back under
    // the foreground effects when needed.
    if (!clipLayer_->parent()) u->addChildAt(clipLayer_, u->getChildIndex(foreground_.get()));
    // The outgoing clip only leaves the display; it stays in the cache for its next turn.
    if (currentMc_ && currentMc_ != mc) takeOffClip(currentMc_);
    currentMc_ = mc;
    if (mc->parent()) mc->removeFromParent();  // a replay starts from the first frame
    clipLayer_->addChild(mc);
    // The shadow stays on the ground while the kick bounce lifts the figure: its motion runs with the clip.
    if (mc->shadow) {
        mc->shadow->setScaleX(unitScale());
        mc->shadow->setScaleY(unitScale());
        shadow_->addChild(mc->shadow);
    }
    if (frozen_) mc->pause();
    return true;
}

void BattleUnitView::takeOffClip(const std::shared_ptr<ActionMc>& mc) {
    // The clip and its shadow hang under different parents, so removing the clip alone would leave
    // its shadow on the ground.
    if (mc->parent()) mc->removeFromParent();
    if (mc->shadow && mc->shadow->parent()) mc->shadow->removeFromParent();
}

// Returns whether anything could be shown for the code. Frame-clip units do not fall back to the
// skeletal branch, and a skeletal figure lacking the animation keeps what it was playing.
bool BattleUnitView::playAction(const std::string& code, bool loop) {
    bool shown = false;
    if (usesFrameClips()) {
        shown = playFrameClip(code, loop);
    } else if (agent_ && agent_->armature() && agent_->armature()->hasAnimation(code)) {
        *playing_ = code;
        // The code was noted just before, so a finish reported while play is running already names
        // this action.
        agent_->play(code, loop);
        agent_->createShadow(code, loop);
        if (agent_->shadow() && agent_->shadow()->parent() != shadow_.get()) shadow_->addChild(agent_->shadow());
        shown = true;
    }
    if (!shown) return false;
    auto d = description(code);
    // Sound follows only an action that was shown, and codes 00 and 28 stay silent even when their
    // description names one. For art h1 and sound cut.mp3 the file is hero/h1/cut.mp3.
    if (d && !d->soundFx.empty() && code != "00" && code != "28") {
        soundFile_ = "hero/" + resId_ + "/" + d->soundFx;
        soundChannel_ = SoundManager::instance().playFile(soundFile_, false, true, "sg_battle");
    }
    return true;
}

void BattleUnitView::stopActionSound(int32_t delayMs) {
    if (soundFile_.empty()) return;
    // File and channel are moved out before a delayed stop, so an action starting within the delay
    // can record its own sound. The timer then stops the old channel, and it needs nothing from
    // this view, which may be gone by then.
    auto file = std::move(soundFile_);
    auto channel = std::move(soundChannel_);
    soundFile_.clear();
    soundChannel_ = nullptr;
    if (delayMs <= 0) {
        SoundManager::instance().stopFilename(file, channel);
        return;
    }
    GlobalTimer::instance().runLater(delayMs, [file, channel] { SoundManager::instance().stopFilename(file, channel); }, true);
}

// Ends the current action's visuals and lets its sound run 100 ms longer. Buff clips, sparks and
// the effects in flying_ are not touched here.
void BattleUnitView::removeCurrAction(const std::string& code) {
    stopActionSound(100);
    if (currentMc_) {
        takeOffClip(currentMc_);
        currentMc_ = nullptr;
    }
    // The skeletal figure is stopped only while it is still on the given code; a newer animation
    // keeps running.
    if (agent_ && agent_->armature() && agent_->armature()->currentAnimation() == code) agent_->armature()->stop();
    endCasterEffect(casterBg_);
    endCasterEffect(caster_);
    if (top_) {
        auto t = std::move(top_);
        if (t->parent()) t->removeFromParent();
        t->dispose();
    }
    disposeScreenEffects();
}

bool BattleUnitView::isActionPlaying(const std::string& code) const {
    // The first test matters when the code has no cached clip: without it, two null pointers would
    // compare equal and isPlaying would be called on null.
    if (usesFrameClips()) return currentMc_ && currentMc_ == cachedClip(code) && currentMc_->isPlaying();
    return agent_ && agent_->armature() && agent_->armature()->currentAnimation() == code &&
           agent_->armature()->isPlaying();
}

// Passes the flag on to the parts that react to leaving the display, so they survive being moved
// with the unit. Frame clips created later take it from the member in playFrameClip.
void BattleUnitView::setBlockAddRemove(bool v) {
    blockAddRemove_ = v;
    if (agent_) agent_->blockAddRemove = v;
    for (auto& [code, mc] : mcCache_) mc->blockAddRemove = v;
    for (auto* e : {&caster_, &casterBg_, &top_})
        if (*e) (*e)->blockAddRemove = v;
    for (auto& [id, e] : flying_) e->blockAddRemove = v;
    for (auto& [id, clip] : clips_) clip.mc->blockAddRemove = v;
}

void BattleUnitView::setPet(std::shared_ptr<PetUnit> pet) {
    // Handing in the pet already held must not dispose it, hence the comparison.
    if (pet_ && pet_ != pet) pet_->dispose();
    pet_ = std::move(pet);
}

void BattleUnitView::playPetEffect() {
    if (pet_) pet_->playSkillAni();
}

void BattleUnitView::refreshHpBar(double pct) {
    // NaN is caught first because clamp would let it through: its comparisons are all false. So
    // NaN gives 0, 1.3 gives 1 and 0.4 scales the fill to 0.4. Healing back to full does not hide
    // a bar already shown.
    const double p = std::isnan(pct) ? 0 : std::clamp(pct, 0.0, 1.0);
    pct_ = p;
    if (styledBar_) styledBar_->setPct(p);
    else fill_->setScaleX(p);
    // Shown from the first loss on.
    if (p < 1) hpBar_->setVisible(true);
}

gpu::TexturePtr BattleUnitView::commonTexture(const std::string& name) const {
    if (!map_) return nullptr;
    auto it = map_->find(name);
    return it == map_->end() ? nullptr : TextureManager::instance().getTexture(it->second, name);
}

// Builds the bar and the optional name label, replacing earlier ones. The hpBar_ sprite itself is
// kept and only its contents change, so a scene already holding it needs no update.
void BattleUnitView::buildBars(const HpBarStyle& bar, const NameLabel* label) {
    hpBar_->removeChildren(0, -1, true);
    // Cleared together with the removed children, since refreshHpBar prefers the styled bar and
    // would otherwise write to the discarded one.
    styledBar_ = nullptr;
    auto bg = commonTexture(bar.background), fill = commonTexture(bar.fill);
    const int32_t width = int32_t(bar.width);
    if (bg && fill) {
        styledBar_ = UIHp::create(gpu::Image::create(bg), gpu::Image::create(fill), width);
        styledBar_->setTouchable(false);
        hpBar_->addChild(styledBar_);
    } else {
        // Without the common art the bar keeps its plain look at the style's width, so it still reads.
        Utility::debug(this, "血条图片缺失：" + bar.fill + "，" + bar.background);
        // The back is two pixels wider than the fill to leave a one-pixel rim: a style width of 60
        // gives a back of 62 and a fill of 60 starting at x 1.
        auto back = gpu::Quad::create(width + 2, HP_BAR_HEIGHT, 0x202020);
        fill_ = gpu::Quad::create(width, HP_BAR_HEIGHT - 2, bar.fill == "heroblood" ? 0x40D040 : 0xE04030);
        fill_->setX(1);
        fill_->setY(1);
        hpBar_->addChild(back);
        hpBar_->addChild(fill_);
    }
    barsBuilt_ = true;
    // A new bar starts full, and the style then decides whether it shows, which also overrides a
    // bar made visible by earlier losses.
    refreshHpBar(1);
    hpBar_->setVisible(bar.shownFromStart);

    if (nameHolder_) {
        if (nameHolder_->parent()) nameHolder_->removeFromParent();
        nameHolder_->dispose();
    }
    nameHolder_ = nullptr;
    nameText_ = nullptr;
    if (label) {
        nameHolder_ = gpu::Sprite::create();
        nameHolder_->setTouchable(false);
        nameText_ = UITextField::create();
        nameText_->setFontSize(20);
        nameText_->setColor(label->colors);
        nameText_->setText(label->text);
        nameHolder_->addChild(nameText_);
    }
    // A unit already on a scene gets them there at once; otherwise the scene takes them when it adds the unit.
    if (auto scene = scene_.lock(); scene && unit_.lock() && unit_.lock()->parent()) {
        scene->hpLayer()->addChild(hpBar_);
        if (nameHolder_) scene->nameLayer()->addChild(nameHolder_);
    }
}

// Sizes are zero while the part does not exist, so layout code can ask at any time.
double BattleUnitView::hpBarWidth() const { return barsBuilt_ ? hpBar_->width() : 0; }
double BattleUnitView::hpBarHeight() const { return barsBuilt_ ? hpBar_->height() : 0; }
double BattleUnitView::nameHolderWidth() const { return nameHolder_ ? nameHolder_->width() : 0; }
double BattleUnitView::nameHolderHeight() const { return nameHolder_ ? nameHolder_->height() : 0; }

void BattleUnitView::placeCompanions(const CompanionPlaces& places) {
    // The places are remembered because a clip attached later has to be positioned from them as
    // well.
    places_ = places;
    if (barsBuilt_) {
        hpBar_->setX(places.barX);
        hpBar_->setY(places.barY);
    }
    if (nameHolder_) {
        nameHolder_->setX(places.labelX);
        nameHolder_->setY(places.labelY);
    }
    for (const auto& [id, clip] : clips_) placeClip(clip);
    if (pet_) {
        pet_->writeX(places.petX);
        pet_->writeY(places.petY);
    }
}

void BattleUnitView::showOnTopLayer(const std::shared_ptr<gpu::DisplayObject>& obj) {
    auto scene = scene_.lock();
    if (scene && obj) scene->addTextBubble(obj);
}

std::shared_ptr<ActionEffectBuff> BattleUnitView::buffClip(int32_t buffId) const {
    auto it = clips_.find(buffId);
    return it == clips_.end() ? nullptr : it->second.mc;
}

bool BattleUnitView::hasBuffClip(int32_t buffType, bool debuff) const {
    return FightXmlInfoManager::instance()->readBuffInfo(buffType, debuff) != nullptr;
}

void BattleUnitView::placeClip(const Clip& clip) const {
    if (clip.mc->bOnUnit) return;  // moves with the unit
    clip.mc->setX(places_.buffX);
    // The clip's own offset is added to the common height: with buffY at -120 and an offset of -15
    // it sits at -135.
    clip.mc->setY(places_.buffY + clip.mc->offsetY);
}

void BattleUnitView::attachClip(const Clip& clip) {
    if (clip.mc->bOnUnit) {
        foreground_->addChild(clip.mc);
        return;
    }
    auto scene = scene_.lock();
    // Without a scene the clip stays in clips_ unattached, and reattachBuffClip can put it up
    // later.
    if (!scene) return;
    if (clip.place == BuffClipPlace::Aura) scene->addAura(clip.mc);
    else scene->addBuffEffect(clip.mc);
    placeClip(clip);
}

void BattleUnitView::showBuffClip(int32_t buffId, int32_t buffType, bool debuff, BuffClipPlace place,
                                  double offsetY, double scale) {
    // Clips removed earlier are destroyed only now. Until then retired_ keeps them alive, so that
    // removing a clip from within its own call does not free it while it is still running.
    retired_.clear();
    auto info = FightXmlInfoManager::instance()->readBuffInfo(buffType, debuff);
    if (!info) return;
    removeBuffClip(buffId);  // a reused id replaces its clip instead of leaving the old one on screen
    auto mc = ActionEffectBuff::create(info, map_);
    mc->offsetY = offsetY;
    mc->buffUuid = buffId;
    mc->buffType = buffType;
    // The two feet placements ride on the unit's foreground layer; the others go to scene layers
    // and are positioned by placeClip.
    mc->bOnUnit = place == BuffClipPlace::FeetScaled || place == BuffClipPlace::FeetUnscaled;
    mc->setTouchable(false);
    // Overhead clips ignore the scale passed in and keep their natural size.
    if (place != BuffClipPlace::OverHeadLoop && place != BuffClipPlace::OverHeadOnce) {
        mc->setScaleX(scale);
        mc->setScaleY(scale);
    }
    mc->loop = place != BuffClipPlace::OverHeadOnce;
    if (!mc->loop) {
        std::weak_ptr<BattleUnit> unit = unit_;
        mc->cbFinished(MultiLayerMc::FinishFn([unit, buffId](MultiLayerMc* m, const amf::Value&) {
            // A clip that plays once leaves the display by itself, but its entry stays in clips_
            // until removeBuffClip is called for the id.
            m->removeFromParent();
            if (auto u = unit.lock()) u->buffClipEnded(buffId);
        }));
    }
    Clip clip{mc, place};
    clips_[buffId] = clip;
    attachClip(clip);
    if (frozen_) mc->pause();
}

void BattleUnitView::removeBuffClip(int32_t buffId) {
    auto it = clips_.find(buffId);
    if (it == clips_.end()) return;
    // Taken out of the map before disposal, so a lookup by id during the disposal no longer finds
    // it. An unknown id is ignored.
    auto mc = std::move(it->second.mc);
    clips_.erase(it);
    if (mc->parent()) mc->removeFromParent();
    mc->dispose();
    retired_.push_back(std::move(mc));
}

// Takes the clips lying on the old scene's layers off and switches the scene. They are not shown
// again until reattachBuffClip is called for their ids; clips on the unit move along with it.
void BattleUnitView::changeScene(const std::shared_ptr<BattleScene>& scene) {
    for (auto& [id, clip] : clips_)
        if (!clip.mc->bOnUnit && clip.mc->parent()) clip.mc->removeFromParent();
    scene_ = scene;
}

// The place argument is ignored: a clip goes back to the place it was created for.
void BattleUnitView::reattachBuffClip(int32_t buffId, BuffClipPlace /*place*/) {
    auto it = clips_.find(buffId);
    if (it != clips_.end()) attachClip(it->second);
}

// Without dispose the parts only leave their layers and can be added again as they are. With it
// the buff clips and the label are released, and the bar counts as not built until buildBars runs
// again, though its sprite remains.
void BattleUnitView::takeOffDisplay(bool dispose) {
    if (hpBar_->parent()) hpBar_->removeFromParent();
    if (nameHolder_ && nameHolder_->parent()) nameHolder_->removeFromParent();
    for (auto& [id, clip] : clips_)
        if (clip.mc->parent()) clip.mc->removeFromParent();
    if (!dispose) return;
    for (auto& [id, clip] : clips_) {
        clip.mc->dispose();
        // The disposed clips are parked rather than freed, for the same reason as in
        // removeBuffClip.
        retired_.push_back(std::move(clip.mc));
    }
    clips_.clear();
    if (nameHolder_) nameHolder_->dispose();
    nameHolder_ = nullptr;
    nameText_ = nullptr;
    barsBuilt_ = false;
}

void BattleUnitView::hideBarsAndBuffClips(bool dispose) { takeOffDisplay(dispose); }

// Goes further than hideBarsAndBuffClips by also clearing the sparks and taking the pet off. The
// pet is not disposed, even when dispose is true.
void BattleUnitView::leaveDisplay(bool dispose) {
    takeOffDisplay(dispose);
    sparks_->removeChildren(0, -1, true);
    if (pet_ && pet_->parent()) pet_->removeFromParent();
}

void BattleUnitView::playHitFx(bool combatUnit, double angle, double height, bool withSound) {
    // A missing description drops only the spark; the hit sound below still plays if asked for.
    auto info = FightXmlInfoManager::instance()->readCommonInfoMulti(combatUnit ? "hitfx_02" : "hitfx_01");
    if (info) {
        auto spark = MultiLayerMc::createFromXmlInfo(info, map_);
        spark->setTouchable(false);
        // Inside the unit's node, which already faces the unit's way: the spark bursts back toward the attacker.
        spark->setScaleX(-1);
        spark->setRotation(angle);
        // Y grows downward, so a hit height of 80 places the spark at -80, above the unit's
        // origin.
        spark->setY(-height);
        spark->autoRemove = true;
        spark->disposeOnAutoRemove = true;
        sparks_->addChild(spark);
        if (frozen_) spark->pause();
    }
    if (withSound) SoundManager::instance().playFile(HIT_SOUND, false, true, "sg_battle");
}

void BattleUnitView::showMiss(double x, double y) {
    // The text goes on the scene and not on the unit, so it does not move with the unit, and it
    // removes and disposes itself at its end.
    auto scene = scene_.lock();
    auto info = FightXmlInfoManager::instance()->readCommonInfoMulti("text_miss");
    if (!scene || !info) return;
    auto text = MultiLayerMc::createFromXmlInfo(info, map_);
    text->setTouchable(false);
    text->setX(x);
    text->setY(y);
    text->autoRemove = true;
    text->disposeOnAutoRemove = true;
    scene->addAniDodge(text);
}

bool BattleUnitView::facingLeft() const {
    auto u = unit_.lock();
    return u && u->direction == BattleUnit::DIRECTION_LEFT;
}

std::shared_ptr<GpuAnimation> BattleUnitView::shake(std::shared_ptr<GpuAnimation>& slot, const char* motion,
                                                    const gpu::DisplayObjectPtr& content) {
    // Made on first use and then reused, still bound to the content of that first call. It
    // therefore has to be dropped when the figure is replaced, which dispose() does.
    if (slot) return slot;
    auto info = FightXmlInfoManager::instance()->readCommonXmlInfo(motion);
    if (!info || !content) return nullptr;
    slot = std::make_shared<GpuAnimation>(content, info);
    // The animation's content is the unit's own figure, so ending a shake must neither take it off
    // the display nor dispose it.
    slot->autoRemove(false);
    slot->disposeOnRemove(false);
    // Back to rest at its end, so the next shake starts from the figure's own place.
    slot->autoRewind(true);
    return slot;
}

void BattleUnitView::stopShakes() {
    for (auto* s : {&attackerShake_, &targetShake_})
        if (*s && (*s)->isPlaying()) (*s)->stop(false);
}

// The figure belongs to others, so each animation is disposed without its content. A playing one
// is stopped first.
void BattleUnitView::disposeShakes() {
    for (auto* s : {&attackerShake_, &targetShake_}) {
        if (!*s) continue;
        if ((*s)->isPlaying()) (*s)->stop(false);
        (*s)->disposeWithoutContent();
        s->reset();
    }
}

bool BattleUnitView::isTargetShaking() const { return targetShake_ && targetShake_->isPlaying(); }

void BattleUnitView::playAttackerShake() {
    auto s = shake(attackerShake_, "shake_attacker.xml", figure_);
    if (!s) return;
    // Both shakes can drive the same figure, so whichever is running stops before this one starts.
    // A second attack therefore restarts the attacker shake, unlike the target shake below.
    stopShakes();
    s->mirrorX(facingLeft());
    s->start();
}

void BattleUnitView::playTargetShake() {
    // Only a skeletal figure shakes when hit, and a running shake is not restarted.
    if (!agent_ || isTargetShaking()) return;
    auto s = shake(targetShake_, "shake_target.xml", agent_->display());
    if (!s) return;
    stopShakes();
    // Mirrored the opposite way to the attacker shake: for a unit facing left the attacker motion
    // is mirrored and this one is not.
    s->mirrorX(!facingLeft());
    s->start();
}

void BattleUnitView::freeze() {
    // Set first and kept until defreeze, since frame clips, buff clips and sparks added during the
    // pause check it to start paused.
    frozen_ = true;
    if (agent_) agent_->pause();
    // A frame clip pauses its own sound; a skeletal figure's is paused here.
    if (agent_ && !soundFile_.empty()) SoundManager::instance().pauseFilename(soundFile_);
    if (currentMc_) currentMc_->pause();
    for (auto* s : {&attackerShake_, &targetShake_})
        if (*s) (*s)->pause();
    for (auto* e : {&caster_, &casterBg_, &top_})
        if (*e) (*e)->pause();
    for (auto* list : {&flying_, &kept_})
        for (auto& [id, e] : *list) e->pause();
    if (blackScreen_) blackScreen_->pause();
    if (flashScreen_) flashScreen_->pause();
    // A slow motion does not outlive a pause.
    if (timeSlow_) {
        auto t = std::move(timeSlow_);
        t->dispose();
    }
    for (auto& [id, clip] : clips_) clip.mc->pause();
    // The sparks layer holds general display objects, so each child is checked for being a clip
    // before it is paused.
    for (const auto& c : sparks_->children())
        if (auto* mc = dynamic_cast<MultiLayerMc*>(c.get())) mc->pause();
    if (pet_) pet_->pause();
}

// Resumes what freeze paused, part by part. The slow motion is missing here because freeze
// disposed it, so it does not come back.
void BattleUnitView::defreeze() {
    frozen_ = false;
    if (agent_) agent_->resume();
    if (agent_ && !soundFile_.empty()) SoundManager::instance().resumeFilename(soundFile_);
    if (currentMc_) currentMc_->resume();
    for (auto* s : {&attackerShake_, &targetShake_})
        if (*s) (*s)->resume();
    for (auto* e : {&caster_, &casterBg_, &top_})
        if (*e) (*e)->resume();
    for (auto* list : {&flying_, &kept_})
        for (auto& [id, e] : *list) e->resume();
    if (blackScreen_) blackScreen_->resume();
    if (flashScreen_) flashScreen_->resume();
    for (auto& [id, clip] : clips_) clip.mc->resume();
    for (const auto& c : sparks_->children())
        if (auto* mc = dynamic_cast<MultiLayerMc*>(c.get())) mc->resume();
    if (pet_) pet_->resume();
}

// Height here and width below come from the figure on display, so they can change with the action
// shown, and are zero without a figure.
double BattleUnitView::currentActionHeight() const { return figure_ ? figure_->height() : 0; }

double BattleUnitView::unitWidth() const { return figure_ ? figure_->width() : 0; }

void BattleUnitView::addDamageNum(int32_t value, bool critical, int32_t group, int32_t supress, double x, double y,
                                  bool healing) {
    auto scene = scene_.lock();
    if (!scene) return;
    // The smallest 32-bit value has no positive counterpart, so abs would overflow on it; the
    // largest value stands in. The sign comes from healing and not from the input: 250 or -250
    // both show as -250 for damage and 250 for healing.
    const int32_t magnitude = value == INT32_MIN ? INT32_MAX : std::abs(value);
    auto num = AniDamageNum::create(healing ? magnitude : -magnitude, critical, group, supress, map_);
    num->setX(x);
    num->setY(y);
    scene->addDamageNum(num, critical, healing);
}

}  // namespace vt
