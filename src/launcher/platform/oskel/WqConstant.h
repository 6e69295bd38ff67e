#pragma once
// The publisher login SDK's status tags and result codes. A status event's code is a tag and its level a JSON
// text whose "code" is the result and whose "data" holds the details (the login's token among them).
namespace vt {

// EXIT_SUCCESS is the C library's macro, so that one constant carries a trailing "_".
struct WqConstant {
    static constexpr int INIT_FAILED = -1, INIT_SUCCESS = 0, LOGIN_SUCCESS = 1, LOGIN_FAILED = 2, LOGIN_CANCEL = 3,
                         LOGOUT_SUCCESS = 4, LOGOUT_FAILED = 5, LOGOUT_CANCEL = 6, EXIT_SUCCESS_ = 7, EXIT_FAILED = 8,
                         EXIT_CANCEL = 9, PAY_SUCCESS = 10, PAY_FAILED = 11, PAY_CANCEL = 12, SHARE_SUCCESS = 13,
                         SHARE_FAILED = 14, FCM_NODATA = 15, FCM_YCN = 16, FCM_WCN = 17, SWITCHLOGIN_SUCCESS = 18,
                         SWITCHLOGIN_FAILED = 19, SWITCHLOGIN_CANCEL = 20, NOTINSTALL_WX = 21,
                         EXIT_USERCENTER_SUCCESS = 22, FAILED = -1, SUCCESS = 0, ERROR = -2;
    static constexpr const char* TAG_ANTI_ADDICTION_QUERY = "WqAntiAddictionQuery";
    static constexpr const char* TAG_ENTER_USER_CENTER = "WqEnterUserCenter";
    static constexpr const char* TAG_INIT = "WqInit";
    static constexpr const char* TAG_INIT_OSKEL_CONFIG = "WqInitOSKELConfig";
    static constexpr const char* TAG_PAY = "WqPay";
};

}  // namespace vt
