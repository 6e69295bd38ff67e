#include <gtest/gtest.h>

#include "features/vip/VipModule.h"
#include "support/WireBytes.h"

using namespace vt;
using vt::test::defaultWireHex;

// Each VIP message as a default instance is written: its alias, number and id, then every member's wire
// name in order with its default value. The bytes were taken from the classes before their lean declaration.
TEST(VipWireTest, EachMessageKeepsItsBytes) {
    const test::WireRow rows[] = {
        {"CVipAddRequest", &defaultWireHex<CVipAddRequest>,
         "0a330f313031393030310d6d73674e756d0569641161646456616c756504be987906000400"},
        {"SResetVipLevel", &defaultWireHex<SResetVipLevel>,
         "0a430f313031393030320d6d73674e756d056964117669704c6576656c13746f74616c4361736804be987a0600040004"
         "00"},
    };
    test::expectWireRows(rows);
}
