#pragma once
// Bitmap-font text: one untouchable image per character, cut from the font atlas, laid out by UITextLayout
// (colour markup, the two inline currency icons, the font-size table, wrap width, line spacing, height limit,
// three alignments, the English pre-wrap). Set the properties, then the text: only setting the text draws.
// The icon container is not a child of the field; its owner places it (the builders put it on the top layer)
// and the field keeps it at its own position and visibility.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/text/ColorUtil.h"
#include "display/text/UITextLayout.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class UITextField : public gpu::Sprite {
public:
    static constexpr int32_t TEXT_ALIGN_LEFT = UITextLayout::TEXT_ALIGN_LEFT;
    static constexpr int32_t TEXT_ALIGN_CENTER = UITextLayout::TEXT_ALIGN_CENTER;
    static constexpr int32_t TEXT_ALIGN_RIGHT = UITextLayout::TEXT_ALIGN_RIGHT;

    static std::shared_ptr<UITextField> create();

    void setFontSize(int32_t size);
    int32_t fontSize() const { return fontSize_; }
    double glyphScaleX() const { return params_.scaleX; }
    double numberScale() const { return params_.figureScale; }
    void setMultilineW(int32_t w) { params_.multilineW = w; }
    int32_t multilineW() const { return params_.multilineW; }
    void setMaxHeight(int32_t h) { params_.maxHeight = h; }
    int32_t maxHeight() const { return params_.maxHeight; }
    void setLeading(double l) { params_.leading = l; }
    double leading() const { return params_.leading; }
    void setAlign(int32_t a) { align_ = a; }
    int32_t align() const { return align_; }
    void setStarX(double x) { starX_ = x; }
    double starX() const { return starX_; }
    // The colours of the next text; none gives the white set.
    void setColor(const std::optional<ColorSet>& c) { params_.colors = c.value_or(ColorUtil::white()); }
    const ColorSet& color() const { return params_.colors; }
    // Sets the colours and repaints every glyph already drawn (markup-coloured ones too); icons stay.
    void refreshColor(const std::optional<ColorSet>& c);

    // Draws the text; none empties the field.
    void setText(const std::optional<std::string>& text);
    const std::optional<std::string>& text() const { return text_; }

    const gpu::SpritePtr& iconSp() const { return _iconSp; }
    const gpu::SpritePtr& textSp() const { return textSp_; }
    const gpu::SpritePtr& numberSp() const { return _36TextSp; }
    // The drawn glyph images in text order.
    const std::vector<gpu::ImagePtr>& glyphImages() const { return glyphs_; }

    // Move and show the icon container with the field. Scales are ignored: sizes come from the font size.
    void setX(double v) override;
    void setY(double v) override;
    void setVisible(bool v) override;
    void setScaleX(double) override {}
    void setScaleY(double) override {}
    void dispose() override;

protected:
    UITextField();

private:
    void clearDrawn();
    UITextLayout::Params params_;
    int32_t fontSize_ = 0;
    int32_t align_ = 0;
    double starX_ = 0;
    std::optional<std::string> text_;
    gpu::SpritePtr textSp_, _36TextSp, _iconSp;
    std::vector<gpu::ImagePtr> glyphs_;
    std::vector<gpu::ImagePtr> icons_;
};

using UITextFieldPtr = std::shared_ptr<UITextField>;

}  // namespace vt
