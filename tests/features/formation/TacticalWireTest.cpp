#include <gtest/gtest.h>

#include "features/formation/TacticalMessages.h"
#include "support/WireBytes.h"

using namespace vt;
using vt::test::defaultWireHex;

// Each formation message as a default instance is written: its alias, number and id, then every member's wire
// name in order with its default value. The bytes were taken from the classes before their lean declaration.
TEST(TacticalWireTest, EachMessageKeepsItsBytes) {
    const test::WireRow rows[] = {
        {"CTacticalUpdate", &defaultWireHex<CTacticalUpdate>,
         "0a630f313031323030310d6d73674e756d05696409746349640f6252657475726e0f6865726f49647319706574536b69"
         "6c6c4964787304bde22106000102090101090101"},
        {"STacticalUpdateResp", &defaultWireHex<STacticalUpdateResp>,
         "0a530f313031323030320d6d73674e756d05696409636f646509746349640f6252657475726e04bde222060004010102"},
    };
    test::expectWireRows(rows);
}
