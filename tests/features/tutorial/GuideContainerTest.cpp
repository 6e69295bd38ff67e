// The tutorial table as the frame reads it: bubbles by step, function-open records with their help pages,
// quick hints; every lookup answers empty when the table or the record is missing.
#include <gtest/gtest.h>

#include "features/tutorial/GuideContainer.h"
#include "platform/amf/Codec.h"
#include "support/LogCapture.h"

using namespace vt;

namespace {

std::shared_ptr<GuideContainer> sample() {
    auto c = std::make_shared<GuideContainer>();
    auto b1 = std::make_shared<GuideData>();
    b1->guideName = "导师";
    b1->guideTxt = "你好，$nickname";
    b1->handType = 2;
    b1->x = 300;
    b1->y = 200;
    b1->isForced = false;
    auto b2 = std::make_shared<GuideData>();
    b2->guideTxt = "第二句";
    c->mapGuideData["step_n01"] = {b1, b2};
    auto arena = std::make_shared<GuideFunctionData>();
    arena->description = "竞技场开启";
    arena->helpRes = "help_arena";
    c->mapOpenData[201] = arena;
    auto bag = std::make_shared<GuideFunctionData>();
    bag->description = "背包开启";
    c->mapOpenData[8] = bag;
    auto q = std::make_shared<GuideQuickData>();
    q->tips = "去看看英雄";
    q->isJump = true;
    c->mapQuickGuide["guide_01"] = {q};
    return c;
}

}  // namespace

TEST(GuideContainer, ReadFromItsFileItAnswersTheFramesLookups) {
    GuideContainer::registerClassAliases();
    GuideContainer::resetForTests();
    EXPECT_FALSE(GuideContainer::helpVisibleOf(201));  // no table yet
    EXPECT_EQ(GuideContainer::helpResOf(201), "");
    auto bytes = amf::encode(amf::Value(std::static_pointer_cast<amf::Typed>(sample())));
    auto v = amf::decode(bytes);
    ASSERT_TRUE(v.isTyped());
    auto* target = dynamic_cast<ISingletonManager*>(v.asTyped().get());
    ASSERT_TRUE(target);
    ASSERT_TRUE(target->setInstance(v.asTyped()));
    auto c = GuideContainer::instance();
    ASSERT_TRUE(c);

    struct Row {
        int32_t type;
        bool visible;
        std::string res;
    };
    for (const auto& r : {Row{201, true, "help_arena"}, Row{8, false, ""}, Row{999, false, ""}}) {
        EXPECT_EQ(GuideContainer::helpVisibleOf(r.type), r.visible) << r.type;
        EXPECT_EQ(GuideContainer::helpResOf(r.type), r.res) << r.type;
    }
    ASSERT_TRUE(c->readGuideOpenFuntion(8));
    EXPECT_EQ(c->readGuideOpenFuntion(8)->description, "背包开启");
    EXPECT_FALSE(c->readGuideOpenFuntion(7));

    auto ui = c->readGuideUiData("step_n01", 1, true);
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->guideName, "导师");
    EXPECT_EQ(ui->guideTxt, "你好，$nickname");
    EXPECT_EQ(ui->handType, 2);
    EXPECT_DOUBLE_EQ(ui->x, 300);
    EXPECT_FALSE(ui->isForced);
    EXPECT_TRUE(ui->isCircle);
    EXPECT_EQ(c->readGuideUiData("step_n01", 2)->guideTxt, "第二句");
    EXPECT_FALSE(c->readGuideUiData("step_n01", 3));
    EXPECT_FALSE(c->readGuideUiData("step_n01", 0));
    EXPECT_FALSE(c->readGuideUiData("step_n02", 1));

    ASSERT_TRUE(c->readQuickGuideData("guide_01"));
    EXPECT_TRUE(c->readQuickGuideData("guide_01")->front()->isJump);
    EXPECT_EQ(c->readQuickGuideData("guide_02"), nullptr);
    GuideContainer::resetForTests();
}

TEST(GuideContainer, AFileOfAnotherClassIsRefused) {
    GuideContainer::resetForTests();
    test::LogCapture cap(false);
    auto other = std::make_shared<GuideFunctionData>();
    EXPECT_FALSE(GuideContainer().setInstance(other));
    EXPECT_EQ(GuideContainer::instance(), nullptr);
    EXPECT_TRUE(cap.has("[ERROR]"));
}
