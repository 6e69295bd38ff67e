/*
 * Builds a row of digit images for an hp change and plays a common motion on it. create() lays the
 * digits out in body_ and binds the motion, onAdded() starts it, and the stop event comes back
 * through callback(), which removes and disposes the number. pause() may come before the stage is
 * reached, so paused_ is kept apart from the motion's own state.
 */
#include "battle/view/animation/AniDamageNum.h"

#include <cstdlib>

#include "battle/view/FightXmlInfoManager.h"
#include "core/base/Utility.h"
#include "display/texture/TextureManager.h"
#include "platform/gpu/Image.h"

namespace vt {

// The checks run in order: healing wins over side and critical, and side 1 wins over type
// advantage, so (-50, false, 1, 1) gives "self_damage_". A change of 0 counts as damage.
std::string AniDamageNum::prefixOf(int32_t num, bool critical, int32_t group, int32_t supress) {
    if (num > 0) return "treatment_";
    if (group == 1) return critical ? "kc_" : "self_damage_";
    if (supress > 0) return critical ? "kc_" : "enemy_damage_k_";
    if (supress < 0) return critical ? "bkc_" : "enemy_damage_bk_";
    return critical ? "nc_" : "enemy_damage_n_";
}

std::shared_ptr<AniDamageNum> AniDamageNum::create(int32_t num, bool critical, int32_t group, int32_t supress,
                                                   const TextureMapPtr& mapTexture) {
    auto n = std::shared_ptr<AniDamageNum>(new AniDamageNum());
    n->build(num, critical, group, supress, mapTexture);
    return n;
}

void AniDamageNum::build(int32_t num, bool critical, int32_t group, int32_t supress, const TextureMapPtr& mapTexture) {
    body_ = gpu::Sprite::create();
    addChild(body_);
    const std::string prefix = prefixOf(num, critical, group, supress);
    // The magnitude in 64 bits: INT32_MIN has no 32-bit negation.
    const std::string digits = std::to_string(std::llabs(int64_t(num)));
    double x = 0;
    for (size_t i = 0; i < digits.size(); ++i) {
        const std::string name = prefix + digits[i];
        gpu::TexturePtr texture;
        if (mapTexture)
            if (auto it = mapTexture->find(name); it != mapTexture->end())
                texture = TextureManager::instance().getTexture(it->second, name);
        gpu::DisplayObjectPtr digit;
        if (texture) {
            digit = gpu::Image::create(texture);
        } else {
            // A digit without a texture is logged and replaced by an empty sprite, so the other
            // digits still show.
            Utility::debug(this, "textureName:" + name);
            digit = gpu::Sprite::create();
        }
        // x sums the full widths of the digits before this one; three digits 30 wide land at 0, 22
        // and 44.
        digit->setX(x - 8.0 * double(i));
        x += digit->width();
        body_->addChild(digit);
    }
    auto motion = FightXmlInfoManager::instance()->readCommonXmlInfo(critical ? "num_critical.xml" : "num_normal.xml");
    ani_ = std::make_shared<GpuAnimation>(body_, motion ? motion : std::make_shared<XMLInfo>());
    ani_->autoRemove(false);
    ani_->autoRewind(false);
    stopped_ = ani_->bindCallback(AnimationBase::EFFECT_EVENT_STOPED, this);
    addEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener(this, &AniDamageNum::onAdded));
}

void AniDamageNum::onAdded(gpu::Event& e) {
    if (e.target() != this || !ani_ || ani_->isPlaying()) return;
    ani_->start();
    // start() comes first so that a number paused off stage has a running motion for resume() to
    // continue.
    if (paused_) ani_->pause();
}

void AniDamageNum::callback(const MessagePtr&) {
    // The motion ended: the number goes.
    auto keep = shared_from_this();
    removeFromParent();
    dispose();
}

void AniDamageNum::pause() {
    if (!ani_ || paused_) return;
    paused_ = true;
    if (ani_->isPlaying()) ani_->pause();
}

void AniDamageNum::resume() {
    if (!ani_ || !paused_) return;
    paused_ = false;
    ani_->resume();
}

void AniDamageNum::dispose() {
    removeEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener(this, &AniDamageNum::onAdded));
    // Moving ani_ out first makes pause(), resume() and onAdded() return early from here on.
    auto ani = std::move(ani_);
    stopped_.reset();
    if (ani) ani->disposeWithoutContent();
    gpu::Sprite::dispose();
}

}  // namespace vt
