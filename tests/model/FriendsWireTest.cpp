#include <gtest/gtest.h>

#include "model/user/FriendsList.h"
#include "support/WireBytes.h"

using namespace vt;
using vt::test::defaultWireHex;

// Each friends message as a default instance is written: its alias, number and id, then every member's wire
// name in order with its default value, as the classes give them; a rewrite of their declarations keeps them.
TEST(FriendsWireTest, EachMessageKeepsItsBytes) {
    const test::WireRow rows[] = {
        {"SFriendListResponse", &defaultWireHex<SFriendListResponse, 1017006>,
         "0a810b0f313031373030360d6d73674e756d0569641370616e656c547970650f667269656e64730d6170706c79732367"
         "6574456e6572677945766572794461791b656e65726779526563656976651b656e6572677953656e644f757404be892e"
         "060004010901010901010400010101"},
    };
    test::expectWireRows(rows);
}
