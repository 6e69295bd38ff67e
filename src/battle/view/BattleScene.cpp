/*
 * Runs the display side of one battle block: unit layers and their depth order, effects, markers,
 * camera and touches. create() builds the layers, and the first onAdded() adds the surface that
 * takes touches. addUnit() files a unit under its display's address in units_; sorting, range
 * search and target marking find it again through that map. Move and click touches are turned into
 * orders to battleStg_, a raw pointer that must be set first and that dispose() clears.
 */
#include "battle/view/BattleScene.h"

#include <algorithm>
#include <cmath>

#include "app/ui/GpuMain.h"
#include "battle/view/FightXmlInfoManager.h"
#include "battle/view/animation/AniDamageNum.h"
#include "core/base/CoreConstant.h"
#include "core/base/Utility.h"
#include "display/texture/TextureManager.h"
#include "display/texture/UICommonTextureManager.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Quad.h"

namespace vt {

namespace {
std::string place(const IBattleSceneUnit& u) {
    return u.tagStr() + ": " + std::to_string(u.x()) + ", " + std::to_string(u.y());
}

// Adds on top of the parent's children, so the order of the calls in buildLayers() is the stacking
// order.
gpu::SpritePtr layer(const gpu::SpritePtr& parent) {
    auto s = gpu::Sprite::create();
    s->setTouchable(false);
    parent->addChild(s);
    return s;
}
}  // namespace

// Uses new because the constructor is protected. The shared owner exists before any other step,
// which weak_from_this() in cameraStep() depends on.
BattleScenePtr BattleScene::create(double w, double h, double virtualScale) {
    auto s = BattleScenePtr(new BattleScene(w, h, virtualScale));
    s->construct();
    s->buildLayers();
    return s;
}

BattleScene::BattleScene(double w, double h, double virtualScale) : SceneStage(w, h, virtualScale), virtualScale_(virtualScale) {
    borderMode = GpuMain::borderMode();
}

BattleScene::~BattleScene() = default;

void BattleScene::buildLayers() {
    midAuraLayer_ = layer(layerMiddle());
    midUnitLayer_ = layer(layerMiddle());
    midPetLayer_ = layer(layerMiddle());
    // The line layers sit inside the unit layer, not beside it, so that sortMidLayer() can place
    // them between units. Slot 0 stays null, which lets line numbers 1 to 3 index the array
    // directly.
    for (int32_t line = 1; line <= 3; ++line) layerEffectList_[size_t(line)] = layer(midUnitLayer_);
    layerHp_ = layer(layerEffect());
    layerName_ = layer(layerEffect());
    layerDmgNum_ = layer(layerEffect());
    layerDmgNumCritical_ = layer(layerEffect());
    layerBuffEffect_ = layer(layerEffect());
    layerTopMost_ = layer(layerEffect());
    // layerTouch() is left out on purpose: it carries the surface that receives the touches.
    for (const auto& l : {layerBackground(), layerMiddle(), layerEffect(), layerForeground(), layerFixedTop()})
        l->setTouchable(false);
}

void BattleScene::initAniRes(const TextureMapPtr& map) {
    const auto& common = *FightXmlInfoManager::instance();
    auto build = [&](const char* clip, bool loop) {
        auto mc = MultiLayerMc::createFromXmlInfo(common.readCommonInfoMulti(clip), map);
        mc->loop = loop;
        mc->setTouchable(false);
        return mc;
    };
    aniSelfCircle_ = build("ally_selected", true);
    aniEnemyCircle_ = build("enemy_selected", true);
    aniClick_ = build("click_ground", false);
    aniClickLane_ = build("click_ground_bg", false);
    aniSelectTarget_ = build("select_target", false);
    // The two ground clips leave the stage when they end but are not disposed, since the same
    // instances are added again at the next tap.
    for (const auto& once : {aniClick_, aniClickLane_}) {
        once->autoRemove = true;
        once->disposeOnAutoRemove = false;
    }
    // The selection clip has no automatic removal; its finish callback takes it off and puts the
    // lasting enemy circle in its place.
    aniSelectTarget_->cbFinished(MultiLayerMc::FinishFn(this, &BattleScene::onSelectTargetFinished));
}

void BattleScene::onAdded() {
    SceneStage::onAdded();
    // The scene can be added more than once, but the surface and its dispatcher are built a single
    // time.
    if (!touchSurface_) {
        // Sizes are divided by the scale so that the scaled surface covers the scene: at width
        // 1000 and scale 2 it is made 500 wide. A scale that is not positive counts as 1, which
        // avoids a division by zero.
        double s = scaleFactor() > 0 ? scaleFactor() : 1;
        gpu::DisplayObjectPtr surface;
        auto it = UICommonTextureManager::instance().mapPtr();
        gpu::TexturePtr tex;
        if (it)
            if (auto a = it->find("Dummy"); a != it->end()) tex = TextureManager::instance().getTexture(a->second, "Dummy");
        if (tex) {
            surface = gpu::Image::create(tex);
            surface->setWidth(sceneWidth() / s);
            surface->setHeight(sceneHeight() / s);
        } else {
            // Without the common UI atlas a clear quad takes the touches.
            auto q = gpu::Quad::create(sceneWidth() / s, sceneHeight() / s);
            q->setAlpha(0);
            surface = q;
        }
        touchSurface_ = surface;
        layerTouch()->addChild(surface);
        eventDispatcher_ = GpuEventDispatcher::create(surface.get());
        eventDispatcher_->onMouseDown(TouchFn(this, &BattleScene::onTouchDownFn));
        eventDispatcher_->onMouseMove(TouchFn(this, &BattleScene::onTouchMoveFn));
        eventDispatcher_->onClick(TouchFn(this, &BattleScene::onTouchClickFn));
    }
}

// ---- units

std::shared_ptr<IBattleSceneUnit> BattleScene::unitOf(const gpu::DisplayObject* display) const {
    // Null has two meanings here: the display belongs to no unit, as with the line layers, or the
    // unit has already been destroyed. Callers skip both.
    auto it = units_.find(display);
    return it == units_.end() ? nullptr : it->second.lock();
}

void BattleScene::addUnits(const std::vector<std::shared_ptr<IBattleSceneUnit>>& units) {
    for (const auto& u : units)
        if (u) addUnit(u);
}

// Skips a unit that is null, has no display or is not on stage. A dead one is skipped too unless
// skipDead is false.
void BattleScene::addUnit(const std::shared_ptr<IBattleSceneUnit>& unit, bool skipDead) {
    if (!unit || !unit->sceneDisplay()) return;
    if (!unit->onStage()) {
        Utility::debug(this, "战斗单元暂时不在出场阵容，没有添加到场景，" + place(*unit));
        return;
    }
    if (skipDead && unit->isDead()) {
        Utility::debug(this, "战斗单元已经死亡，没有添加到场景，" + place(*unit));
        return;
    }
    Utility::debug(this, "添加战斗单元，" + place(*unit));
    auto d = unit->sceneDisplay();
    // The map does not keep the unit alive; the layer below holds just its display.
    units_[d.get()] = unit;
    midUnitLayer_->addChild(d);
    if (auto hp = unit->uiHp()) layerHp_->addChild(hp);
    if (auto name = unit->uiNameSp()) layerName_->addChild(name);
    if (auto pet = unit->pet()) {
        // The pet starts 50 to the left of its owner: a unit at x 400 puts it at 350.
        pet->setX(unit->x() - 50);
        unit->replaceAttachments();
        midPetLayer_->addChild(pet);
    }
    unit->refreshBuffEffect();
    // The boss display is announced through the stage, so battleStg() has to be set before a boss
    // is added.
    if (unit->isMonster() && unit->isBoss() && battleStg_) battleStg_->uiShowBoss(unit.get());
}

void BattleScene::moveUnitToFront(IBattleSceneUnit& unit) {
    auto d = unit.sceneDisplay();
    if (!d) return;
    // Changing the parent removes and adds the display. The flag is up during the move so that the
    // unit does not react to it by stopping its clips. Afterwards the display is no longer a child
    // of the unit layer, so sortMidLayer() and findNearbyUnits() pass it over.
    unit.setBlockAddRemove(true);
    moveToFront(d);
    unit.setBlockAddRemove(false);
}

void BattleScene::removeUnit(IBattleSceneUnit& unit) {
    auto d = unit.sceneDisplay();
    if (d) units_.erase(d.get());
    // Parts are taken from whatever parent they have now, so a unit that was moved to the top-most
    // layer is removed as well. Missing parts are null and skipped.
    for (const auto& part : {d, unit.uiHp(), unit.uiNameSp(), unit.pet()})
        if (part && part->parent()) part->removeFromParent();
}

void BattleScene::removeAllUnits() {
    // Detaches without disposing, because the displays belong to their units. The line layers are
    // children of the unit layer and come off with it; sortMidLayer() adds a line's layer back
    // along with a unit on that line.
    for (const auto& l : {midAuraLayer_, midUnitLayer_, midPetLayer_, layerHp_, layerName_, layerDmgNum_,
                          layerDmgNumCritical_, layerBuffEffect_, layerTopMost_, layerEffectList_[1],
                          layerEffectList_[2], layerEffectList_[3]})
        l->removeChildren(0, -1, false);
    units_.clear();
}

void BattleScene::sortMidLayer() {
    struct Entry {
        gpu::DisplayObjectPtr display;
        double foot;
        int32_t line;
    };
    std::vector<Entry> list;
    // The units are collected first, because the addChild() calls below reorder the very list
    // being walked.
    for (const auto& child : midUnitLayer_->children())
        if (auto u = unitOf(child.get())) list.push_back({child, u->y() + u->mcOffsetY(), u->line()});
    // A lower foot point is nearer to the viewer and is drawn later. The stable sort keeps units
    // with equal feet in their present order, so they do not swap places from one sort to the
    // next.
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.foot < b.foot; });
    for (const auto& e : list) {
        midUnitLayer_->addChild(e.display);
        if (e.line >= 1 && e.line <= 3) midUnitLayer_->addChild(layerEffectList_[size_t(e.line)]);
    }
}

std::vector<IBattleSceneUnit*> BattleScene::findNearbyUnits(const IBattleSceneUnit& beacon, double deltaXMin,
                                                            double deltaXMax, double deltaYMin,
                                                            double deltaYMax) const {
    double lo = deltaXMin, hi = deltaXMax;
    // Group 2 faces the other way, so the x range is mirrored: the default -50 to 150 becomes -150
    // to 50.
    if (beacon.group() == 2) lo = -deltaXMax, hi = -deltaXMin;
    std::vector<IBattleSceneUnit*> out;
    for (const auto& child : midUnitLayer_->children()) {
        auto u = unitOf(child.get());
        if (!u) continue;
        double x = u->x(), y = u->y();
        // The bounds are inclusive and the beacon is not excluded, so with a range around zero it
        // finds itself. The returned pointers do not own their units and should not be kept.
        if (x >= beacon.x() + lo && x <= beacon.x() + hi && y >= beacon.y() + deltaYMin && y <= beacon.y() + deltaYMax)
            out.push_back(u.get());
    }
    return out;
}

void BattleScene::setBlockAddRemove(bool flag) {
    SceneStage::setBlockAddRemove(flag);
    for (const auto& child : midUnitLayer_->children())
        if (auto u = unitOf(child.get())) u->setBlockAddRemove(flag);
}

// ---- clips and overlays

void BattleScene::toTop(const gpu::SpritePtr& layer, const gpu::DisplayObjectPtr& obj) {
    if (layer && obj) layer->addChild(obj);
}

void BattleScene::addActionEffect(const gpu::DisplayObjectPtr& eff, int32_t line) {
    if (line < 1 || line > 3) {
        Utility::debug(this, "试图在线路：" + std::to_string(line) + "上添加特效，这是不正常的！！！不存在这样的线路！！！");
        return;
    }
    toTop(layerEffectList_[size_t(line)], eff);
}

void BattleScene::addMc(const gpu::DisplayObjectPtr& ani) { toTop(layerEffectList_[3], ani); }

void BattleScene::addDamageNum(const gpu::DisplayObjectPtr& num, bool critical, bool healing) {
    // Healing numbers share the upper layer with critical hits, above ordinary damage.
    toTop(critical || healing ? layerDmgNumCritical_ : layerDmgNum_, num);
}

void BattleScene::addAniDodge(const gpu::DisplayObjectPtr& mc) { toTop(layerDmgNumCritical_, mc); }
void BattleScene::addBuffEffect(const gpu::DisplayObjectPtr& mc) { toTop(layerBuffEffect_, mc); }
void BattleScene::addAura(const gpu::DisplayObjectPtr& mc) { toTop(midAuraLayer_, mc); }

void BattleScene::addBlackMask() {
    gpu::TexturePtr tex = battleStg_ ? battleStg_->readCommonTexture("fx_blackscreen") : nullptr;
    gpu::DisplayObjectPtr mask;
    if (tex) {
        mask = gpu::Image::create(tex);
    } else {
        mask = gpu::Quad::create(1, 1, 0);  // the dark picture is missing: plain black
    }
    // Twice the scene's size and shifted back by half of it, so the mask overlaps on all sides: a
    // width of 1000 gives a mask from -500 to 1500.
    mask->setWidth(sceneWidth() * 2);
    mask->setHeight(sceneHeight() * 2);
    mask->setX(-sceneWidth() / 2);
    mask->setY(-sceneHeight() / 2);
    // removeBlackMask() finds the mask by this name and takes off one per call.
    mask->setName(BLACK_MASK_NAME);
    mask->setTouchable(false);
    layerFixedTop()->addChild(mask);
}

void BattleScene::removeBlackMask() {
    if (auto m = layerFixedTop()->getChildByName(BLACK_MASK_NAME)) layerFixedTop()->removeChild(m);
}

void BattleScene::freezeAllEffects() {
    // Walks a copy of the children, so a clip that leaves its layer while being paused cannot
    // upset the loop. defreezeAllEffects() does the same.
    for (const auto& c : std::vector<gpu::DisplayObjectPtr>(layerDmgNum_->children()))
        if (auto* n = dynamic_cast<AniDamageNum*>(c.get())) n->pause();
    for (const auto& c : std::vector<gpu::DisplayObjectPtr>(layerDmgNumCritical_->children())) {
        // Dodge clips share this layer with the numbers, hence the two types tested.
        if (auto* mc = dynamic_cast<MultiLayerMc*>(c.get())) mc->pause();
        else if (auto* n = dynamic_cast<AniDamageNum*>(c.get())) n->pause();
    }
    bPaused_ = true;
}

void BattleScene::defreezeAllEffects() {
    for (const auto& c : std::vector<gpu::DisplayObjectPtr>(layerDmgNum_->children()))
        if (auto* n = dynamic_cast<AniDamageNum*>(c.get())) n->resume();
    for (const auto& c : std::vector<gpu::DisplayObjectPtr>(layerDmgNumCritical_->children())) {
        if (auto* mc = dynamic_cast<MultiLayerMc*>(c.get())) mc->resume();
        else if (auto* n = dynamic_cast<AniDamageNum*>(c.get())) n->resume();
    }
    bPaused_ = false;
}

// ---- markers

void BattleScene::markTarget(IBattleSceneUnit* unit) {
    if (!unit || !unit->onStage() || unit->isDead() || !aniSelectTarget_) return;
    auto d = unit->sceneDisplay();
    auto* container = d ? d->asContainer() : nullptr;
    if (!container) return;
    // Both markers are taken off the previous target first. The circle returns when the selection
    // clip has finished.
    aniEnemyCircle_->removeFromParent();
    aniSelectTarget_->removeFromParent();
    auto shared = unitOf(d.get());
    // Kept weakly, and null for a unit that was never added to this scene; the finish callback
    // then shows no circle.
    targetUnit_ = shared;
    container->addChild(aniSelectTarget_);
}

void BattleScene::onSelectTargetFinished(MultiLayerMc*, const amf::Value&) {
    aniSelectTarget_->removeFromParent();
    // The unit may be gone by the time the clip ends, so it is looked up again here.
    auto u = targetUnit_.lock();
    if (!u || !u->sceneDisplay()) return;
    if (auto* c = u->sceneDisplay()->asContainer()) c->addChild(aniEnemyCircle_);
}

void BattleScene::checkClearTarget(const IBattleSceneUnit* unit) {
    auto u = targetUnit_.lock();
    // The null test matters: an expired target also yields null and would otherwise match a null
    // unit.
    if (unit && u.get() == unit) clearTarget();
}

void BattleScene::clearTarget() {
    if (aniEnemyCircle_) aniEnemyCircle_->removeFromParent();
    if (aniSelectTarget_) aniSelectTarget_->removeFromParent();
    targetUnit_.reset();
}

void BattleScene::markManualAlly(const std::string& unitId) {
    if (!battleStg_ || !aniSelfCircle_) return;
    auto* u = battleStg_->readUnit(unitId);
    if (!u || !u->sceneDisplay()) return;
    // Index 0 puts the circle beneath the unit's own picture.
    if (auto* c = u->sceneDisplay()->asContainer()) c->addChildAt(aniSelfCircle_, 0);
}

void BattleScene::showLaneAni(int32_t line) {
    if (!aniClickLane_ || !battleStg_) return;
    // Undoes the camera's shift so the clip begins 100 left of the view: at scale 1 with the
    // middle layer at -200, x becomes 100, which shows at -100.
    aniClickLane_->setX(-midLayerX() * scaleFactor() - 100);
    aniClickLane_->setY(battleStg_->calculateLineTopY(line));
    aniClickLane_->setScaleX(1.5);
    aniClickLane_->removeFromParent();
    midAuraLayer_->addChild(aniClickLane_);
}

// ---- camera

double BattleScene::cameraTarget(double destX) const { return -(x() / (virtualScale_ > 0 ? virtualScale_ : 1)) - destX; }

void BattleScene::moveCameraX(double destX, bool tween, const TimerFn& cb, const amf::Value& cbParam, bool highSpeed) {
    const double s = scaleFactor() > 0 ? scaleFactor() : 1;
    const double m = midLayerX();
    if (!tween) {
        // moveAllLayersX() takes a shift, not a position, so the present x is subtracted.
        moveAllLayersX(cameraTarget(destX) / s - m);
        return;
    }
    const double d = cameraTarget(destX);
    // Speed per frame: at 30 fps, 300 gives 10 scene pixels and the high speed 40. The lower bound
    // of 1 avoids a division by zero.
    double v = (highSpeed ? MOVE_SCENE_SPEED_HIGH : MOVE_SCENE_SPEED) / std::max(1, CoreConstant::fps);
    if (d < m * s) v = -v;
    // Drops a running tween together with its callback, which is then not called for that move.
    stopCamera();
    // Destination and speed are stored in layer units, as cameraStep() compares them with
    // midLayerX(). With scale 2, 30 fps, no centring offset, the layer at 0 and destX 400, the
    // target is -400, stored as -200 with a speed of -5: 40 steps.
    cameraContext_ = CameraContext{d / s, v / s, cb, cbParam};
    auto entry = std::make_shared<GlobalTimerStruct>();
    entry->byRealTime = false;
    entry->frameInterval = 1;
    entry->bLoop = true;
    cameraEntry_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &BattleScene::cameraStep), entry);
    bCameraMoving_ = true;
}

void BattleScene::resetCameraDestX(double destX, bool highSpeed) {
    // Without a running tween there is nothing to re-aim.
    if (!cameraContext_) return;
    // Changes the destination and speed of the running tween but keeps its timer and callback. The
    // sign is worked out again, because the new target may lie on the other side of the camera.
    const double s = scaleFactor() > 0 ? scaleFactor() : 1;
    const double d = cameraTarget(destX);
    double v = (highSpeed ? MOVE_SCENE_SPEED_HIGH : MOVE_SCENE_SPEED) / std::max(1, CoreConstant::fps);
    if (d < midLayerX() * s) v = -v;
    cameraContext_->destX = d / s;
    cameraContext_->speed = v / s;
}

void BattleScene::cameraStep() {
    if (!cameraContext_) return;
    const double m = midLayerX();
    // Strictly more than one step has to remain; otherwise the last move covers the exact rest, so
    // the camera cannot overshoot and swing around its target.
    if (std::fabs(m - cameraContext_->destX) > std::fabs(cameraContext_->speed)) {
        moveAllLayersX(cameraContext_->speed);
        return;
    }
    moveAllLayersX(cameraContext_->destX - m);
    // The context is moved out and the state cleared before the callback is queued, so that the
    // callback finds the camera idle and can start another move.
    CameraContext done = std::move(*cameraContext_);
    cameraContext_.reset();
    bCameraMoving_ = false;
    // Holds the scene until this function returns, since the next line drops the timer entry that
    // is running it and members are used after that.
    auto keep = weak_from_this().lock();
    cameraEntry_.reset();
    if (done.cb) {
        // Handles of calls already made are discarded, so the list does not grow with each camera
        // move.
        std::erase_if(cameraArrivals_, [](const TimerHandle& t) { return !t.pending(); });
        cameraArrivals_.push_back(GlobalTimer::instance().addOwnedDelayedCallback(done.cb, 1, false, done.cbParam));
    }
}

void BattleScene::stopCamera() {
    cameraEntry_.reset();
    cameraContext_.reset();
    bCameraMoving_ = false;
}

// ---- coordinates

gpu::Point BattleScene::bgToUnit(double xx, double yy) const {
    // Goes through global coordinates, which takes the camera's present shift into account; the
    // result is valid until the camera moves.
    return midUnitLayer_->globalToLocal(localToGlobal(gpu::Point(xx, yy)));
}

gpu::Point BattleScene::unitToBg(double xx, double yy) const {
    return globalToLocal(midUnitLayer_->localToGlobal(gpu::Point(xx, yy)));
}

gpu::Point BattleScene::unitPtToGlobal(const gpu::Point& pt) const { return midUnitLayer_->localToGlobal(pt); }

void BattleScene::showDebugInfo() {
    if (!CoreConstant::DEVELOPMENT_MODE || !CoreConstant::DEVELOPMENT_BATTLE_SCENE_DETAIL_MODE || !battleStg_) return;
    const SceneBoundry b = battleStg_->boundry();
    const gpu::Point tl = bgToUnit(b.left, b.top), br = bgToUnit(b.right, b.bottom);
    const double w = br.x - tl.x, h = br.y - tl.y;
    // Written as a negated comparison so that NaN is rejected along with zero and negative sizes.
    if (!(w > 0) || !(h > 0)) return;
    auto box = gpu::Sprite::create();
    box->setTouchable(false);
    box->setX(tl.x);
    box->setY(tl.y);
    auto edge = [&](double x, double y, double ew, double eh) {
        auto q = gpu::Quad::create(ew, eh, 255);
        q->setX(x);
        q->setY(y);
        box->addChild(q);
    };
    for (int band = 0; band < 3; ++band) {
        // A boundary 300 high gives bands starting at 0, 100 and 200.
        const double y = h * band / 3, bh = h / 3;
        edge(0, y, w, 2);
        edge(0, y + bh - 2, w, 2);
        edge(0, y, 2, bh);
        edge(w - 2, y, 2, bh);
    }
    layerMiddle()->addChildAt(box, 0);
}

// ---- touches

void BattleScene::onTouchDown(double x, double y) { ptDown_ = gpu::Point(x, y); }

void BattleScene::onTouchMove(double /*x*/, double y) {
    if (!battleStg_ || !battleStg_->isFighting() || !ptDown_) return;
    // A shorter move keeps the starting point, so a slow swipe adds up over several calls.
    if (std::fabs(y - ptDown_->y) < 100) return;
    // y grows downwards: from 400 to 290 is 110 upwards and gives -1.
    const int32_t dir = y < ptDown_->y ? -1 : 1;
    auto* hero = battleStg_->manualLeader();
    // A leader that is a ghost may change line even when the stage does not allow it otherwise.
    if (battleStg_->canChangeLine() || (hero && hero->isGhost())) battleStg_->changeUnitLine(dir);
    ptDown_.reset();  // one line per touch
}

void BattleScene::onTouchClick(double x, double y) {
    if (!battleStg_ || !battleStg_->isFighting()) return;
    const gpu::Point pt = midUnitLayer_->globalToLocal(gpu::Point(x, y));
    const gpu::Point bg = unitToBg(pt.x, pt.y);
    const SceneBoundry b = battleStg_->boundry();
    // The vertical limits apply in scene coordinates, while the line and the distances below use
    // unit-layer coordinates, hence the two points.
    if (bg.y < b.top || bg.y > b.bottom) return;
    const int32_t line = battleStg_->calculateLine(pt.y);
    IBattleSceneUnit* candidate = nullptr;
    double best = 0;
    for (auto* e : battleStg_->enemies()) {
        if (!e || e->isDead() || !e->onStage() || e->line() != line) continue;
        const double dx = std::fabs(e->x() - pt.x), dy = std::fabs(e->y() - pt.y);
        // An enemy counts as tapped when it is less than 150 away on both axes. The smallest sum
        // wins: offsets 60 and 10 (70) beat 40 and 50 (90).
        if (dx >= 150 || dy >= 150) continue;
        if (!candidate || dx + dy < best) candidate = e, best = dx + dy;
    }
    auto* hero = battleStg_->manualLeader();
    const bool ghost = hero && hero->isGhost();
    const bool canChange = battleStg_->canChangeLine();
    // A ghost walks even if the tap hit an enemy; it never locks one here.
    if (!candidate || ghost) {
        // Without leave to change line, a living leader can walk only along its own line.
        if (line >= 1 && line <= 3 && (canChange || (hero && hero->line() == line) || ghost)) {
            showLaneAni(line);
            if (aniClick_) {
                aniClick_->setX(pt.x);
                aniClick_->setY(pt.y);
                aniClick_->removeFromParent();
                midAuraLayer_->addChild(aniClick_);
            }
            battleStg_->moveUnitTo(pt.x, pt.y, true);
        }
        return;
    }
    // An enemy on another line is ignored while changing line is not allowed: the tap then neither
    // locks nor walks.
    if (canChange || (hero && hero->line() == candidate->line())) {
        markTarget(candidate);
        battleStg_->lockTarget(candidate, true);
    }
}

// ---- disposal

void BattleScene::dispose() {
    if (disposed_) {
        // Disposed before without its atlases: a later disposal that asks for them releases them, once.
        if (disposeTextures && keptInfo_) SceneStage::releaseTextures(*keptInfo_);
        if (disposeTextures) keptInfo_.reset();
        return;
    }
    disposed_ = true;
    // Keeps the scene's info so that a later dispose() with textures can still release them.
    if (!disposeTextures) keptInfo_ = info();
    stopCamera();
    // Cancels arrival callbacks still waiting for their frame; stopCamera() leaves those alone.
    cameraArrivals_.clear();
    // Units and pets are detached undisposed, as the battle may still use them. The line layers
    // come off here too, but the array still holds them for the next step.
    midUnitLayer_->removeChildren(0, -1, false);
    midPetLayer_->removeChildren(0, -1, false);
    // Effects and numbers have no other owner to clean them up here, so these layers dispose their
    // children.
    for (const auto& l : {layerEffectList_[1], layerEffectList_[2], layerEffectList_[3], layerBuffEffect_,
                          layerDmgNum_, layerDmgNumCritical_})
        l->removeChildren(0, -1, true);
    layerHp_->removeChildren(0, -1, false);
    layerName_->removeChildren(0, -1, false);
    layerTopMost_->removeChildren(0, -1, false);
    units_.clear();
    battleStg_ = nullptr;
    // Walks the members' addresses so that reset() clears the fields themselves. Markers may hang
    // inside a unit's display that outlives the scene, so they are taken off before disposal; they
    // are null if initAniRes() never ran.
    for (auto* m : {&aniSelfCircle_, &aniEnemyCircle_, &aniClick_, &aniClickLane_, &aniSelectTarget_})
        if (*m) {
            (*m)->removeFromParent();
            (*m)->dispose();
            m->reset();
        }
    if (eventDispatcher_) eventDispatcher_->dispose();
    eventDispatcher_.reset();
    SceneStage::dispose();
}

void BattleScene::disposeWithoutTextures() {
    // The flag stays false afterwards. Releasing the atlases later takes setting it to true and
    // calling dispose() again.
    disposeTextures = false;
    dispose();
}

}  // namespace vt
