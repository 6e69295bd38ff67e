/*
 * Pins the serialized form of the player messages by comparing a default instance of each class
 * with a stored hex string. Each row names a class and points to the function that writes it, and
 * one shared helper checks the whole table, so a new message needs only a new row.
 */
#include <gtest/gtest.h>

#include "model/wire/UserMessages.h"
#include "support/WireBytes.h"

using namespace vt;
using vt::test::defaultWireHex;

// Each player message as a default instance is written: its alias, number and id, then every member's wire
// name in order with its default value. The bytes were taken from the classes before their lean declaration.
TEST(UserWireTest, EachMessageKeepsItsBytes) {
    // Renaming a member, moving it or changing its default alters the bytes and fails that class's
    // row. Such a change also alters what the other side receives, so the hex should follow only
    // an intended change of the protocol. Neighbouring string literals are joined by the compiler;
    // a break inside a long row has no meaning.
    const test::WireRow rows[] = {
        {"CUserCreateRequest", &defaultWireHex<CUserCreateRequest>,
         "0a330f313030333030310d6d73674e756d056964096e616d6504bd9b7906000601"},
        {"SUserCreateResponse", &defaultWireHex<SUserCreateResponse>,
         "0a530f313030333030320d6d73674e756d0569640b737461746509757365721f726567656e456e6572677954696d6504"
         "bd9b7a060004000104817a"},
        {"CUserChangeNameRequest", &defaultWireHex<CUserChangeNameRequest>,
         "0a330f313030333030330d6d73674e756d0569640f6e65774e616d6504bd9b7b06000601"},
        {"SUserChangeNameResponse", &defaultWireHex<SUserChangeNameResponse>,
         "0a630f313030333030340d6d73674e756d0569640d7374617475730f6e65774e616d651175736572436173681d757365"
         "644368616e676554696d6504bd9b7c06000400060104000400"},
        {"CUserChangeIconRequest", &defaultWireHex<CUserChangeIconRequest>,
         "0a330f313030333030350d6d73674e756d0569641569636f6e44617461496404bd9b7d06000601"},
        {"SUserChangeIconResponse", &defaultWireHex<SUserChangeIconResponse>,
         "0a430f313030333030360d6d73674e756d0569640969636f6e0d73746174757304bd9b7e0600010400"},
        {"CUserOptionRequest", &defaultWireHex<CUserOptionRequest>,
         "0a330f313030333030370d6d73674e756d0569640d6f7074696f6e04bd9b7f060001"},
        {"SUserOptionResponse", &defaultWireHex<SUserOptionResponse>,
         "0a230f313030333030380d6d73674e756d05696404bd9c000600"},
        {"SConfirmShowResponse", &defaultWireHex<SConfirmShowResponse>,
         "0a430f313030333030390d6d73674e756d05696409746970730b7469746c6504bd9c0106000101"},
    };
    test::expectWireRows(rows);
}
