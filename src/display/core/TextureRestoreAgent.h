#pragma once
// A texture made from an image file together with its restore hook: after a lost GPU context the hook reads
// the file again through its program's file source and uploads it into the same texture, so atlases and single
// pictures come back by themselves. A texture made without a path is not refilled. The hook holds the agent;
// the agent holds the texture weakly.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "display/core/TextureFileSource.h"
#include "platform/gpu/ConcreteTexture.h"
#include "platform/image/Bitmap.h"

namespace vt {

class TextureRestoreAgent {
public:
    using SourceFn = std::function<TextureFileSource&()>;
    struct Options {
        bool generateMipMaps = false;
        bool optimizeForRenderToTexture = false;
        double scale = 1;
        std::string format = "bgra";
    };

    // logClass: the class its log lines name (the agent of the program that made the texture).
    static gpu::ConcreteTexturePtr make(const image::Bitmap& bitmap, const std::optional<std::string>& url,
                                        SourceFn source, std::string logClass, const Options& options);
    // The texture is given up: it is no longer refilled.
    static void removeAgent(const gpu::TexturePtr& texture);

    const std::optional<std::string>& textureUrl() const { return url_; }

private:
    void onRestore();
    std::optional<std::string> url_;
    SourceFn source_;
    std::string logClass_;
    std::weak_ptr<gpu::ConcreteTexture> texture_;
};

}  // namespace vt
