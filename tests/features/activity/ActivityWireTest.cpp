#include <gtest/gtest.h>

#include "features/activity/ActivityMessages.h"
#include "support/WireBytes.h"

using namespace vt;
using vt::test::defaultWireHex;

// Each activity message as a default instance is written: its alias, number and id, then every member's wire
// name in order with its default value. The bytes were taken from the classes before their lean declaration.
TEST(ActivityWireTest, EachMessageKeepsItsBytes) {
    const test::WireRow rows[] = {
        {"CActivityRewardRequest", &defaultWireHex<CActivityRewardRequest>,
         "0a530f313031333030310d6d73674e756d0569640f67726f757049640d696e73744964116973446f75626c6504bdea09"
         "06000601060102"},
        {"SActivityRewardResp", &defaultWireHex<SActivityRewardResp>,
         "0a530f313031333030320d6d73674e756d05696409636f64650967756964156d61705265776172647304bdea0a060004"
         "010101"},
        {"CActivityFightFinish", &defaultWireHex<CActivityFightFinish>,
         "0a330f313031333030330d6d73674e756d056964096775696404bdea0b06000601"},
        {"SActivityFightFinish", &defaultWireHex<SActivityFightFinish>,
         "0a81130f313031333030340d6d73674e756d05696409636f6465096257696e116973446f75626c65156461696c795469"
         "6d65731b6c617374466967687454696d6517696e7374526577617264730d726553656e7404bdea0c0600040102020400"
         "0500000000000000000102"},
        {"CActivityRefreshUserData", &defaultWireHex<CActivityRefreshUserData>,
         "0a230f313031333030350d6d73674e756d05696404bdea0d0600"},
        {"SActivityRefreshUserData", &defaultWireHex<SActivityRefreshUserData>,
         "0a330f313031333030360d6d73674e756d05696411696e666f4c69737404bdea0e060001"},
    };
    test::expectWireRows(rows);
}
