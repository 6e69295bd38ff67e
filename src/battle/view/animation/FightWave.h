#pragma once
// The banners of a fight block: next wave with its number (this class), stage clear and final wave (plain
// movies). Each is built once per battle on first request, leaves its parent at its end without being
// disposed, and waits in the class-wide cache for the next block; destoryAll() ends the three.
#include <cstdint>
#include <memory>

#include "display/anim/MultiLayerMc.h"

namespace vt {

class FightWave : public MultiLayerMc {
public:
    static std::shared_ptr<FightWave> getWaveNext(const TextureMapPtr& mapTexture);
    static MultiLayerMcPtr getWaveClear(const TextureMapPtr& mapTexture);
    static MultiLayerMcPtr getWaveFinal(const TextureMapPtr& mapTexture);
    static void destoryAll();

    // Shows `wave` in the next-wave banner (texture "1", "2", ...).
    void init(int32_t wave, const TextureMapPtr& mapTexture);
    const std::shared_ptr<gpu::Sprite>& waveNumber() const { return waveNum_; }

    void createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer, const TextureMapPtr& mapTexture,
                           const XMLInfoPtr& xmlInfoLayer, double scale, const TextureMapPtr& mapTexture2) override;
    void dispose() override;

private:
    FightWave();
    std::shared_ptr<gpu::Sprite> waveNum_;
};

}  // namespace vt
