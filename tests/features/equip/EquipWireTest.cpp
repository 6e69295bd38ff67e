/*
 * Pins the serialized form of the equipment messages to fixed hex text, so a change to a message
 * class that alters its default bytes shows up as a failing test. A single test builds a local
 * table in which each row pairs a message's name with a defaultWireHex instantiation for that type
 * and the expected hex. The whole table then goes to the shared helper expectWireRows. The rows
 * hold no shared state and do not build on one another, so their order carries no meaning here.
 */
#include <gtest/gtest.h>

#include "features/equip/EquipMessages.h"
#include "support/WireBytes.h"

using namespace vt;
using vt::test::defaultWireHex;

// Each equipment message as a default instance is written: its alias, number and id, then every member's wire
// name in order with its default value. The bytes were taken from the classes before their lean declaration.
TEST(EquipWireTest, EachMessageKeepsItsBytes) {
    // The braces fill WireRow by position: label, function, expected hex. The second entry is the
    // address of a template instantiation, not its result, so building the table serializes
    // nothing. The label is plain text that the compiler does not check against the template
    // argument, so change both together when copying a row. Long hex is split into adjacent
    // literals, which the language joins into one string; a comma between two pieces would make
    // the second a separate initializer. Renaming or reordering a member, or changing its default,
    // changes the expected text even if the C++ callers still compile.
    const test::WireRow rows[] = {
        {"CEquipStrengthenRequest", &defaultWireHex<CEquipStrengthenRequest>,
         "0a530f313030353030310d6d73674e756d0569640d6865726f496413657175697054797065096175746f04bdab490600"
         "0601040002"},
        {"SEquipStrengthenResponse", &defaultWireHex<SEquipStrengthenResponse>,
         "0a630f313030353030320d6d73674e756d0569640d6865726f49640b657175697013636f73744d6f6e65792965757169"
         "70537472656e677468656e54696d657304bdab4a06000601010500000000000000000400"},
        {"CEquipEvolveRequest", &defaultWireHex<CEquipEvolveRequest>,
         "0a430f313030353030330d6d73674e756d0569640d6865726f49641365717569705479706504bdab4b060006010400"},
        {"SEquipEvolveResponse", &defaultWireHex<SEquipEvolveResponse>,
         "0a530f313030353030340d6d73674e756d0569640d6865726f49640b65717569701572656d6f76656c69737404bdab4c"
         "0600060101090101"},
        {"SEquipCode", &defaultWireHex<SEquipCode>,
         "0a330f313030353030350d6d73674e756d05696409636f646504bdab4d06000400"},
        {"CTrinketPolishRequest", &defaultWireHex<CTrinketPolishRequest>,
         "0a730f313030353030360d6d73674e756d0569640d6865726f49640974797065137472696e6b65744964156d61746572"
         "69616c49641d617474726962757465496e64657804bdab4e060006010400060106010400"},
        {"STrinketPolishResponse", &defaultWireHex<STrinketPolishResponse>,
         "0a81030f313030353030370d6d73674e756d0569640d6865726f49641f72656d6f76655472696e6b657449640f747269"
         "6e6b6574157269676874496e6465780b6d6f6e657917726577617264496e666f7304bdab4f0600060106010104000500"
         "00000000000000090101"},
        {"CTrinketPolishRevertRequest", &defaultWireHex<CTrinketPolishRevertRequest>,
         "0a530f313030353030380d6d73674e756d0569640d6865726f49640974797065137472696e6b6574496404bdab500600"
         "060104000601"},
        {"STrinketPolishRevertResponse", &defaultWireHex<STrinketPolishRevertResponse>,
         "0a530f313030353030390d6d73674e756d0569640d6865726f49640f7472696e6b6574096361736804bdab5106000601"
         "010400"},
        {"CTrinketTransferRequest", &defaultWireHex<CTrinketTransferRequest>,
         "0a630f313030353031300d6d73674e756d0569640d6865726f49640974797065137472696e6b65744964156d61746572"
         "69616c496404bdab5206000601040006010601"},
        {"STrinketTransferResponse", &defaultWireHex<STrinketTransferResponse>,
         "0a630f313030353031310d6d73674e756d0569640d6865726f49640f7472696e6b6574116d6174657269616c0b6d6f6e"
         "657904bdab53060006010101050000000000000000"},
        {"CTrinketWearRequest", &defaultWireHex<CTrinketWearRequest>,
         "0a430f313030353031320d6d73674e756d0569640d6865726f4964137472696e6b6574496404bdab54060006010601"},
        {"STrinketWearResponse", &defaultWireHex<STrinketWearResponse>,
         "0a430f313030353031330d6d73674e756d0569640d6865726f4964137472696e6b6574496404bdab55060006010601"},
        {"CTrinketUnloadRequest", &defaultWireHex<CTrinketUnloadRequest>,
         "0a530f313030353031340d6d73674e756d0569640d6865726f4964137472696e6b65744964097479706504bdab560600"
         "060106010400"},
        {"STrinketUnloadResponse", &defaultWireHex<STrinketUnloadResponse>,
         "0a530f313030353031350d6d73674e756d0569640d6865726f4964137472696e6b65744964097479706504bdab570600"
         "060106010400"},
        {"CTrinketSellRequest", &defaultWireHex<CTrinketSellRequest>,
         "0a530f313030353031370d6d73674e756d056964137472696e6b65744964177175616c6974794c697374097479706504"
         "bdab59060001010400"},
        {"STrinketSellResponse", &defaultWireHex<STrinketSellResponse>,
         "0a530f313030353031380d6d73674e756d0569641f73656c6c5472696e6b65744c697374097479706517726577617264"
         "496e666f7304bdab5a06000901010400090101"},
        {"CTrinketStrengthenRequest", &defaultWireHex<CTrinketStrengthenRequest>,
         "0a630f313030353031390d6d73674e756d0569640d6865726f49640974797065137472696e6b657449641175704c6576"
         "656c7304bdab5b06000601040006010401"},
        {"STrinketStrengthenResponse", &defaultWireHex<STrinketStrengthenResponse>,
         "0a730f313030353032300d6d73674e756d0569640d6865726f4964137472696e6b6574496409747970650b6c6576656c"
         "17636f6e73756d654c69737404bdab5c06000601060104000400090101"},
    };
    // The array takes its length from its initializers, so a new message needs one more row above
    // and no count to update. Its expected text has to describe a default-constructed instance,
    // since the row has no place for member values; how a filled list or a nonzero number is
    // written is outside what this table states.
    test::expectWireRows(rows);
}
