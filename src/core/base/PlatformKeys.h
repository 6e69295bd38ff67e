#pragma once
// The platform keys and language codes both programs know: each key selects a platform manager and a
// platform's line in the version files. The client's Constant and the launcher's ShellConstant carry them.
namespace vt {

struct PlatformKeys {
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
    static constexpr const char* CLIENT_LANGUAGE_CHS = "zh-CN";
    static constexpr const char* CLIENT_LANGUAGE_EN = "en";
};

}  // namespace vt
