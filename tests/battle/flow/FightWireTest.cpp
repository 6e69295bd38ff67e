#include <gtest/gtest.h>

#include "battle/flow/msg/CFightResult.h"
#include "battle/flow/msg/CFightStart.h"
#include "battle/flow/msg/SFightServerAuth.h"
#include "support/WireBytes.h"

using namespace vt;
using vt::test::defaultWireHex;

// Each fight message as a default instance is written: its alias, number and id, then every member's wire
// name in order with its default value, as the classes give them; a rewrite of their declarations keeps them.
TEST(FightWireTest, EachMessageKeepsItsBytes) {
    const test::WireRow rows[] = {
        {"CFightStart", &defaultWireHex<CFightStart>,
         "0a530f313030383030310d6d73674e756d05696409677569641361747461636b6572731f636c69656e7454696d657374"
         "616d7004bdc30106000601010400"},
        {"CFightResult", &defaultWireHex<CFightResult>,
         "0a730f313030383030320d6d73674e756d05696409677569640d696e7374496413666f72636551756974096257696e1f"
         "5f7a697070656453657175656e636504bdc302060006010601020201"},
        {"SFightServerAuth", &defaultWireHex<SFightServerAuth>,
         "0a430f313030383030330d6d73674e756d05696409636f6465096775696404bdc303060004010601"},
    };
    test::expectWireRows(rows);
}
