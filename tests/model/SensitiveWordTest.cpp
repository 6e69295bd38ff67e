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
