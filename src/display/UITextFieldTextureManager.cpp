/*
 * Loads the font's glyph textures once, then records the widths of the ASCII glyphs in enWeight_.
 * The first caller's callback runs after those widths are filled in; a later caller's runs a frame
 * after its call, loaded or not.
 */
#include "display/UITextFieldTextureManager.h"

#include <string>

#include "core/GlobalTimer.h"
#include "display/TextureManager.h"

namespace vt {

UITextFieldTextureManager::UITextFieldTextureManager() : map_(std::make_shared<TextureMap>()) {}

UITextFieldTextureManager& UITextFieldTextureManager::instance() {
    static UITextFieldTextureManager m;
    return m;
}

void UITextFieldTextureManager::loadTextures(const Fn<void()>& cb) {
    if (started_) {
        Fn<void()> fn = cb;
        GlobalTimer::instance().addDelayedCallback(TimerFn([fn] {
                                                       if (fn) fn();
                                                   }),
                                                   1);
        return;
    }
    cb_ = cb;
    started_ = true;
    TextureManager::instance().loadTextures(FONT_PATH, TextureLoadedFn(this, &UITextFieldTextureManager::onLoaded),
                                            true);
}

gpu::TexturePtr UITextFieldTextureManager::glyph(int32_t code) const {
    // Textures are keyed by the decimal character code, so 'A' is looked up as "65".
    auto it = map_->find(std::to_string(code));
    if (it == map_->end()) return nullptr;
    return TextureManager::instance().getTexture(it->second, it->first);
}

void UITextFieldTextureManager::onLoaded(const TextureMapPtr& map) {
    // Must be set before the loop below, because glyph() searches map_.
    map_ = map ? map : std::make_shared<TextureMap>();
    enWeight_.clear();
    // Covers '!' to '}'. Space (32) and '~' (126) fall outside, and a code without a texture gets
    // no entry.
    for (int32_t c = 33; c <= 125; ++c)
        if (auto t = glyph(c)) enWeight_[c] = t->width();
    auto cb = cb_;
    cb_ = nullptr;
    if (cb) cb();
}

void UITextFieldTextureManager::resetForTests() {
    started_ = false;
    cb_ = nullptr;
    map_ = std::make_shared<TextureMap>();
    enWeight_.clear();
}

}  // namespace vt
