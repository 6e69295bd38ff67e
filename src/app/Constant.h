#pragma once
// Constants of the application frame.
#include <string>

namespace vt {

class Constant {
public:
    // The current language code ("zh-CN" by default, "en" for English): the code handed over at start.
    static inline std::string CLIENT_CURRENT_LANGUAGE = "zh-CN";
};

}  // namespace vt
