/*
 * Draws a text as images: UITextLayout computes places, scales and colours, and setText() turns
 * each result into an image in one of three sprites, for figures, other glyphs and icons. The
 * setters before it only store parameters, which the next setText() reads. The icon sprite lies
 * outside the field, so position, visibility and disposal are repeated on it by hand.
 */
#include "display/text/UITextField.h"

#include "display/base/DisplayHost.h"
#include "display/texture/TextureManager.h"
#include "display/texture/UICommonTextureManager.h"
#include "display/texture/UITextFieldTextureManager.h"

namespace vt {

namespace {
void paint(gpu::Image& img, const ColorSet& c) {
    for (int v = 0; v < 4; ++v) img.setVertexColor(v, c[static_cast<size_t>(v)]);
}
}  // namespace

UITextField::UITextField() {
    textSp_ = gpu::Sprite::create();
    _36TextSp = gpu::Sprite::create();
    _iconSp = gpu::Sprite::create();
    for (auto* s : {&textSp_, &_36TextSp, &_iconSp}) {
        (*s)->setTouchable(false);
    }
    textSp_->setY(4);
    _36TextSp->setY(4);
    gpu::Sprite::setTouchable(false);
}

// The constructor is protected, so a local derived type lets make_shared reach it. The icon sprite
// is left out here on purpose, since the owner places it.
std::shared_ptr<UITextField> UITextField::create() {
    struct Made : UITextField {};
    std::shared_ptr<UITextField> f = std::make_shared<Made>();
    f->addChild(f->textSp_);
    f->addChild(f->_36TextSp);
    return f;
}

void UITextField::setFontSize(int32_t size) {
    fontSize_ = size;
    auto s = UITextLayout::scaleForSize(size);
    params_.scaleX = params_.scaleY = s.glyph;
    params_.figureScale = s.figure;
}

void UITextField::clearDrawn() {
    for (auto& g : glyphs_) g->removeFromParent(true);
    glyphs_.clear();
    for (auto& i : icons_) i->removeFromParent(true);
    icons_.clear();
}

void UITextField::setText(const std::optional<std::string>& text) {
    text_ = text;
    // The old images go first, so passing none leaves an empty field. In that case x stays where
    // the last text put it.
    clearDrawn();
    if (!text) return;
    auto& font = UITextFieldTextureManager::instance();
    UITextLayout::GlyphLookup lookup = [&font](int32_t code) -> std::optional<UITextLayout::GlyphSize> {
        auto t = font.glyph(code);
        if (!t) return std::nullopt;
        return UITextLayout::GlyphSize{t->width(), t->height()};
    };
    bool english = DisplayHost::get().clientLanguage() == "en";
    auto r = UITextLayout::layout(*text, params_, lookup, english, font.enWeight());
    for (const auto& g : r.glyphs) {
        // The layout emits a glyph only for codes this same font answered, and g.code already
        // holds the substituted code, so this second lookup asks for the same key.
        auto img = gpu::Image::create(font.glyph(g.code));
        img->setTouchable(false);
        img->setX(g.x);
        img->setY(g.y);
        img->setScaleX(g.scaleX);
        img->setScaleY(g.scaleY);
        paint(*img, g.colors);
        (g.figure ? _36TextSp : textSp_)->addChild(img);
        glyphs_.push_back(img);
    }
    const auto& common = UICommonTextureManager::instance().mapTxtAtlas();
    for (const auto& ic : r.icons) {
        std::string tex = ic.name + "_icon";
        auto it = common.find(tex);
        // An icon without a texture is skipped, but the room the layout gave it remains.
        if (it == common.end()) continue;
        auto t = TextureManager::instance().getTexture(it->second, tex);
        if (!t) continue;
        auto img = gpu::Image::create(t);
        img->setTouchable(false);
        img->setX(ic.x);
        img->setY(ic.y);
        img->setScaleX(ic.scaleX);
        img->setScaleY(ic.scaleY);
        _iconSp->addChild(img);
        icons_.push_back(img);
    }
    // The width is known only now. The call goes through the override, so the icons move too; an x
    // set directly lasts until the next text, and starX is the lasting anchor.
    setX(UITextLayout::alignedX(align_, starX_, r.boundsWidth));
}

void UITextField::refreshColor(const std::optional<ColorSet>& c) {
    setColor(c);
    // Paints from params_ and not from c, because setColor() has already turned none into the
    // white set.
    for (auto& g : glyphs_) paint(*g, params_.colors);
}

void UITextField::setX(double v) {
    gpu::Sprite::setX(v);
    _iconSp->setX(v);
}

void UITextField::setY(double v) {
    gpu::Sprite::setY(v);
    _iconSp->setY(v);
}

void UITextField::setVisible(bool v) {
    gpu::Sprite::setVisible(v);
    _iconSp->setVisible(v);
}

void UITextField::dispose() {
    clearDrawn();
    _iconSp->removeFromParent(true);
    gpu::Sprite::dispose();
}

}  // namespace vt
