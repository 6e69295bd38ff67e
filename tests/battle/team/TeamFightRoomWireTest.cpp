/*
 * Pins the byte form of the co-op fight messages. A table pairs a message name with a function
 * that yields the hex of a default instance and with the hex expected for it, and one call hands
 * the table over for checking. The expected text is fixed in the table and not computed, so a
 * change in a message class cannot shift both sides together. The rows do not depend on one
 * another, so their order is free.
 */
#include <gtest/gtest.h>

#include "battle/team/CSTeamFightResultInfo.h"
#include "battle/team/CSTeamSyncChatMsg.h"
#include "battle/team/TeamFightRoomMessages.h"
#include "support/WireBytes.h"

using namespace vt;
using vt::test::defaultWireHex;

// Each co-op fight message as a default instance is written: its alias, number and id, then every member's wire
// name in order with its default value. The bytes were taken from the classes before their lean declaration.
TEST(TeamFightRoomWireTest, EachMessageKeepsItsBytes) {
    // A row stores the address of its function, so setting up the table builds no message yet. The
    // adjacent string literals of a long row join into one text: where they break means nothing,
    // but a digit lost at a break changes the expected bytes. As names, order and defaults are all
    // written out, renaming, moving or adding a member, or giving it another default, breaks its
    // row, and that is a change of the wire format, not just of a class. The first row passes a
    // number as a second template argument, while the others name just the class.
    const test::WireRow rows[] = {
        {"DUserTeamFightSnapshot", &defaultWireHex<DUserTeamFightSnapshot, 2038001>,
         "0a811b0f32303338303031056964136865726f536c6f74731d726f7a697669506574536c6f747317726f7a6976694c65"
         "76656c15726f7a697669506574730d75736572496411757365724e616d6509736561740f6973526f626f740601010104"
         "00010601060104000201"},
        {"CTeamFightRandomMatch", &defaultWireHex<CTeamFightRandomMatch>,
         "0a330f313033383030310d6d73674e756d0569640d696e7374496404bfad3106000601"},
        {"STeamFightMatchingSuccess", &defaultWireHex<STeamFightMatchingSuccess>,
         "0a81030f313033383030320d6d73674e756d05696409636f6465257175697450756e6973686d656e744c6566741d7379"
         "6e6343656e7465725365617409677569640d696e73744964156d61705265776172647304bfad32060004000400040006"
         "01060101"},
        {"STeamFightMatchingTimeout", &defaultWireHex<STeamFightMatchingTimeout>,
         "0a230f313033383030330d6d73674e756d05696404bfad330600"},
        {"CTeamFightStageReady", &defaultWireHex<CTeamFightStageReady>,
         "0a430f313033383030350d6d73674e756d056964137365727669636549640d726f6f6d496404bfad3506000104ffffff"
         "ff"},
        {"STeamFightStageReady", &defaultWireHex<STeamFightStageReady>,
         "0a230f313033383030360d6d73674e756d05696404bfad360600"},
        {"CTeamFightInitUnits", &defaultWireHex<CTeamFightInitUnits>,
         "0a530f313033383030370d6d73674e756d056964137365727669636549640d726f6f6d49641166696768744d736704bf"
         "ad3706000104ffffffff01"},
        {"STeamFightMatchingUserChange", &defaultWireHex<STeamFightMatchingUserChange>,
         "0a730f313033383031310d6d73674e756d056964137365727669636549640d726f6f6d4964096a6f696e1b7573657253"
         "6e617073686f74731b6c65617665557365724964787304bfad3b06000104ffffffff030101"},
        {"CTeamFightMatchingCancel", &defaultWireHex<CTeamFightMatchingCancel>,
         "0a430f313033383031320d6d73674e756d056964137365727669636549640d726f6f6d496404bfad3c06000104ffffff"
         "ff"},
        {"STeamFightChangeSyncCenter", &defaultWireHex<STeamFightChangeSyncCenter>,
         "0a230f313033383031340d6d73674e756d05696404bfad3e0600"},
        {"CTeamFightFinished", &defaultWireHex<CTeamFightFinished>,
         "0a530f313033383130380d6d73674e756d056964137365727669636549640d726f6f6d49641166696768744d736704bf"
         "ae1c06000104ffffffff01"},
        {"STeamFightFinished", &defaultWireHex<STeamFightFinished>,
         "0a81030f313033383130390d6d73674e756d05696409636f64650d726553656e74096257696e1166696768744d736717"
         "696e7374526577617264732b7465616d46696768745375636365737354696d657304bfae1d06000400020201010400"},
        {"STeamFightForceQuit", &defaultWireHex<STeamFightForceQuit>,
         "0a530f313033383131300d6d73674e756d0569640d7573657249640d697353656c660f756e697449647304bfae1e0600"
         "06010201"},
        {"CSTeamFightResultInfo", &defaultWireHex<CSTeamFightResultInfo>,
         "0a730f313033383030340d6d73674e756d056964137365727669636549640d726f6f6d496411626c6f636b4964780973"
         "6561741f5f7a697070656453657175656e636504bfad3406000104ffffffff040004ffffffff01"},
        {"CSTeamSyncChatMsg", &defaultWireHex<CSTeamSyncChatMsg>,
         "0a81130f313033383031330d6d73674e756d056964137365727669636549640d726f6f6d496409747970650974657874"
         "19656d6f6a695465787475726515656d6f6a6941746c61730d756e6974496404bfad3d06000104ffffffff0401010101"
         "01"},
    };
    // The test body compares nothing itself, so a further message needs only its own row above.
    test::expectWireRows(rows);
}
