#pragma once
// The launcher's own settings: the platform key and language it hands to the game logic, and the UI folders
// built from the language. The entry (TalvVantor) fixes them at start.
#include <string>

namespace vt {

struct ShellConstant {
    static inline std::string CLIENT_CURRENT_PLATFORM = "talvLocal";
    static inline std::string CLIENT_CURRENT_LANGUAGE = "zh-CN";
    static constexpr const char* CLIENT_LANGUAGE_CHS = "zh-CN";
    static constexpr const char* CLIENT_LANGUAGE_EN = "en";
    static inline std::string UI_URL_BASE = "ui_assets/";
    static inline std::string UI_SRC_BASE = "panel/";
    static inline std::string APP_NAME;

    static constexpr const char* CLIENT_PLATFORM_ALL = "all";
    static constexpr const char* CLIENT_PLATFORM_TALV_LOCAL = "talvLocal";
    static constexpr const char* CLIENT_PLATFORM_TALV_HTTP = "talvHttp";
    static constexpr const char* CLIENT_PLATFORM_ZOPLAY = "Zoplay";
    static constexpr const char* CLIENT_PLATFORM_Q3_IOS = "Q3_IOS";
    static constexpr const char* CLIENT_PLATFORM_RW_IOS = "Rw_IOS";
    static constexpr const char* CLIENT_PLATFORM_SEFO = "sefo";
    static constexpr const char* CLIENT_PLATFORM_APPSTORE = "appstore";
    static constexpr const char* CLIENT_PLATFORM_KIVLET = "Kivlet";
    static constexpr const char* CLIENT_PLATFORM_OVERSEA = "talvOversea";
    static constexpr const char* CLIENT_PLATFORM_DREMLO = "dremlo";
    static constexpr const char* CLIENT_PLATFORM_DREMLO_GOOGLEPLAY = "dremlo_googleplay";
    static constexpr const char* CLIENT_PLATFORM_DREMLO_APPSTORE = "dremlo_appstore";
    static constexpr const char* CLIENT_PLATFORM_OSKEL = "oskel";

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
