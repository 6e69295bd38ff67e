/*
 * Ties an armature to the shared skeletal clock through the stage events of its display, and runs
 * a separately animated shadow sprite beside it. The owner attaches the shadow to the stage
 * itself; play() restarts it with the action, and leaving the stage drops it. The stage events,
 * pause() and resume() use paused_ and disposed_ to decide whether the armature may be on the
 * clock.
 */
#include "battle/view/unit/ArmatureAgent.h"

#include "battle/view/unit/BattleUnitResHolder.h"
#include "core/base/Utility.h"
#include "display/texture/TextureManager.h"
#include "platform/gpu/Image.h"
#include "platform/skeleton/ArmatureDisplay.h"
#include "platform/skeleton/ArmatureEvent.h"
#include "platform/skeleton/WorldClock.h"

namespace vt {

ArmatureAgent::ArmatureAgent(skeleton::ArmaturePtr armature) : armature_(std::move(armature)) {
    auto d = display();
    d->addEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener(this, &ArmatureAgent::onAdded));
    d->addEventListener(gpu::Event::REMOVED_FROM_STAGE, gpu::Listener(this, &ArmatureAgent::onRemoved));
}

ArmatureAgent::~ArmatureAgent() { dispose(); }

gpu::DisplayObjectPtr ArmatureAgent::display() const { return armature_ ? armature_->display() : nullptr; }

void ArmatureAgent::onAdded(gpu::Event& e) {
    // Events of other targets are ignored. A paused agent stays off the clock when its display
    // enters the stage; resume() adds it.
    if (e.target() != display().get() || blockAddRemove || disposed_ || paused_) return;
    skeleton::WorldClock::shared().add(armature_);
}

void ArmatureAgent::onRemoved(gpu::Event& e) {
    // With blockAddRemove set, the display can leave the stage and keep both its clock entry and
    // its shadow.
    if (e.target() != display().get() || blockAddRemove || disposed_) return;
    skeleton::WorldClock::shared().remove(armature_.get());
    removeShadow();
}

void ArmatureAgent::cbFinished(MultiLayerMc::FinishFn fn) {
    cbFinished_ = std::move(fn);
    if (armature_ && !disposed_)
        armature_->addEventListener(skeleton::ArmatureEvent::COMPLETE, gpu::Listener(this, &ArmatureAgent::onComplete));
}

void ArmatureAgent::onComplete(gpu::Event&) {
    if (!cbFinished_) return;
    // The callback may drop the last owner of this agent, so this reference keeps it alive until
    // the call returns. It needs an agent owned by a shared_ptr.
    auto keep = shared_from_this();
    // A copy is called, since the callback may run dispose() or set another callback and so
    // replace the member during the call.
    auto fn = cbFinished_;
    fn(nullptr, paramFinished);
}

void ArmatureAgent::play(const std::string& act, bool loop) {
    if (disposed_) return;
    armature_->play(act, loop ? 0 : 1);
    // The shadow starts over with the action to stay in step, so for a new action createShadow()
    // comes before play().
    if (shadowAni_) {
        shadowAni_->stop(false);
        shadowAni_->start();
    }
}

void ArmatureAgent::createShadow(const std::string& act, bool loop) {
    if (disposed_) return;
    const std::string& id = armature_->name();
    auto info = BattleUnitResHolder::createInfo(id);
    auto action = info ? info->readAction(act) : nullptr;
    if (!action) {
        Utility::debug(this, "infoAction == null, actName: " + act + ", resId: " + id);
        return;
    }
    if (!action->xmlInfoShadow) return;
    std::string texName = Utility::readSymbolNameFromXmlInfo(action->xmlInfoShadow).value_or("");
    auto it = info->mapUnitAtlas.find(texName);
    auto texture = it == info->mapUnitAtlas.end() ? nullptr : TextureManager::instance().getTexture(it->second, texName);
    auto holder = gpu::Sprite::create();
    holder->setName(id + "_" + act);
    if (texture) {
        auto img = gpu::Image::create(texture);
        img->setScaleX(info->scaleFactor);
        img->setScaleY(info->scaleFactor);
        holder->addChild(img);
    } else {
        Utility::debug(this, "找不到阴影资源，texture name:" + texName + ", 英雄资源: " + id);
    }
    auto ani = std::make_shared<GpuAnimation>(holder, action->xmlInfoShadow);
    ani->loop(loop);
    ani->autoRemove(false);
    ani->autoRewind(false);
    removeShadow();
    shadow_ = holder;
    shadowAni_ = ani;
    ani->start();
    // A shadow made during a pause waits until resume().
    if (paused_) ani->pause();
}

void ArmatureAgent::removeShadow() {
    if (shadowAni_) {
        shadowAni_->stop(false);
        shadowAni_->disposeWithoutContent();
    }
    // With both members cleared, a second call, as by onRemoved() and then dispose(), does
    // nothing.
    shadowAni_ = nullptr;
    if (shadow_) shadow_->removeFromParent();
    shadow_ = nullptr;
}

void ArmatureAgent::pause() {
    if (disposed_) return;
    skeleton::WorldClock::shared().remove(armature_.get());
    if (shadowAni_) shadowAni_->pause();
    paused_ = true;
}

void ArmatureAgent::resume() {
    if (disposed_) return;
    if (!paused_) {
        Utility::debug(this, "armature没有pause就调用了resume！！！！！！");
        return;
    }
    // Off the stage nothing is added here: onAdded() does it later, as paused_ is false by then.
    if (display()->stage()) skeleton::WorldClock::shared().add(armature_);
    if (shadowAni_) shadowAni_->resume();
    paused_ = false;
}

void ArmatureAgent::dispose() {
    if (armature_) {
        skeleton::WorldClock::shared().remove(armature_.get());
        if (!disposed_) {
            // The same object and method as in the constructor identify the listeners. They go
            // first because the display can be held by others after this agent is gone.
            armature_->display()->removeEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener(this, &ArmatureAgent::onAdded));
            armature_->display()->removeEventListener(gpu::Event::REMOVED_FROM_STAGE,
                                                      gpu::Listener(this, &ArmatureAgent::onRemoved));
            armature_->dispose();
        }
    }
    disposed_ = true;
    cbFinished_ = nullptr;
    paramFinished = amf::Null{};
    removeShadow();
}

}  // namespace vt
