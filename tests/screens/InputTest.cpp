/*
 * Checks the chat input: how characters are counted, how the field stops at its maximum, and what
 * is sent. Typing goes through the field's userInsert(), the content reacts to the change, and
 * onSend() passes the filtered text to the callback, which collects it in a list. The font must be
 * loaded before the content is shown, because sending keeps only characters that the font can
 * draw.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ui/GpuMain.h"
#include "display/DisplayFixture.h"
#include "display/classic/UI2DTextField.h"
#include "display/texture/UITextFieldTextureManager.h"
#include "platform/overlay/Sprite.h"
#include "screens/input/PanelInput.h"

using namespace vt;

namespace {

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

const std::string kZhong = "中";  // U+4E2D, counts 2

class InputTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        // The font draws A, B, line feed and 中; anything else is dropped from what is sent.
        putAtlas("ui_assets/font", "font.png", {{"65", 10, 20}, {"66", 10, 20}, {"10", 1, 20}, {"20013", 20, 20}});
        bool done = false;
        UITextFieldTextureManager::instance().loadTextures(Fn<void()>([&] { done = true; }));
        for (int i = 0; i < 5 && !done; ++i) step();
        ASSERT_TRUE(done);
        content = panel->inputContent();
        panel->setCbConfirmSend(Fn<void(const std::string&)>([this](const std::string& t) { sent.push_back(t); }));
        content->show();
    }
    void TearDown() override {
        GpuMain::layer2d()->removeChildren();
        panel->dispose();
        DisplayFixture::TearDown();
    }
    // The player types (or pastes) at the caret.
    void type(const std::string& s) { content->field()->userInsert(s); }

    // Created with the fixture object, before SetUp() runs; its content is fetched only once the
    // font is in.
    std::shared_ptr<PanelInput> panel = std::make_shared<PanelInput>();
    std::shared_ptr<InputContent> content;
    std::vector<std::string> sent;
};

}  // namespace

TEST(InputCount, IdeographsCountTwiceAndTheFirstCharacterSetsTheWeight) {
    struct Case {
        std::string text;
        // The count adds 2 for an ideograph up to U+9FA5 and 1 for anything else. The weight looks
        // at the first character alone and is 2 for any code above 255, so the two can differ, as
        // for U+30A2.
        int32_t count, weight;
    } cases[] = {{"", 0, 1},          {"ab", 2, 1},           {kZhong, 2, 2},
                 {"a" + kZhong, 3, 1}, {"é", 1, 1},           {"ア", 1, 2},  // U+30A2: above 255, outside the range
                 {"龥", 2, 2},          {"龦", 1, 2}};           // U+9FA5 in, U+9FA6 out
    for (const auto& c : cases) {
        EXPECT_EQ(InputContent::count(c.text), c.count) << c.text;
        EXPECT_EQ(InputContent::weight(c.text), c.weight) << c.text;
    }
    // The ideograph would raise the count from 2 to 4, so a limit of 3 cuts before it. The cut
    // also ends there: the later "c" is not pulled forward, though it would fit.
    EXPECT_EQ(InputContent::cutToCount("ab" + kZhong + "c", 3), "ab");
    EXPECT_EQ(InputContent::cutToCount("ab" + kZhong + "c", 4), "ab" + kZhong);
}

TEST_F(InputTest, TypingStopsAtTheMaximum) {
    struct Case {
        std::string typed;
        int blockedAt;  // characters in the field once typing stops
    } cases[] = {{kZhong, 50}, {"A", 100}};
    for (const auto& c : cases) {
        // Showing the content again starts with an empty field and no character limit, so the
        // cases do not affect each other.
        content->show();
        for (int i = 0; i < 120; ++i) type(c.typed);
        EXPECT_EQ(content->field()->length(), static_cast<size_t>(c.blockedAt)) << c.typed;
        EXPECT_EQ(content->field()->maxChars(), c.blockedAt) << c.typed;
    }
    // A Latin letter then 49 ideographs (count 99, weight 1) still takes one more ideograph and ends at 101.
    content->show();
    type("A");
    for (int i = 0; i < 49; ++i) type(kZhong);
    // A maxChars of 0 means no limit yet: 1 + 49 * 2 = 99 is still below 100. The next ideograph
    // brings 101 and sets the limit, so the one after it is refused.
    EXPECT_EQ(content->field()->maxChars(), 0);
    type(kZhong);
    type(kZhong);
    EXPECT_EQ(InputContent::count(content->field()->text()), 101);
}

TEST_F(InputTest, PasteJumpingPastTheMaximumIsCutToFit) {
    type(repeat("AB", 80));  // 160 characters at once
    EXPECT_EQ(content->field()->text(), repeat("AB", 50));
    content->onSend();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 100u);
}

TEST_F(InputTest, EmptyTextCannotBeSentAndSendRestoresTheDefaultMaximum) {
    EXPECT_FALSE(content->sendEnabled());
    panel->setMaxChar(200);
    // Nothing is sent for empty text, yet the call still puts the maximum back from 200 to 100.
    content->onSend();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(content->maxChar, 100);
    type("A");
    EXPECT_TRUE(content->sendEnabled());
}

TEST_F(InputTest, SendTurnsCarriageReturnsIntoLineFeedsAndDropsUndrawableCharacters) {
    // setText() stands in for typing here, so the change is reported by hand.
    content->field()->setText("A\rB?" + kZhong);
    content->onTextChanged();
    content->onSend();
    ASSERT_EQ(sent.size(), 1u);
    // The carriage return must be converted before the font filter runs: the font has 10 but not
    // 13, so filtering first would lose the line break. The question mark is not in the font and
    // is dropped.
    EXPECT_EQ(sent[0], "A\nB" + kZhong);
}

TEST_F(InputTest, LeavingClearsTheSendCallbackAndTheOverlayButKeepsTheHideCallback) {
    int hides = 0;
    panel->setCbHideChat(Fn<void()>([&] { ++hides; }));
    EXPECT_EQ(content->field()->parent(), GpuMain::layer2d().get());
    content->hide();
    EXPECT_EQ(GpuMain::layer2d()->numChildren(), 0u);
    // The field still takes text after hiding, so the empty list shows that the callback is gone,
    // not that the text was empty.
    type("A");
    content->onSend();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(static_cast<bool>(content->cbHideChat));
}
