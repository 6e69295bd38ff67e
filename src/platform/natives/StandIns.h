#pragma once
// The stand-in extensions: each answers as a device whose SDK answers plainly.
//   publisher SDK   init succeeds ("WqInit", code 0); a login succeeds for the local user ("WqLogin", code 1,
//                   a fresh token each time); logout succeeds (code 4); it has no exit dialog, so the exit call
//                   answers false; its store is a sandbox: a bill with a price and a product is paid at once
//                   ("WqPay", code 10, data.sandbox true and the product id), any other is refused (code 11 with
//                   the store's reason in data.msg); its user centre is a view over the game (NativeViewHost)
//                   showing the account logged in and a close control, whose closing answers "WqEnterUserCenter"
//                   code 22, and the SDK says it has one only where such a view can show; the analytics SDK's
//                   device id text is this machine's id; every other call is accepted and answers nothing
//   usage analytics accepts every report; its device information is a small JSON text
//   device identity answers "getOpenUDID" with this machine's id and no verification code
//   toolkit         accepts a restart and only records it
//   notifications   keeps what is scheduled until cancelAll
#include <string>

#include "platform/natives/NativeExtension.h"

namespace vt::natives {

// A stable id of this machine (from /etc/machine-id, else the host name), 32 hexadecimal digits.
std::string machineId();

ContextPtr makeOskelStandIn();
ContextPtr makeAnalyticsStandIn();
ContextPtr makeUdidStandIn();
ContextPtr makeToolkitStandIn();
ContextPtr makeNotificationStandIn();

}  // namespace vt::natives
