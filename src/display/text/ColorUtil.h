#pragma once
// The palette of the GPU screens: named sets of four corner colours (top-left, top-right, bottom-left,
// bottom-right; 24-bit RGB). Every read returns a fresh copy the caller may change.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vt {

using ColorSet = std::array<uint32_t, 4>;

class ColorUtil {
public:
    static ColorSet white() { return {0xFFFFF3, 0xFFFFFE, 0xFFFFFE, 0xFFFFFE}; }
    static ColorSet yellow() { return {0xFFFF66, 0xFFFF66, 0xFFC602, 0xFFC602}; }
    static ColorSet pureYellow() { return {0xFFFF00, 0xFFFF00, 0xFFFF00, 0xFFFF00}; }
    static ColorSet pureBlue() { return {0x00FFFF, 0x00FFFF, 0x00FFFF, 0x00FFFF}; }
    static ColorSet pureBlack() { return {0x000000, 0x000000, 0x000000, 0x000000}; }
    static ColorSet pureGreen() { return {0x2BA33C, 0x2BA33C, 0x2BA33C, 0x2BA33C}; }
    static ColorSet green() { return {0xAEFFA8, 0xAEFFA8, 0x36FF00, 0x36FF00}; }
    static ColorSet gray() { return {0xFBFCFF, 0x989898, 0xEAEAEA, 0xEAEAEA}; }
    static ColorSet disabled() { return {0xFBFCFF, 0xFBFCFF, 0xFBFCFF, 0xFBFCFF}; }
    static ColorSet blue() { return {0x2989CC, 0x2989CC, 0x00FFF6, 0x00FFF6}; }
    static ColorSet tips() { return {0xFFFB95, 0xFFFB95, 0xFFFFE0, 0xFFFFE0}; }
    static ColorSet tGreen() { return {0xC8FF80, 0xC8FF80, 0xC8FF80, 0xC8FF80}; }
    static ColorSet red() { return {0xE10019, 0xE10019, 0xFF6C00, 0xFF6C00}; }
    static ColorSet cash() { return {0x42A4FF, 0x42A4FF, 0xFFFFFF, 0xFFFFFF}; }
    static ColorSet homeYellow() { return {0xFFFF66, 0xFFFF66, 0xFFC602, 0xFFC602}; }
    static ColorSet whiteOrYellow() { return {0xFFFF66, 0xFFFF66, 0xFFC000, 0xFFC000}; }
    static ColorSet qualityWhite() { return {0xBABABA, 0xBABABA, 0x7E7E7E, 0x7E7E7E}; }
    static ColorSet qualityGreen() { return {0x65DE24, 0x65DE24, 0x006905, 0x006905}; }
    static ColorSet qualityBlue() { return {0x39C5FF, 0x39C5FF, 0x0658B5, 0x0658B5}; }
    static ColorSet qualityPurple() { return {0xC341E3, 0xC341E3, 0x88248C, 0x88248C}; }
    static ColorSet qualityOrange() { return {0xFFEB65, 0xFFEB65, 0xE48843, 0xE48843}; }
    static ColorSet qualityRed() { return {0xFF6161, 0xFF6161, 0x992121, 0x992121}; }
    static ColorSet backgroundPink() { return {0xFFFFFF, 0xFFFFFF, 0xFFC1A5, 0xFFC1A5}; }
    static ColorSet heroSkill() { return {0xFF8400, 0xFF8400, 0xE13000, 0xE13000}; }
    static ColorSet vip() { return {0xFF8A0D, 0xFF8A0D, 0xFF3C00, 0xFF3C00}; }
    static ColorSet deepYellow() { return {0xFFD200, 0xFFD200, 0xFFD200, 0xFFD200}; }
    static ColorSet pctPurple() { return {0xCD40D2, 0xCD40D2, 0x9B1AA7, 0x9B1AA7}; }

    // The set of a name of the table above (the bitmap-text markup reads sets this way); none for other names.
    static std::optional<ColorSet> byName(const std::string& name);
};

}  // namespace vt
