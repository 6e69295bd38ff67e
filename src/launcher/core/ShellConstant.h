#pragma once
// The launcher's own settings: the platform key and language it hands to the game logic, and the UI folders
// built from the language (the platform keys are PlatformKeys). The entry (TalvVantor) fixes them at start.
#include <string>

#include "core/base/PlatformKeys.h"

namespace vt {

struct ShellConstant : PlatformKeys {
    static inline std::string CLIENT_CURRENT_PLATFORM = "talvLocal";
    static inline std::string CLIENT_CURRENT_LANGUAGE = "zh-CN";
    static inline std::string UI_URL_BASE = "ui_assets/";
    static inline std::string UI_SRC_BASE = "panel/";
    static inline std::string APP_NAME;

    // The language the launcher runs in for a system language code: "zh-CN" and "en" as they are, any other
    // (other Chinese variants included) "en".
    static std::string chooseLanguage(const std::string& systemLanguage) {
        return systemLanguage == CLIENT_LANGUAGE_CHS || systemLanguage == CLIENT_LANGUAGE_EN ? systemLanguage
                                                                                              : CLIENT_LANGUAGE_EN;
    }
    // The entry's settings for a language: the platform key "oskel", the language and both UI folders.
    static void applyEntrySettings(const std::string& systemLanguage) {
        CLIENT_CURRENT_PLATFORM = CLIENT_PLATFORM_OSKEL;
        CLIENT_CURRENT_LANGUAGE = chooseLanguage(systemLanguage);
        UI_URL_BASE = "ui_assets/" + CLIENT_CURRENT_LANGUAGE;
        UI_SRC_BASE = "panel/" + CLIENT_CURRENT_LANGUAGE;
    }
};

}  // namespace vt
