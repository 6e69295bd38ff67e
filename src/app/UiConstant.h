#pragma once
// Paths of the UI assets.
#include <string>

namespace vt {

class UiConstant {
public:
    // "ui_assets/" until the GPU root starts, then "ui_assets/" followed by the current language.
    static inline std::string UI_URL_BASE = "ui_assets/";
};

}  // namespace vt
