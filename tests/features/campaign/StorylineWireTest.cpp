/*
 * Pins the serialized form of the story-line messages so that a change to a class declaration
 * cannot silently change what goes over the wire. One test holds a table with a row for each
 * message, made of its name, a function that writes a default instance as hex, and the expected
 * hex. The whole table then goes to a shared checker. No message is sent and no module runs, so
 * the test needs no fixture and the rows do not depend on each other.
 */
#include <gtest/gtest.h>

#include "features/campaign/storyline/StorylineMessages.h"
#include "support/WireBytes.h"

using namespace vt;
using vt::test::defaultWireHex;

// Each story-line message as a default instance is written: its alias, number and id, then every member's wire
// name in order with its default value. The bytes were taken from the classes before their lean declaration.
TEST(StorylineWireTest, EachMessageKeepsItsBytes) {
    // A row stores the address of the defaultWireHex instantiation for its class, not its result.
    // Hex that spans several source lines is one string, since adjacent literals are joined by the
    // compiler; a comma slipped in between would split it into two initializers. Adding, renaming
    // or reordering a member, or giving it another default, changes the bytes, so the expected
    // text may be edited just when the other end of the link changes too.
    const test::WireRow rows[] = {
        {"CStorylineRewardRequest", &defaultWireHex<CStorylineRewardRequest>,
         "0a430f313030393030310d6d73674e756d056964136368617074657249640d696e7374496404bdca69060006010601"},
        {"SStorylineRewards", &defaultWireHex<SStorylineRewards>,
         "0a530f313030393030320d6d73674e756d05696409636f64650967756964156d61705265776172647304bdca6a060004"
         "0106010a0b0101"},
        {"CStorylineMopup", &defaultWireHex<CStorylineMopup>,
         "0a530f313030393030330d6d73674e756d0569640b74696d6573136368617074657249640d696e7374496404bdca6b06"
         "00040106010601"},
        {"DStorylineMopupReward", &defaultWireHex<DStorylineMopupReward>,
         "0a2b0f3230303930303217696e73745265776172647319626f6e757352657761726473010101"},
        {"SStorylineMopup", &defaultWireHex<SStorylineMopup>,
         "0a81430f313030393030340d6d73674e756d05696409636f6465136368617074657249640d696e737449641d636f6e73"
         "756d6564456e65726779156461696c7954696d657325636f6e73756d65644974656d416d6f756e741d636f6e73756d65"
         "644974656d496417636f6e73756d6543617368157265776172644c697374156d6f70557054696d657304bdca6c060004"
         "010601060104000400040006010400010400"},
        {"CStorylineFightFinish", &defaultWireHex<CStorylineFightFinish>,
         "0a330f313030393030350d6d73674e756d056964096775696404bdca6d06000601"},
        {"SStorylineFightFinish", &defaultWireHex<SStorylineFightFinish>,
         "0a81430f313030393030360d6d73674e756d05696409636f6465096257696e0d656e65726779156461696c7954696d65"
         "7309737461721b6d696e4c6f7374416c6c6965731f6d696e466967687454696d654c656e0b625061737317696e737452"
         "6577617264730d726553656e7404bdca6e06000401020400040004000541dfffffffc00000057fefffffffffffff0201"
         "02"},
        {"CStorylineChapterInfoRequest", &defaultWireHex<CStorylineChapterInfoRequest>,
         "0a330f313030393030370d6d73674e756d0569641363686170746572496404bdca6f06000601"},
        {"SStorylineChapterInfoResp", &defaultWireHex<SStorylineChapterInfoResp>,
         "0a630f313030393030380d6d73674e756d05696409636f6465136368617074657249641b6d61704461696c7954696d65"
         "7317636c61696d65645374617204bdca700600040106010101"},
        {"CStorylineHeroResetRequest", &defaultWireHex<CStorylineHeroResetRequest>,
         "0a430f313030393030390d6d73674e756d0569641363686170746572496415696e7374616e6365496404bdca71060006"
         "010601"},
        {"SStorylineHeroReset", &defaultWireHex<SStorylineHeroReset>,
         "0a630f313030393031300d6d73674e756d05696409636f64651363686170746572496415696e7374616e636549640f75"
         "73654361736804bdca7206000400060106010400"},
        {"CStorylineClaimStarRewards", &defaultWireHex<CStorylineClaimStarRewards>,
         "0a430f313030393031310d6d73674e756d05696413636861707465724964097374617204bdca73060006010400"},
        {"SStorylineClaimStarRewards", &defaultWireHex<SStorylineClaimStarRewards>,
         "0a630f313030393031320d6d73674e756d05696409636f6465136368617074657249640973746172157265776172644c"
         "69737404bdca74060004000601040001"},
    };
    test::expectWireRows(rows);
}
