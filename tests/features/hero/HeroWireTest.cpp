/*
 * Pins the wire form of the hero development messages by comparing each message, encoded with its
 * default values, with a stored hex text. Each row pairs a message class with an encoder made for
 * that class, and one shared helper goes through the rows. Nothing is sent and no module runs, so
 * a failure points at the declaration of a message: a member renamed, moved, added, removed or
 * given another type or default. Both requests and responses are covered.
 */
#include <gtest/gtest.h>

#include "features/hero/HeroMessages.h"
#include "support/WireBytes.h"

using namespace vt;
using vt::test::defaultWireHex;

// Each hero development message as a default instance is written: its alias, number and id, then every member's
// wire name in order with its default value. The bytes were taken from the classes before their lean declaration.
TEST(HeroWireTest, EachMessageKeepsItsBytes) {
    // The name only labels the row; the class that is encoded is the template argument, so the two
    // must be changed together. Long hex texts are split into neighbouring literals that the
    // compiler joins, so the place of a break means nothing.
    const test::WireRow rows[] = {
        {"SHeroCodeResponse", &defaultWireHex<SHeroCodeResponse>,
         "0a330f313030363030310d6d73674e756d05696409636f646504bdb33106000400"},
        {"CHeroAddExpRequest", &defaultWireHex<CHeroAddExpRequest>,
         "0a530f313030363030320d6d73674e756d0569640d6865726f4964156974656d446174614964156974656d416d6f756e"
         "7404bdb3320600060106010401"},
        {"SHeroAddExpResponse", &defaultWireHex<SHeroAddExpResponse>,
         "0a81030f313030363030330d6d73674e756d0569640d6865726f4964076578700b6c6576656c156974656d4461746149"
         "64156974656d416d6f756e740973746f7004bdb33306000601040004000601040002"},
        {"CHeroStrengthenUpRequest", &defaultWireHex<CHeroStrengthenUpRequest>,
         "0a330f313030363030340d6d73674e756d0569640d6865726f496404bdb33406000601"},
        {"SHeroStrengthenUpResponse", &defaultWireHex<SHeroStrengthenUpResponse>,
         "0a430f313030363030350d6d73674e756d056964096865726f25636f6e73756d65526577617264496e666f7304bdb335"
         "060001090101"},
        {"CHeroStarUpRequest", &defaultWireHex<CHeroStarUpRequest>,
         "0a330f313030363030360d6d73674e756d0569640d6865726f496404bdb33606000601"},
        {"SHeroStarUpResponse", &defaultWireHex<SHeroStarUpResponse>,
         "0a530f313030363030370d6d73674e756d056964096865726f1d667261676d656e74416d6f756e7413637572724d6f6e"
         "657904bdb3370600010400050000000000000000"},
        {"CHeroExchangeFragmentRequest", &defaultWireHex<CHeroExchangeFragmentRequest>,
         "0a330f313030363030380d6d73674e756d056964156865726f44617461496404bdb33806000601"},
        {"SHeroExchangeFragmentResponse", &defaultWireHex<SHeroExchangeFragmentResponse>,
         "0a430f313030363030390d6d73674e756d056964096865726f1d667261676d656e74416d6f756e7404bdb33906000104"
         "00"},
        {"CHeroOmnipotentFragmentRequest", &defaultWireHex<CHeroOmnipotentFragmentRequest>,
         "0a430f313030363031300d6d73674e756d0569640b636f756e740d6865726f496404bdb33a060004000601"},
        {"SHeroOmnipotentFragmentResponse", &defaultWireHex<SHeroOmnipotentFragmentResponse>,
         "0a530f313030363031310d6d73674e756d05696419636f6e73756d65436f756e740d6865726f49641561646472657761"
         "72647304bdb33b060004000601090101"},
        {"CHeroRebornRequest", &defaultWireHex<CHeroRebornRequest>,
         "0a330f313030363031320d6d73674e756d0569640d6865726f496404bdb33c06000601"},
        {"SHeroRebornResponse", &defaultWireHex<SHeroRebornResponse>,
         "0a530f313030363031330d6d73674e756d056964116865726f496e666f11637572724361736815616464526577617264"
         "7304bdb33d0600010400090101"},
    };
    // A changed text here means a changed message: the other end of the link has to change with
    // it.
    test::expectWireRows(rows);
}
