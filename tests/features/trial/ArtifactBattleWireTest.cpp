/*
 * Pins the serialized form of the artifact battle messages, requests and responses alike. Each
 * table row pairs a message name with a pointer to the matching instantiation of defaultWireHex
 * and the hex text expected from it, and expectWireRows takes the whole table at the end. No
 * module, battle or user is set up, so a failure here points at a message's declaration or at the
 * serializer. The rows share no state and can stand in any order.
 */
#include <gtest/gtest.h>

#include "features/trial/ArtifactBattleMessages.h"
#include "support/WireBytes.h"

using namespace vt;
using vt::test::defaultWireHex;

// Each artifact battle message as a default instance is written: its alias, number and id, then every member's wire
// name in order with its default value. The bytes were taken from the classes before their lean declaration.
TEST(ArtifactBattleWireTest, EachMessageKeepsItsBytes) {
    // Member order is part of the contract: swapping two members of a message changes its row even
    // though the code using them still compiles. Adding or dropping a member, or changing its wire
    // name or default, shows up in the same way. The name in the first column is a plain string
    // that the compiler does not tie to the template argument beside it, so a new row needs both
    // set to the same message. Adjacent string literals are joined by the compiler, so a long row
    // may be split at any point, with no comma between its pieces.
    const test::WireRow rows[] = {
        {"SArtifactBattleCodeResponse", &defaultWireHex<SArtifactBattleCodeResponse>,
         "0a330f313032373030310d6d73674e756d05696409636f646504bed73906000400"},
        {"CArtifactBattleFinishRequest", &defaultWireHex<CArtifactBattleFinishRequest>,
         "0a430f313032373030340d6d73674e756d056964096775696415646966666963756c747904bed73c060006010400"},
        {"SArtifactBattleFinishResponse", &defaultWireHex<SArtifactBattleFinishResponse>,
         "0a81230f313032373030350d6d73674e756d05696415656e7472616e6365496415646966666963756c74790973746172"
         "15626174746c65496e666f096257696e0f726577617264730b6d6f6e65790d726553656e7404bed73d06000601040004"
         "00010209010105000000000000000002"},
        {"CArtifactBattleReviveRequest", &defaultWireHex<CArtifactBattleReviveRequest>,
         "0a430f313032373030360d6d73674e756d056964116c6173744775696415646966666963756c747904bed73e06000601"
         "0400"},
        {"SArtifactBattleReviveResponse", &defaultWireHex<SArtifactBattleReviveResponse>,
         "0a730f313032373030370d6d73674e756d056964096775696415646966666963756c74790f636f6e73756d650d737461"
         "7475730d726553656e7404bed73f06000601040001040002"},
        {"CArtifactBattleRewardRequest", &defaultWireHex<CArtifactBattleRewardRequest>,
         "0a430f313032373030320d6d73674e756d05696415656e7472616e6365496415646966666963756c747904bed73a0600"
         "06010400"},
        {"SArtifactBattleRewardResponse", &defaultWireHex<SArtifactBattleRewardResponse>,
         "0a730f313032373030330d6d73674e756d056964096775696415656e7472616e6365496415646966666963756c747915"
         "696e7374616e636549640f7265776172647304bed73b0600060106010400060101"},
        {"CArtifactBattleMopUpRequest", &defaultWireHex<CArtifactBattleMopUpRequest>,
         "0a430f313032373030380d6d73674e756d05696415656e7472616e6365496415646966666963756c747904bed7400600"
         "06010400"},
        {"SArtifactBattleMopUpResponse", &defaultWireHex<SArtifactBattleMopUpResponse>,
         "0a730f313032373030390d6d73674e756d05696415656e7472616e6365496415646966666963756c7479297265776172"
         "645265636569766564416d6f756e7423666967687452656d61696e416d6f756e740f7265776172647304bed741060006"
         "01040004000400090101"},
        {"CArtifactBattleMopUpRewardRequest", &defaultWireHex<CArtifactBattleMopUpRewardRequest>,
         "0a230f313032373031300d6d73674e756d05696404bed7420600"},
        {"SArtifactBattleMopUpRewardResponse", &defaultWireHex<SArtifactBattleMopUpRewardResponse>,
         "0a430f313032373031310d6d73674e756d05696423646966666963756c7479526577617264731d726577617264526563"
         "656976656404bed74306000000"},
        {"CArtifactBattleResetBonusRequest", &defaultWireHex<CArtifactBattleResetBonusRequest>,
         "0a230f313032373031320d6d73674e756d05696404bed7440600"},
        {"SArtifactBattleResetBonusResponse", &defaultWireHex<SArtifactBattleResetBonusResponse>,
         "0a430f313032373031330d6d73674e756d056964177265736574416d6f756e7411637572724361736804bed745060004"
         "000400"},
        {"CArtifactBattleFightAmountBuyRequest", &defaultWireHex<CArtifactBattleFightAmountBuyRequest>,
         "0a230f313032373031340d6d73674e756d05696404bed7460600"},
        {"SArtifactBattleFightAmountBuyResponse", &defaultWireHex<SArtifactBattleFightAmountBuyResponse>,
         "0a530f313032373031350d6d73674e756d0569641b6669676874427579436f756e7423666967687452656d61696e416d"
         "6f756e74096361736804bed7470600040004000400"},
        {"CArtifactBattleRewardAmountBuyRequest", &defaultWireHex<CArtifactBattleRewardAmountBuyRequest>,
         "0a430f313032373031360d6d73674e756d05696415656e7472616e6365496415646966666963756c747904bed7480600"
         "06010400"},
        {"SArtifactBattleRewardAmountBuyResponse", &defaultWireHex<SArtifactBattleRewardAmountBuyResponse>,
         "0a630f313032373031370d6d73674e756d05696415656e7472616e6365496415646966666963756c7479297265776172"
         "64416d6f756e74427579436f756e74096361736804bed74906000601040004000400"},
    };
    // The whole array is passed, so a row added above is checked without further code. When a row
    // differs, the other end of the connection may no longer read that message, so its expected
    // text should change only along with a deliberate change of the protocol.
    test::expectWireRows(rows);
}
