#pragma once
// Fonts of the classic overlay's text fields, and outlined copies of a field.
#include <string>

#include "platform/overlay/TextField.h"
#include "platform/overlay/TextFormat.h"

namespace vt {

class TextUtil {
public:
    static inline const std::string FONT_CLASS_CHINESE = "font_chinese";
    static inline const std::string FONT_CLASS_NUMBER = "font_number";
    static inline const std::string FONT_NAME_CHINESE = "STHeitiTC-Medium";
    static inline const std::string FONT_NAME_NUMBER = "Trebuchet MS";

    // Font and weight of a font class on the format (any other class leaves them).
    static void applyFontClass(overlay::TextFormat& format, const std::string& fontClass);
    static void putText(overlay::TextField& field, const std::string& text, const std::string& fontClass = "",
                        double size = -1);
    static void setTextFormat(overlay::TextField& field, const std::string& fontClass = "", double size = -1);
    // Replaces the field (which must have a parent) with an outlined copy of the text: five black copies
    // around it and one in the field's colour on top, cached as one bitmap. Answers the group, or null when
    // the field has no parent.
    static overlay::DisplayObjectPtr setText(overlay::TextField& field, const std::string& text,
                                             const std::string& fontClass = "");
};

}  // namespace vt
