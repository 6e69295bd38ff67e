#pragma once
// Character format of a text field. An absent member means "not set": applying the format leaves it as it is.
#include <cstdint>
#include <optional>
#include <string>

namespace vt::overlay {

struct TextFormat {
    static inline const std::string LEFT = "left";
    static inline const std::string CENTER = "center";
    static inline const std::string RIGHT = "right";

    std::optional<std::string> font;  // family name, as the game names it
    std::optional<double> size;       // pixels
    std::optional<uint32_t> color;    // 0xRRGGBB
    std::optional<bool> bold;
    std::optional<std::string> align;  // LEFT, CENTER or RIGHT

    TextFormat() = default;
    TextFormat(std::optional<std::string> font_, std::optional<double> size_ = {},
               std::optional<uint32_t> color_ = {}, std::optional<bool> bold_ = {},
               std::optional<std::string> align_ = {})
        : font(std::move(font_)), size(size_), color(color_), bold(bold_), align(std::move(align_)) {}

    // This format with every member that `over` sets taken from it.
    TextFormat merged(const TextFormat& over) const {
        TextFormat r = *this;
        if (over.font) r.font = over.font;
        if (over.size) r.size = over.size;
        if (over.color) r.color = over.color;
        if (over.bold) r.bold = over.bold;
        if (over.align) r.align = over.align;
        return r;
    }
    bool operator==(const TextFormat&) const = default;
};

}  // namespace vt::overlay
