#pragma once
// Constants of the application frame.
#include <cstdint>
#include <string>

namespace vt {

class Constant {
public:
    // The current language code ("zh-CN" by default, "en" for English): the code handed over at start.
    static inline std::string CLIENT_CURRENT_LANGUAGE = "zh-CN";
    // The UI root's height in design pixels and its scale (stage pixels per design pixel), set at start-up.
    static inline int32_t UIMAIN_HEIGHT = 720;
    static inline double UIMAIN_SCALE_X = 1;
    static inline double UIMAIN_SCALE_Y = 1;
};

}  // namespace vt
