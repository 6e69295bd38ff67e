/*
 * Turns character codes into glyph textures through the map of a folder that loads once. The
 * constructor hooks the width measurement to the map's arrival, so it is in place before any load
 * can start.
 */
#include "display/texture/UITextFieldTextureManager.h"

#include <string>

#include "display/texture/TextureManager.h"

namespace vt {

UITextFieldTextureManager::UITextFieldTextureManager() {
    folder_.onMapReady = Fn<void()>(this, &UITextFieldTextureManager::measureLatin);
}

UITextFieldTextureManager& UITextFieldTextureManager::instance() {
    static UITextFieldTextureManager m;
    return m;
}

void UITextFieldTextureManager::loadTextures(const Fn<void()>& cb) { folder_.load(FONT_PATH, cb); }

// The map is keyed by the code in decimal, so 65 is looked up as "65"; its value is the atlas key
// that TextureManager needs along with the name.
gpu::TexturePtr UITextFieldTextureManager::glyph(int32_t code) const {
    const TextureMap& map = *folder_.map();
    auto it = map.find(std::to_string(code));
    if (it == map.end()) return nullptr;
    return TextureManager::instance().getTexture(it->second, it->first);
}

void UITextFieldTextureManager::measureLatin() {
    enWeight_.clear();
    // Codes without a glyph get no entry, so readers of enWeight must allow for gaps.
    for (int32_t c = 33; c <= 125; ++c)
        if (auto t = glyph(c)) enWeight_[c] = t->width();
}

void UITextFieldTextureManager::resetForTests() {
    folder_.reset();
    enWeight_.clear();
}

}  // namespace vt
