// Sprite-sheet JSON through the art tool's converter; the atlas XML it writes must load as an atlas.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "JsonToGpuXml.h"
#include "platform/gpu/ConcreteTexture.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/TextureAtlas.h"

using namespace vt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string xml;
    try {
        xml = atlas::JsonToGpuXml::toXml(std::string(reinterpret_cast<const char*>(data), size), "sheet");
    } catch (const atlas::AtlasToolError&) {
        return 0;
    }
    static const auto texture = std::make_shared<gpu::ConcreteTexture>(256, 128);
    try {
        gpu::TextureAtlas a(texture, xml);
        (void)a.getTextures();
    } catch (const gpu::GpuError&) {
        std::abort();  // the tool wrote XML the client cannot read
    }
    return 0;
}
