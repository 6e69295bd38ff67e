// Motion and movie descriptions. Motion XML played on a display object for some frames, from the XML and from
// its compact tree; or a movie configuration (before the first NUL byte) whose every layer plays the motion
// after it, built as a multi-layer movie and stepped on a stage.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/data/XMLInfo.h"
#include "core/data/XmlDocument.h"
#include "display/AnimTestSupport.h"
#include "display/anim/GpuAnimation.h"
#include "display/anim/InfoMultiLayerMc.h"
#include "display/anim/MultiLayerMc.h"
#include "platform/gpu/Stage.h"

using namespace vt;

namespace {

// Gives null for text that does not parse, so callers must expect a missing info.
XMLInfoPtr infoOf(const std::string& text) {
    try {
        return std::make_shared<XMLInfo>(XmlDocument::parse(text)->root());
    } catch (const XmlError&) {
        return nullptr;
    }
}

void play(test::FrameStage& stage, const std::string& text) {
    std::shared_ptr<XmlDocument> doc;
    try {
        doc = XmlDocument::parse(text);
    } catch (const XmlError&) {
        return;
    }
    // Both passes share one parsed document but get a fresh target each, so the second does not
    // start from properties the first has animated.
    for (bool fromInfo : {false, true}) {
        auto target = stage.target(10, 10);
        auto a = fromInfo ? std::make_shared<GpuAnimation>(target, std::make_shared<XMLInfo>(doc->root()))
                          : std::make_shared<GpuAnimation>(doc->root(), target);
        a->start();
        stage.step(12);
        a->dispose();
    }
}

// The config serves two descriptions: info, and a sub movie that layers with ani_content point to.
// The sub's own mapInfoSubMc stays empty, so nesting ends one level down. Unparsable motion leaves
// layerMotion null, and the movie is still built with it.
void movie(test::FrameStage& stage, const std::string& config, const std::string& motion) {
    auto info = std::make_shared<InfoMultiLayerMc>();
    info->xmlInfoConfig = infoOf(config);
    if (!info->xmlInfoConfig) return;
    auto layerMotion = infoOf(motion);
    auto sub = std::make_shared<InfoMultiLayerMc>();
    sub->xmlInfoConfig = info->xmlInfoConfig;
    const auto layers = info->xmlInfoConfig->readChildren("Layer");
    for (auto& layer : *layers) {
        // Unnamed layers share the key "", and repeated names overwrite each other with the same
        // motion.
        const std::string name = layer->attribute("name").value_or("");
        info->mapLayers[name] = layerMotion;
        sub->mapLayers[name] = layerMotion;
        if (auto content = layer->attribute("ani_content")) info->mapInfoSubMc[*content] = sub;
    }
    static const auto screen = gpu::Stage::create(1280, 720);
    auto mc = MultiLayerMc::createFromXmlInfo(info, nullptr, nullptr, 0.5);
    screen->addChild(mc);
    stage.step(12);
    // The movie goes before the descriptions it was built from; sub and info hold the same config
    // and motion objects.
    mc->dispose();
    sub->dispose();
    info->dispose();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    test::FrameStage stage;
    // Built with an explicit length, so NUL bytes inside the input survive for the split below.
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        play(stage, text);
    } else {
        // With "ab", NUL, "cd" the NUL is at 2: the config is "ab" and the motion "cd". Without a
        // NUL the whole text is the config and the motion is empty.
        const size_t nul = text.find('\0');
        movie(stage, text.substr(0, nul), nul == std::string::npos ? std::string() : text.substr(nul + 1));
    }
    return 0;
}
