#pragma once
// The bitmap font: loads "ui_assets/font" once (glyphs named by the decimal UTF-16 code they draw) and
// measures the Latin glyphs for the English wrap. Its map is also the set of drawable characters.
#include <cstdint>
#include <map>
#include <memory>

#include "display/texture/OnceTextureFolder.h"
#include "platform/gpu/Texture.h"

namespace vt {

class UITextFieldTextureManager {
public:
    static constexpr const char* FONT_PATH = "ui_assets/font";

    static UITextFieldTextureManager& instance();

    // The first call loads the font and calls cb when it is ready; every later call schedules cb one frame
    // later, whether or not the first load has finished.
    void loadTextures(const Fn<void()>& cb);
    const TextureMap& mapTxtAtlas() const { return *folder_.map(); }
    // The glyph texture of a code, or null.
    gpu::TexturePtr glyph(int32_t code) const;
    // Width at scale 1 of every glyph 33..125 that exists; empty until the font has loaded.
    const std::map<int32_t, double>& enWeight() const { return enWeight_; }

    void resetForTests();

private:
    UITextFieldTextureManager();
    void measureLatin();
    OnceTextureFolder folder_;
    std::map<int32_t, double> enWeight_;
};

}  // namespace vt
