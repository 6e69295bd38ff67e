#pragma once
// A number or short text drawn glyph by glyph from the images named by a prefix (prefix + "7", prefix +
// "colon", ...). The row grows to the right of the widget's origin; callers align it by reading its width.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "display/text/ColorUtil.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class GpuContentDisplayBase;

class UIAutoNumber : public gpu::Sprite {
public:
    static std::shared_ptr<UIAutoNumber> create(GpuContentDisplayBase* c);

    void initRes(const std::string& prefix) { numRes_ = prefix; }
    // Glyph colours from now on; none keeps the glyphs' own colours.
    void setColor(const std::optional<ColorSet>& c) { color_ = c; }
    void setNumber(int32_t n);
    void setStr(const std::string& s);
    const gpu::SpritePtr& row() const { return row_; }

    double dis = 4;         // overlap of a glyph with the row drawn before it
    int32_t colonDis = 10;  // y of the colon glyph

protected:
    UIAutoNumber() = default;

private:
    void draw(const std::string& s, bool asText);

    GpuContentDisplayBase* c_ = nullptr;
    gpu::SpritePtr row_;
    std::string numRes_;
    std::optional<ColorSet> color_;
};

using UIAutoNumberPtr = std::shared_ptr<UIAutoNumber>;

}  // namespace vt
