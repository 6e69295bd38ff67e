#pragma once
// Static lookups for screens: images and slices by texture name through a content's (or a given) texture
// map, and the words, colour sets and markup names of item qualities 0 to 5. Every lookup returns new objects
// that the caller owns.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "display/classic/UI2DTextField.h"
#include "display/text/ColorUtil.h"
#include "display/texture/TextureLoaderContext.h"
#include "platform/gpu/Image.h"

namespace vt {

class GpuContentDisplayBase;
class UIGrid9Manager;
class UIGrid3Manager;

class UIUtil {
public:
    // Null for a missing content, map or texture.
    static gpu::ImagePtr getImage(const GpuContentDisplayBase* content, const std::string& name);
    static gpu::ImagePtr getAtlasImage(const TextureMapPtr& map, const std::string& name);
    // Null for a missing content or map, or an empty prefix.
    static std::shared_ptr<UIGrid9Manager> getUIGrid9(const GpuContentDisplayBase* content, const std::string& prefix,
                                                      int32_t w, int32_t h);
    static std::shared_ptr<UIGrid9Manager> getAtlasUIGrid9(const TextureMapPtr& map, const std::string& prefix,
                                                           int32_t w, int32_t h);
    static std::shared_ptr<UIGrid3Manager> getUIGrid3(const GpuContentDisplayBase* content, const std::string& prefix,
                                                      int32_t w, int32_t h, bool horizontal = true);
    static std::shared_ptr<UIGrid3Manager> getAtlasUIGrid3(const TextureMapPtr& map, const std::string& prefix,
                                                           int32_t w, int32_t h, bool horizontal = true);

    // A new input field of the classic overlay: height, width, password mode, input kind, then a default
    // format of the size, colour and alignment ("left", "center" or "right"). Not placed anywhere.
    static std::shared_ptr<UI2DTextField> getTextField2D(double w, double h, double fontSize = 24,
                                                         const std::string& align = "left", bool password = false,
                                                         uint32_t color = 0xFFFFFF);

    // The text-table word of the quality; "" outside 0..5.
    static std::string getQualityTxt(int32_t quality);
    // A new colour set of the quality; none outside 0..5.
    static std::optional<ColorSet> getColor(int32_t quality);
    // The markup name of the quality; "" outside 0..5.
    static std::string getColorFlag(int32_t quality);
};

}  // namespace vt
