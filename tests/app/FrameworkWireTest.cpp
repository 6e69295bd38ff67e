#include <gtest/gtest.h>

#include "app/main/FrameworkModule.h"
#include "support/WireBytes.h"

using namespace vt;
using vt::test::defaultWireHex;

// Each framework message as a default instance is written: its alias, number and id, then every member's wire
// name in order with its default value, as the classes give them; a rewrite of their declarations keeps them.
TEST(FrameworkWireTest, EachMessageKeepsItsBytes) {
    const test::WireRow rows[] = {
        {"SPing", &defaultWireHex<SPing>,
         "0a230f313030303030310d6d73674e756d05696404bd84410600"},
    };
    test::expectWireRows(rows);
}
