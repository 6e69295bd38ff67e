#pragma once
// The launcher's digit counter: a number or short text drawn glyph by glyph from the textures named by a prefix
// (prefix + "7", prefix + "pct", ...), each taken from the atlas that the name map given at construction names.
// The row grows to the right of the counter's origin.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "launcher/display/ShellTextureLoaderContext.h"
#include "launcher/display/ShellUIGrid3Manager.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class ShellUIAutoNumber : public gpu::Sprite {
public:
    static std::shared_ptr<ShellUIAutoNumber> create(ShellTextureMapPtr mapPanelToAtlas);

    void initRes(const std::string& prefix) { numRes_ = prefix; }
    // Glyph colours from now on; none keeps the glyphs' own colours.
    void setColor(const std::optional<ShellColorSet>& c) { color_ = c; }
    void setNumber(int32_t n);
    // Knows five signs: "." "point", ":" "colon", "-" "dash", "%" "pct", "+" "plus". A character without a
    // texture ends the drawing; the glyphs before it stay.
    void setStr(const std::string& s);

    const ShellTextureMapPtr& mapPanelToAtlas() const { return mapPanelToAtlas_; }
    const gpu::SpritePtr& row() const { return row_; }

    double dis = 4;         // overlap of a glyph with the row drawn before it
    int32_t colonDis = 10;  // how far a colon sits below the other glyphs

protected:
    ShellUIAutoNumber() = default;

private:
    void draw(const std::string& s, bool asText);

    ShellTextureMapPtr mapPanelToAtlas_;
    gpu::SpritePtr row_;
    std::string numRes_;
    std::optional<ShellColorSet> color_;
};

using ShellUIAutoNumberPtr = std::shared_ptr<ShellUIAutoNumber>;

}  // namespace vt
