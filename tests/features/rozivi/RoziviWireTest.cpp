/*
 * Guards the byte layout of the rozivi messages by comparing a default-constructed instance of
 * each listed type with a fixed hex string. A table pairs a type's name with an instantiation of
 * defaultWireHex for that type and the hex expected from it, and the whole table goes to
 * expectWireRows in one call. Since default instances alone are written, a renamed, moved, added
 * or dropped member or a changed default shows up here, while the encoding of filled-in values is
 * not exercised. The expected strings are fixed data: regenerating them from the current classes
 * would make the test agree with whatever the classes do now.
 */
#include <gtest/gtest.h>

#include "features/rozivi/RoziviMessages.h"
#include "support/WireBytes.h"

using namespace vt;
using vt::test::defaultWireHex;

// Each rozivi message as a default instance is written: its alias, number and id, then every member's wire
// name in order with its default value. The bytes were taken from the classes before their lean declaration.
TEST(RoziviWireTest, EachMessageKeepsItsBytes) {
    // A row names its type twice, once as text and once as the template argument. Only the
    // template argument picks the class that is written, so a copied row with just the text
    // changed would still encode the old class. Storing the function's address encodes nothing
    // while the table is built. Long hex values are split into adjacent string literals, which the
    // language joins without a separator; a comma between two pieces would turn them into separate
    // initializers. Several rows, such as the element inlay request and the element dismantle
    // request and response, have equal lengths and differ in a few digits, so compare the whole
    // string when editing one.
    const test::WireRow rows[] = {
        {"SRoziviCodeResponse", &defaultWireHex<SRoziviCodeResponse>,
         "0a330f313030373030310d6d73674e756d05696409636f646504bdbb1906000400"},
        {"CRoziviTrainRequest", &defaultWireHex<CRoziviTrainRequest>,
         "0a330f313030373030320d6d73674e756d0569641b6f7065726174696f6e5479706504bdbb1a06000401"},
        {"SRoziviTrainResponse", &defaultWireHex<SRoziviTrainResponse>,
         "0a81630f313030373030330d6d73674e756d0569641b6f7065726174696f6e5479706517726f7a6976694c6576656c13"
         "726f7a697669457870116974656d547970650b6974656d730b6d6f6e657909636173681f63617368547261696e416d6f"
         "756e741d6c617374416374696f6e54696d6515726573756c745479706515726f7a697669496e666f1b726f7a69766943"
         "756c7475726504bdbb1b060004000400040004000a0b0101050000000000000000050000000000000000040005000000"
         "00000000000400010400"},
        {"CRoziviPetAddGemRequest", &defaultWireHex<CRoziviPetAddGemRequest>,
         "0a430f313030373030340d6d73674e756d05696411706574496e6465781167656d496e64657804bdbb1c060004000400"},
        {"SRoziviPetAddGemResponse", &defaultWireHex<SRoziviPetAddGemResponse>,
         "0a530f313030373030350d6d73674e756d05696411706574496e6465781367656d496e646578732172656d6f76654765"
         "6d4461746149647304bdbb1d06000400090101090101"},
        {"CRoziviPetLevelupRequest", &defaultWireHex<CRoziviPetLevelupRequest>,
         "0a330f313030373030360d6d73674e756d05696411706574496e64657804bdbb1e06000400"},
        {"SRoziviPetLevelupResponse", &defaultWireHex<SRoziviPetLevelupResponse>,
         "0a530f313030373030370d6d73674e756d05696411706574496e6465780f706574496e666f0b6d6f6e657904bdbb1f06"
         "00040001050000000000000000"},
        {"CRoziviPetGemSynthRequest", &defaultWireHex<CRoziviPetGemSynthRequest>,
         "0a330f313030373030380d6d73674e756d0569641367656d44617461496404bdbb2006000601"},
        {"SRoziviPetGemSynthResponse", &defaultWireHex<SRoziviPetGemSynthResponse>,
         "0a530f313030373030390d6d73674e756d0569641367656d4461746149641367656d416d6f756e741f72656d6f76654d"
         "6174657269616c7304bdbb210600060104000a0b0101"},
        {"CRoziviPetAdvancedRequest", &defaultWireHex<CRoziviPetAdvancedRequest>,
         "0a330f313030373031300d6d73674e756d0569640b696e64657804bdbb2206000400"},
        {"SRoziviPetAdvancedResponse", &defaultWireHex<SRoziviPetAdvancedResponse>,
         "0a530f313030373031310d6d73674e756d0569640b696e6465781b72656d6f76655265776172647313736b696c6c4c69"
         "737404bdbb230600040009010100"},
        {"CRoziviElementInlayRequest", &defaultWireHex<CRoziviElementInlayRequest>,
         "0a530f313030373031320d6d73674e756d0569640b696e64657819656c656d656e74496e64657817656c656d656e7467"
         "75696404bdbb240600040004000601"},
        {"SRoziviElementInlayResponse", &defaultWireHex<SRoziviElementInlayResponse>,
         "0a630f313030373031330d6d73674e756d0569640b696e64657819656c656d656e74496e64657813696e6c6179477569"
         "641b6469736d616e746c654775696404bdbb2506000400040006010601"},
        {"CRoziviElementDismantleRequest", &defaultWireHex<CRoziviElementDismantleRequest>,
         "0a530f313030373031340d6d73674e756d0569640b696e64657819656c656d656e74496e64657817656c656d656e7467"
         "75696404bdbb260600040004000601"},
        {"SRoziviElementDismantleResponse", &defaultWireHex<SRoziviElementDismantleResponse>,
         "0a530f313030373031350d6d73674e756d0569640b696e64657819656c656d656e74496e64657817656c656d656e7467"
         "75696404bdbb270600040004000601"},
        {"CRoziviElementAddexpRequest", &defaultWireHex<CRoziviElementAddexpRequest>,
         "0a630f313030373031360d6d73674e756d0569640b696e64657819656c656d656e74496e64657817656c656d656e7467"
         "75696415736f756c416d6f756e7404bdbb28060004ffffffff040006010400"},
        {"SRoziviElementAddexpResponse", &defaultWireHex<SRoziviElementAddexpResponse>,
         "0a81030f313030373031370d6d73674e756d05696417656c656d656e74536f756c0b696e64657819656c656d656e7449"
         "6e64657817656c656d656e74477569640b6c6576656c11746f74616c45787004bdbb290600040004ffffffff04000601"
         "04000400"},
        {"CRoziviElementResolveRequest", &defaultWireHex<CRoziviElementResolveRequest>,
         "0a330f313030373031380d6d73674e756d05696417656c656d656e744775696404bdbb2a06000601"},
        {"SRoziviElementResolveResponse", &defaultWireHex<SRoziviElementResolveResponse>,
         "0a430f313030373031390d6d73674e756d05696417656c656d656e744775696417656c656d656e74536f756c04bdbb2b"
         "060006010400"},
        {"CRoziviActivateRequest", &defaultWireHex<CRoziviActivateRequest>,
         "0a330f313030373032300d6d73674e756d05696411706574496e64657804bdbb2c06000400"},
        {"SRoziviActivateResponse", &defaultWireHex<SRoziviActivateResponse>,
         "0a430f313030373032310d6d73674e756d0569641f636f6e73756d654974656d4c6973740f706574496e666f04bdbb2d"
         "06000101"},
    };
    // The rows are only data until this call; without it the test would build the table and pass
    // without comparing anything. A new rozivi message is covered only once it has a row above.
    test::expectWireRows(rows);
}
