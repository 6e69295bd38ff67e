#include <gtest/gtest.h>

#include "features/bag/ItemMessages.h"
#include "support/WireBytes.h"

using namespace vt;
using vt::test::defaultWireHex;

// Each item message as a default instance is written: its alias, number and id, then every member's wire
// name in order with its default value. The bytes were taken from the classes before their lean declaration.
TEST(ItemWireTest, EachMessageKeepsItsBytes) {
    const test::WireRow rows[] = {
        {"COpenTreasureBoxRequest", &defaultWireHex<COpenTreasureBoxRequest>,
         "0a430f313032353030310d6d73674e756d0569640b626f7849440d6e756d62657204bec769060006010400"},
        {"SOpenTreasureBoxResponse", &defaultWireHex<SOpenTreasureBoxResponse>,
         "0a630f313032353030320d6d73674e756d0569640f726577617264730b626f7849440d6e756d6265720d737461747573"
         "04bec76a060001060104000400"},
        {"CResolveFragmentRequest", &defaultWireHex<CResolveFragmentRequest>,
         "0a330f313032353030330d6d73674e756d056964156865726f44617461496404bec76b06000601"},
        {"SResolveFragmentResponse", &defaultWireHex<SResolveFragmentResponse>,
         "0a530f313032353030340d6d73674e756d05696409636f6465156865726f446174614964156164645265776172647304"
         "bec76c060004000601090101"},
    };
    test::expectWireRows(rows);
}
