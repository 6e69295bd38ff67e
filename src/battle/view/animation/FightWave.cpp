/*
 * Creates three banners on demand and keeps them in one static cache. Each getter builds its
 * banner on a miss and returns the cached object otherwise. The next-wave banner also owns a
 * number container, which its layer "1" moves and init() refills, so a new wave needs no new
 * banner.
 */
#include "battle/view/animation/FightWave.h"

#include "battle/view/FightXmlInfoManager.h"
#include "core/base/Utility.h"
#include "display/texture/TextureManager.h"
#include "platform/gpu/Image.h"

namespace vt {

namespace {
struct Cache {
    std::shared_ptr<FightWave> next;
    MultiLayerMcPtr clear, final;
};
Cache& cache() {
    static Cache c;
    return c;
}

// The cache outlives a single showing, so a banner leaves its parent by itself at the end but must
// not be disposed then.
void asBanner(MultiLayerMc& mc) {
    mc.autoRemove = true;
    mc.disposeOnAutoRemove = false;
}

// The map matters only when the slot is empty; later calls return the banner built with the
// earlier one.
MultiLayerMcPtr plainBanner(MultiLayerMcPtr& slot, const char* clip, const TextureMapPtr& map) {
    if (!slot) {
        slot = MultiLayerMc::createFromXmlInfo(FightXmlInfoManager::instance()->readCommonInfoMulti(clip), map);
        asBanner(*slot);
    }
    return slot;
}
}  // namespace

FightWave::FightWave() : waveNum_(gpu::Sprite::create()) {}

std::shared_ptr<FightWave> FightWave::getWaveNext(const TextureMapPtr& mapTexture) {
    auto& c = cache();
    if (!c.next) {
        c.next = std::shared_ptr<FightWave>(new FightWave());
        createFromXmlInfo(FightXmlInfoManager::instance()->readCommonInfoMulti("fight_wave"), mapTexture, c.next);
        asBanner(*c.next);
    }
    return c.next;
}

MultiLayerMcPtr FightWave::getWaveClear(const TextureMapPtr& mapTexture) {
    return plainBanner(cache().clear, "fight_clear", mapTexture);
}

MultiLayerMcPtr FightWave::getWaveFinal(const TextureMapPtr& mapTexture) {
    return plainBanner(cache().final, "fight_finalwave", mapTexture);
}

void FightWave::destoryAll() {
    // The cache is emptied before the banners are disposed, so a request made from then on builds
    // a new banner instead of getting a disposed one.
    auto c = std::exchange(cache(), Cache{});
    if (c.next) c.next->dispose();
    if (c.clear) c.clear->dispose();
    if (c.final) c.final->dispose();
}

void FightWave::createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer,
                                  const TextureMapPtr& mapTexture, const XMLInfoPtr& xmlInfoLayer, double scale,
                                  const TextureMapPtr& mapTexture2) {
    // Layer "1" moves the wave number instead of an image of its own.
    if (layerName == "1") {
        addLayer(xmlLayer, waveNum_, xmlInfoLayer);
        return;
    }
    MultiLayerMc::createNormalLayer(layerName, xmlLayer, mapTexture, xmlInfoLayer, scale, mapTexture2);
}

void FightWave::init(int32_t wave, const TextureMapPtr& mapTexture) {
    // The whole number is one picture: wave 12 needs a texture named "12", not two digits.
    const std::string name = std::to_string(wave);
    std::string atlas;
    gpu::TexturePtr texture;
    if (mapTexture)
        if (auto it = mapTexture->find(name); it != mapTexture->end()) {
            atlas = it->second;
            texture = TextureManager::instance().getTexture(atlas, name);
        }
    // The old number goes before the texture check, so a wave without a picture shows no number
    // rather than the previous one.
    waveNum_->removeChildren(0, -1, true);
    if (!texture) {
        Utility::debug(this, "atlasName:" + atlas + ",textureName:" + name);
        return;
    }
    waveNum_->addChild(gpu::Image::create(texture));
}

void FightWave::dispose() {
    waveNum_->removeChildren(0, -1, true);
    MultiLayerMc::dispose();
}

}  // namespace vt
