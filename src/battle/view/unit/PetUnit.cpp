/*
 * Shows a pet and moves it after a target x. create() builds the two clips from the common art;
 * writeX() starts or redirects one flight, and pause() reaches clips and flight alike. Every way
 * off the display passes through endFlight(), so no flight goes on moving a pet that has left.
 */
#include "battle/view/unit/PetUnit.h"

#include <cmath>

#include "battle/view/FightXmlInfoManager.h"
#include "core/base/Utility.h"

namespace vt {

std::shared_ptr<PetUnit> PetUnit::create(const std::string& resName, const TextureMapPtr& mapCommonRes) {
    auto p = std::shared_ptr<PetUnit>(new PetUnit());
    p->setTouchable(false);
    auto* xml = FightXmlInfoManager::instance().get();
    if (auto info = xml->readPetInfoMulti(resName)) {
        p->clip_ = MultiLayerMc::createFromXmlInfo(info, mapCommonRes);
        p->clip_->loop = true;
        p->clip_->setTouchable(false);
        p->addChild(p->clip_);
    } else {
        // The pet is still returned without its clip, so callers get a usable object; a missing
        // skill clip just makes playSkillAni() do nothing.
        Utility::debug(p.get(), "灵兽动画不存在：" + resName);
    }
    if (auto info = xml->readPetInfoMulti(SKILL_CLIP)) {
        p->skill_ = MultiLayerMc::createFromXmlInfo(info, mapCommonRes);
        p->skill_->setTouchable(false);
        // Shown again for every skill: it leaves by itself and is kept.
        p->skill_->autoRemove = true;
        p->skill_->disposeOnAutoRemove = false;
    }
    return p;
}

PetUnit::~PetUnit() { endFlight(); }

void PetUnit::playSkillAni() {
    if (!skill_) return;
    if (skill_->parent()) skill_->removeFromParent();
    addChild(skill_);
    if (paused_) skill_->pause();
}

void PetUnit::writeX(double value) {
    // From x 100 a target of 140 is ignored and 150 starts a flight. The distance is taken from
    // the current position, so during a flight a target this near leaves the old destination in
    // force.
    if (std::abs(x() - value) < FOLLOW_DISTANCE) return;
    if (flight_ && flight_->isPlaying()) {
        flight_->resetDestination(value, y());
    } else {
        endFlight();
        flight_ = std::make_shared<FlyoutAnimation>(shared(), value, y());
        flight_->speedInit(SPEED);
        flight_->start();
        // A flight begun while paused is held at once and waits for resume().
        if (paused_) flight_->pause();
    }
    setScaleX(value >= x() ? 1 : -1);
}

void PetUnit::pause() {
    paused_ = true;
    for (const auto& mc : {clip_, skill_})
        if (mc) mc->pause();
    if (flight_) flight_->pause();
}

void PetUnit::resume() {
    paused_ = false;
    for (const auto& mc : {clip_, skill_})
        if (mc) mc->resume();
    if (flight_) flight_->resume();
}

void PetUnit::endFlight() {
    if (!flight_) return;
    // The member is emptied before dispose(), so a nested call finds no flight and returns.
    auto f = std::move(flight_);
    f->cbFinished = nullptr;
    f->cbPosChanged = nullptr;
    f->dispose();
}

void PetUnit::removeFromParent(bool dispose) {
    endFlight();
    gpu::Sprite::removeFromParent(dispose);
}

void PetUnit::dispose() {
    endFlight();
    // Between skills this clip is off the display, so it is disposed here on its own.
    if (skill_) {
        auto s = std::move(skill_);
        if (s->parent()) s->removeFromParent();
        s->dispose();
    }
    clip_ = nullptr;
    gpu::Sprite::dispose();
}

}  // namespace vt
