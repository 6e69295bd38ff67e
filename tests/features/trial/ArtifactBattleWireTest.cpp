#include <gtest/gtest.h>

#include "features/trial/ArtifactBattleMessages.h"
#include "support/WireBytes.h"

using namespace vt;
using vt::test::defaultWireHex;

// Each artifact battle message as a default instance is written: its alias, number and id, then every member's wire
// name in order with its default value. The bytes were taken from the classes before their lean declaration.
TEST(ArtifactBattleWireTest, EachMessageKeepsItsBytes) {
    const test::WireRow rows[] = {
        {"SArtifactBattleCodeResponse", &defaultWireHex<SArtifactBattleCodeResponse>,
         "0a330f313032373030310d6d73674e756d05696409636f646504bed73906000400"},
        {"CArtifactBattleFinishRequest", &defaultWireHex<CArtifactBattleFinishRequest>,
         "0a430f313032373030340d6d73674e756d056964096775696415646966666963756c747904bed73c060006010400"},
        {"SArtifactBattleFinishResponse", &defaultWireHex<SArtifactBattleFinishResponse>,
         "0a81230f313032373030350d6d73674e756d05696415656e7472616e6365496415646966666963756c74790973746172"
         "15626174746c65496e666f096257696e0f726577617264730b6d6f6e65790d726553656e7404bed73d06000601040004"
         "00000209010105000000000000000002"},
        {"CArtifactBattleReviveRequest", &defaultWireHex<CArtifactBattleReviveRequest>,
         "0a430f313032373030360d6d73674e756d056964116c6173744775696415646966666963756c747904bed73e06000601"
         "0400"},
        {"SArtifactBattleReviveResponse", &defaultWireHex<SArtifactBattleReviveResponse>,
         "0a730f313032373030370d6d73674e756d056964096775696415646966666963756c74790f636f6e73756d650d737461"
         "7475730d726553656e7404bed73f06000601040001040002"},
    };
    test::expectWireRows(rows);
}
