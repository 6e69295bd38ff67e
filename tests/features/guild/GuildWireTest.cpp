/*
 * Checks that a default-built guild message encodes to a fixed run of bytes. A table pairs a class
 * name with a function that encodes a default instance of that class and the hex text expected
 * from it, and a shared helper compares the two. No connection, module or screen takes part, so a
 * failing row points at the message class itself or at the encoder under it.
 */
#include <gtest/gtest.h>

#include "features/guild/SocietyMessages.h"
#include "support/WireBytes.h"

using namespace vt;
using vt::test::defaultWireHex;

// Each guild message of the bounty help, the open reply, the board push and the error reply as a default
// instance: its alias, number and id, then every member's wire name in the declared order with its default
// value. A renamed, moved or retyped member changes what the server reads.
TEST(GuildWireTest, EachMessageKeepsItsBytes) {
    // The middle column is a pointer to the defaultWireHex instantiation for the class, so a row
    // encodes its message when the helper calls it and not while the table is built. Long hex
    // texts are split into adjacent literals, which the compiler joins without adding anything, so
    // where a line breaks has no effect on the comparison. DUserHelpTaskInfo passes its own NUMBER
    // as a second template argument, where the other rows leave that argument at its default.
    const test::WireRow rows[] = {
        {"CSocietyReleaseHelpRequest", &defaultWireHex<CSocietyReleaseHelpRequest>,
         "0a330f313032303034360d6d73674e756d056964157461736b4865726f496404bea10e06000601"},
        {"SSocietyReleaseHelpResponse", &defaultWireHex<SSocietyReleaseHelpResponse>,
         "0a630f313032303034370d6d73674e756d0569641173686f775461736b1b634452656c6561736554696d650d737461747573"
         "11757365725461736b04bea10f06000a0b0101050000000000000000040001"},
        {"CSocietyShowHelpRequest", &defaultWireHex<CSocietyShowHelpRequest>,
         "0a230f313032303034380d6d73674e756d05696404bea1100600"},
        {"SSocietyShowHelpResponse", &defaultWireHex<SSocietyShowHelpResponse>,
         "0a81030f313032303034390d6d73674e756d0569641173686f775461736b297573657248656c705265717565737454696d65"
         "73257573657248656c704f7468657254696d65730d737461747573156c6576656c52616e6765117461736b496e666f04bea1"
         "11060001040004000400040001"},
        {"CSoicetyHelpOtherRequest", &defaultWireHex<CSoicetyHelpOtherRequest>,
         "0a330f313032303035300d6d73674e756d0569642372656c6561736548656c7055736572496404bea11206000601"},
        {"SSocietyHelpOtherResponse", &defaultWireHex<SSocietyHelpOtherResponse>,
         "0a81230f313032303035310d6d73674e756d0569640d73746174757323636f6e73756d65526577617264496e666f15697346"
         "696e69736865641b726571756573745573657249641568656c705265776172641568656c705265636f726427736f63696574"
         "79436f6e747269627574696f6e19736f63696574794c6576656c04bea11306000400010206010901010a0b010104000400"},
        {"DUserHelpTaskInfo", &defaultWireHex<DUserHelpTaskInfo, DUserHelpTaskInfo::NUMBER>,
         "0a730f323032303030370d7461736b49640b7244617461116f776e436f756e7413626567696e54696d650d75736572496411"
         "757365724e616d651568656c705265636f72640601010400050000000000000000060106010a0b0101"},
        {"SInitSocietyListResponse", &defaultWireHex<SInitSocietyListResponse>,
         "0a81330f313032303033300d6d73674e756d0569640d7374617475731f69734a6f696e6564536f636965747917736f636965"
         "74794c6973741d7379734d6573736167656c697374117461736b496e666f11636861744c6973741d666f72657374426f7373"
         "4c6973740f6d656d6265727319757365724578697454696d6504bea07e060004000209010109010101090101090101010500"
         "00000000000000"},
        {"SSocietyMessageBoardReceive", &defaultWireHex<SSocietyMessageBoardReceive>,
         "0a81030f313032303033380d6d73674e756d0569642373797374656d4d657373616765496e666f1163686174496e666f1968"
         "656c705461736b496e666f27736f6369657479436f6e747269627574696f6e19736f63696574794c6576656c2b6170706c69"
         "6564546f4a6f696e446174614c69737404bea106060001010104ffffffff040001"},
        {"SSocietyErrorResponse", &defaultWireHex<SSocietyErrorResponse>,
         "0a330f313032303039390d6d73674e756d05696409636f646504bea14306000400"},
    };
    // One call takes the whole table, so covering a further message takes a row and no new
    // assertion.
    test::expectWireRows(rows);
}
