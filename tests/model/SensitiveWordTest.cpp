// The word filter of player names: the first listed word that occurs in the name as an exact, case-sensitive
// part, tried in list order.
#include <gtest/gtest.h>

#include "model/tables/SensitiveWordContainer.h"
#include "model/tables/SensitiveWordManager.h"

using namespace vt;

namespace {

TEST(SensitiveWordTest, TheFirstListedWordThatOccursExactlyIsTheAnswer) {
    struct Case {
        std::vector<std::string> words;
        std::string name;
        std::optional<std::string> found;
    };
    const Case cases[] = {
        {{""}, "Anyone", std::string("")},                    // an empty word matches every name
        {{"bad"}, "BadGuy", std::nullopt},                     // no folding of case
        {{"Bad"}, "BadGuy", std::string("Bad")},
        {{"guy", "bad"}, "badguy", std::string("guy")},        // list order, not position in the name
        {{"坏蛋"}, "坏 蛋", std::nullopt},                     // a word split by a blank does not match
        {{"坏蛋"}, "大坏蛋王", std::string("坏蛋")},
        {{"ｂａｄ"}, "bad", std::nullopt},                     // no folding of width
        {{"a.b"}, "axb", std::nullopt},                        // no patterns: a dot is a dot
        {{}, "anything", std::nullopt},
        {{"蛋"}, "", std::nullopt},
        // What an index by first characters could get wrong.
        {{"蛋", "坏"}, "坏蛋", std::string("蛋")},            // the later-listed word stands earlier in the name
        {{"x", "坏人", "坏蛋"}, "大坏蛋", std::string("坏蛋")},  // two words of one first character
        {{"坏蛋", "坏"}, "大坏人", std::string("坏")},          // a word the length of its first character
        {{"大"}, "坏", std::nullopt},                          // same first byte, another character
        {{"é"}, "café", std::string("é")},                     // a two-byte word at the end of the name
        {{"好", ""}, "你好", std::string("好")},               // an empty word still loses to an earlier one
        {{"ab", "b"}, "aab", std::string("ab")},
    };
    for (const auto& c : cases) {
        auto table = std::make_shared<SensitiveWordContainer>();
        table->words = c.words;
        table->setInstance(table);
        EXPECT_EQ(SensitiveWordManager::instance().checkSensitiveWord(c.name), c.found) << c.name;
    }
    SensitiveWordContainer::resetForTests();
}

TEST(SensitiveWordTest, BeforeTheTableIsReadNothingIsForbidden) {
    SensitiveWordContainer::resetForTests();
    EXPECT_FALSE(SensitiveWordContainer::instance());
    EXPECT_EQ(SensitiveWordManager::instance().checkSensitiveWord("anything"), std::nullopt);
}

}  // namespace
