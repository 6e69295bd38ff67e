/*
 * Turns a game's font name into an installed face, and a face into an open font. A name goes
 * through its alias to fontconfig, and the answer is cached by name and weight; open() then caches
 * font handles by face and pixel size. The two caches are independent: a changed alias drops
 * matched faces, while open fonts stay until the resolver is destroyed.
 */
#include "platform/overlay/FontResolver.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "platform/runtime/Console.h"

namespace vt::overlay {

FontResolver& FontResolver::instance() {
    static FontResolver r;
    return r;
}

FontResolver::FontResolver() {
    ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready_) runtime::Console::write(std::string("[overlay] SDL_ttf start failed: ") + TTF_GetError());
    FcInit();
    // The Chinese face of the game ("Heiti", a sans-serif) and its number face (a humanist sans-serif).
    aliases_["STHeitiTC-Medium"] = "Noto Sans CJK TC";
    aliases_["Trebuchet MS"] = "DejaVu Sans";
}

FontResolver::~FontResolver() {
    // A null entry records a failed open and has nothing to close.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    // Fontconfig keeps its configuration until told to let it go.
    FcFini();
}

void FontResolver::setAlias(const std::string& gameName, const std::string& family) {
    aliases_[gameName] = family;
    // Both weights cached for this name are dropped, so the next resolve() matches against the new
    // family.
    for (auto it = faces_.begin(); it != faces_.end();)
        it = it->first.first == gameName ? faces_.erase(it) : std::next(it);
}

std::string FontResolver::familyFor(const std::string& gameName) const {
    auto it = aliases_.find(gameName);
    return it == aliases_.end() ? gameName : it->second;
}

FontResolver::Face FontResolver::match(const std::string& patternText, bool bold) {
    Face face;
    // The text is parsed as a pattern, not taken as a bare name; fallback() relies on this to add
    // a language after the colon.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternText.c_str()));
    if (!pattern) return face;
    // Weight goes in before the substitutions, because FcDefaultSubstitute fills in only what is
    // still unset.
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    if (found) {
        FcChar8* file = nullptr;
        int index = 0, weight = FC_WEIGHT_REGULAR;
        // The string belongs to the pattern, so it is copied into the face before
        // FcPatternDestroy.
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) face.file = reinterpret_cast<char*>(file);
        if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
        // Fontconfig answers with the nearest face, not necessarily a bold one. If bold was asked
        // for and a regular face came back, the flag is set; a demibold face counts as bold
        // enough.
        if (FcPatternGetInteger(found, FC_WEIGHT, 0, &weight) == FcResultMatch)
            face.syntheticBold = bold && weight < FC_WEIGHT_DEMIBOLD;
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pattern);
    return face;
}

FontResolver::Face FontResolver::resolve(const std::string& gameName, bool bold) {
    auto key = std::make_pair(gameName, bold);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    std::string family = familyFor(gameName.empty() ? std::string("sans-serif") : gameName);
    Face f = match(family, bold);
    faces_[key] = f;
    return f;
}

FontResolver::Face FontResolver::fallback(bool bold) {
    // The leading control character keeps this key apart from ordinary font names in the shared
    // cache.
    auto key = std::make_pair(std::string("\x01" "fallback"), bold);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    Face f = match("sans-serif:lang=zh-cn", bold);
    faces_[key] = f;
    return f;
}

TTF_Font* FontResolver::open(const Face& face, int pixelSize) {
    if (!ready_ || face.file.empty() || pixelSize <= 0) return nullptr;
    // The bold style is set on the handle itself, so plain and emboldened uses of one file need
    // separate handles.
    auto key = std::make_tuple(face.file, face.index, pixelSize, face.syntheticBold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    // At 72 dots per inch a point is a pixel, so the size is the pixel size the game asks for.
    TTF_Font* font = TTF_OpenFontIndexDPI(face.file.c_str(), pixelSize, face.index, 72, 72);
    if (!font) {
        runtime::Console::write("[overlay] cannot open font " + face.file + ": " + TTF_GetError());
    } else if (face.syntheticBold) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // A null is cached too, so a font that fails to open is tried and logged once per key.
    fonts_[key] = font;
    return font;
}

}  // namespace vt::overlay
