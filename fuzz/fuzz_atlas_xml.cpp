// Atlas XML into a texture atlas over a texture of its own, and every region it names looked up.
#include <cstdint>
#include <string>

#include "platform/gpu/ConcreteTexture.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/TextureAtlas.h"

using namespace vt::gpu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto texture = std::make_shared<ConcreteTexture>(256, 128);
    try {
        TextureAtlas atlas(texture, std::string(reinterpret_cast<const char*>(data), size));
        for (const auto& name : atlas.getNames()) (void)atlas.getTexture(name);
        (void)atlas.getTextures();
    } catch (const GpuError&) {
    }
    return 0;
}
