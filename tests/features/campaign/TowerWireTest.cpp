/*
 * Pins the serialized form of the tower messages, requests and replies alike, as hex text of their
 * default instances. A single test builds the table of rows and passes it to the shared checker,
 * without a link or a module.
 */
#include <gtest/gtest.h>

#include "features/campaign/tower/TowerMessages.h"
#include "support/WireBytes.h"

using namespace vt;
using vt::test::defaultWireHex;

// Each tower message as a default instance is written: its alias, number and id, then every member's wire
// name in order with its default value. The bytes were taken from the classes before their lean declaration.
TEST(TowerWireTest, EachMessageKeepsItsBytes) {
    // Each row pairs a class name with the function that serializes that class, so a new row has
    // to name the same class twice, beside its hex. The hex must be the output of a default
    // instance; a member set to another value belongs in a different test. Long hex is split into
    // adjacent literals that join into one string, so no comma may stand between the pieces.
    const test::WireRow rows[] = {
        {"CInitTowerInfoRequest", &defaultWireHex<CInitTowerInfoRequest>,
         "0a330f313032363030310d6d73674e756d05696417697353686f7750616e656c04becf51060002"},
        {"SInitTowerInfoResponse", &defaultWireHex<SInitTowerInfoResponse>,
         "0a81130f313032363030320d6d73674e756d0569640f67726f7570496415696e7374616e636549641f6461696c795265"
         "776172644c6973741769734765745265776172641373686f7750616e656c1b69736461696c795265776172640d737461"
         "74757304becf52060006010601010202020400"},
        {"CTowerInstanceRewardRequest", &defaultWireHex<CTowerInstanceRewardRequest>,
         "0a430f313032363030330d6d73674e756d0569640f67726f7570496415696e7374616e6365496404becf530600060106"
         "01"},
        {"STowerInstanceRewardResponse", &defaultWireHex<STowerInstanceRewardResponse>,
         "0a530f313032363030340d6d73674e756d0569640d7374617475730967756964157265776172644c69737404becf5406"
         "00040006010a0b0101"},
        {"CTowerFightFinish", &defaultWireHex<CTowerFightFinish>,
         "0a330f313032363030350d6d73674e756d056964096775696404becf5506000601"},
        {"STowerFightFinish", &defaultWireHex<STowerFightFinish>,
         "0a730f313032363030360d6d73674e756d0569640d737461747573096257696e156461696c7954696d657317696e7374"
         "526577617264730d726553656e7404becf56060004000204000102"},
        {"CGetGroupRewardRequest", &defaultWireHex<CGetGroupRewardRequest>,
         "0a230f313032363030370d6d73674e756d05696404becf570600"},
        {"SGetGroupRewardResponse", &defaultWireHex<SGetGroupRewardResponse>,
         "0a630f313032363030380d6d73674e756d0569640d737461747573117247726f757049640f72496e7374496415726577"
         "617264496e666f04becf58060004000601060101"},
    };
    test::expectWireRows(rows);
}
