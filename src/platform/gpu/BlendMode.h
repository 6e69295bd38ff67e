#pragma once
// Blend modes by name. "auto" takes the parent's mode; the stage draws "normal". Colours are premultiplied by
// alpha everywhere on the GPU side, so the factors below are those of premultiplied blending.
#include <string>

namespace vt::gpu {

class BlendMode {
public:
    static constexpr const char* AUTO = "auto";
    static constexpr const char* NONE = "none";
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* ADD = "add";
    static constexpr const char* MULTIPLY = "multiply";
    static constexpr const char* SCREEN = "screen";
    static constexpr const char* ERASE = "erase";

    enum Id : unsigned char { Auto, None, Normal, Add, Multiply, Screen, Erase };

    // Auto for "auto"; -1 for a name that is not a blend mode.
    static int fromName(const std::string& name);
    static const char* name(Id id);
    // GL source and destination factors of a resolved mode (never Auto).
    static void factors(Id id, unsigned& src, unsigned& dst);
};

}  // namespace vt::gpu
