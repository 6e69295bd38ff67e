#pragma once
// The platform layer's payment results (`msg`, and `code` on failure); the credit itself comes as the zone
// server's push.
namespace vt {

struct PaymentEventNames {
    static constexpr const char* EVENT_SUCCESS = "Platform_Payment_Event_Success";
    static constexpr const char* EVENT_FAIL = "Platform_Payment_Event_Fail";
};

}  // namespace vt
