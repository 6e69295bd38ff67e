/*
 * Writes a default instance of each of seven forest messages and compares the bytes, as hex text,
 * with a recorded string, so that a renamed member, a changed order or a different default shows
 * up at once. The test holds only a table of rows: defaultWireHex, instantiated per message type,
 * produces the actual text, and expectWireRows takes the whole table.
 */
#include <gtest/gtest.h>

#include "features/worldmap/ForestMessages.h"
#include "support/WireBytes.h"

using namespace vt;
using vt::test::defaultWireHex;

// Each forest message as a default instance is written: its alias, number and id, then every member's wire
// name in order with its default value. The bytes were taken from the classes before their lean declaration.
TEST(ForestWireTest, EachMessageKeepsItsBytes) {
    // Each row holds the message's name, the function that writes it and the expected hex;
    // adjacent string pieces are joined by the compiler, so a line break in the hex means nothing.
    // The two D rows name their NUM as a second template argument, the other five leave it to the
    // template's default. A new member on one of these messages needs its row changed in the same
    // step.
    const test::WireRow rows[] = {
        {"DForestBossDamageInfo", &defaultWireHex<DForestBossDamageInfo, DForestBossDamageInfo::NUM>,
         "0a430f323031363030350d757365724964096e616d65117573657249636f6e0d64616d61676506010601060105000000"
         "0000000000"},
        {"DForestBossInfo", &defaultWireHex<DForestBossInfo, DForestBossInfo::NUM>,
         "0a81630f323031363030310569640f6f776e65724964156f776e65724c6576656c136f776e65724e616d6511666f7265"
         "7374496415696e7374616e636549641563726561746554696d65156d6f6e73746572487073116b696c6c54696d65116b"
         "696c6c65724964156b696c6c65724e616d6517626f6e75735374617475731564616d6167654c6973741b69734775696c"
         "6448656c7065640601060104000601060106010500000000000000000a0b010105000000000000000006010601040009"
         "010102"},
        {"SForestCodeResponse", &defaultWireHex<SForestCodeResponse>,
         "0a330f313031363030310d6d73674e756d05696409636f646504be814106000400"},
        {"CForestInstanceFightFinish", &defaultWireHex<CForestInstanceFightFinish>,
         "0a730f313031363030380d6d73674e756d05696409677569640b697356697011666f7265737449640378037904be8148"
         "06000102060104000400"},
        {"SForestInstanceFightFinish", &defaultWireHex<SForestInstanceFightFinish>,
         "0a81630f313031363030390d6d73674e756d056964096257696e11666f72657374496417696e73745265776172647311"
         "626f7373496e666f0b69735669700d726553656e74037803790d6f70656e65640d697345786974236578706c6f726554"
         "6f74616c54696d65731f63757272416374696f6e506f696e7404be8149060002010101020204000400020204000400"},
        {"CForestBossFightFinish", &defaultWireHex<CForestBossFightFinish>,
         "0a330f313031363031320d6d73674e756d056964096775696404be814c060001"},
        {"SForestBossFightFinish", &defaultWireHex<SForestBossFightFinish>,
         "0a81330f313031363031330d6d73674e756d056964096257696e11666f72657374496417696e73745265776172647311"
         "626f7373496e666f1b626f737348656c70436f756e7415696e7374616e6365496413637572724d6f6e65791f63757272"
         "416374696f6e506f696e740d726553656e7404be814d06000201010104000601050000000000000000040002"},
    };
    test::expectWireRows(rows);
}
