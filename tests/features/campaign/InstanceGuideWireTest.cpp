#include <gtest/gtest.h>

#include "features/campaign/guide/InstanceGuideMessages.h"
#include "support/WireBytes.h"

using namespace vt;
using vt::test::defaultWireHex;

// Each guided story message as a default instance is written: its alias, number and id, then every member's wire
// name in order with its default value. The bytes were taken from the classes before their lean declaration.
TEST(InstanceGuideWireTest, EachMessageKeepsItsBytes) {
    const test::WireRow rows[] = {
        {"CGuideInstanceRewardRequest", &defaultWireHex<CGuideInstanceRewardRequest>,
         "0a430f313033313030310d6d73674e756d056964136368617074657249640d696e7374496404bef659060006010601"},
        {"SGuideInstanceRewardResponse", &defaultWireHex<SGuideInstanceRewardResponse>,
         "0a530f313033313030320d6d73674e756d05696409636f64650967756964156d61705265776172647304bef65a060004"
         "0106010a0b0101"},
        {"CGuideFightFinishRequest", &defaultWireHex<CGuideFightFinishRequest>,
         "0a330f313033313030330d6d73674e756d056964096775696404bef65b06000601"},
        {"SGuideFightFinishResponse", &defaultWireHex<SGuideFightFinishResponse>,
         "0a81430f313033313030340d6d73674e756d05696409636f6465096257696e0d656e65726779156461696c7954696d65"
         "7309737461721b6d696e4c6f7374416c6c6965731f6d696e466967687454696d654c656e0b625061737317696e737452"
         "6577617264730d726553656e7404bef65c06000401020400040004000541dfffffffc00000057fefffffffffffff0201"
         "02"},
    };
    test::expectWireRows(rows);
}
