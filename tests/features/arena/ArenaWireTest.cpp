#include <gtest/gtest.h>

#include "features/arena/ArenaMessages.h"
#include "support/WireBytes.h"

using namespace vt;
using vt::test::defaultWireHex;

// Each arena message as a default instance is written: its alias, number and id, then every member's wire
// name in order with its default value. The bytes were taken from the classes before their lean declaration.
TEST(ArenaWireTest, EachMessageKeepsItsBytes) {
    const test::WireRow rows[] = {
        {"SArenaCodeResponse", &defaultWireHex<SArenaCodeResponse>,
         "0a330f313032313030310d6d73674e756d05696409636f646504bea84906000400"},
        {"CArenaInstanceFightFinish", &defaultWireHex<CArenaInstanceFightFinish>,
         "0a330f313032313030380d6d73674e756d056964096775696404bea85006000601"},
        {"SArenaInstanceFightFinish", &defaultWireHex<SArenaInstanceFightFinish>,
         "0a81030f313032313030390d6d73674e756d05696409636f6465096257696e0f726976616c4964136c617374496e6465"
         "780b6172656e610f7265776172647304bea85106000401020601040001090101"},
    };
    test::expectWireRows(rows);
}
