/*
 * Checks the widgets that show the player on the home: the level ring with its energy and
 * experience arcs, the amounts, the fighting power and the name plate. The arc arithmetic is
 * tested alone as plain numbers first, then through the ring that applies it to its two halves.
 * The other tests hand a widget a value and read back text, colour, position or slant.
 */
#include <gtest/gtest.h>

#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "features/home/HomeFixture.h"
#include "features/home/ui/ArcFill.h"
#include "features/home/ui/HomeMoney.h"
#include "features/home/ui/HomeUserBorder.h"
#include "features/home/ui/HomeUserFighting.h"
#include "features/home/ui/HomeUserInfo.h"
#include "model/view/UserInfoUiData.h"
#include "widgets/counters/UIAutoNumber.h"

namespace vt::test {
namespace {

// At 75 of 100 the lower half takes the first 50 and is full at 141. The remaining 25 fill half of
// the upper one, 70.5 high. The upper half's foot stays at 242, so its top lies at 171.5, or at
// 101 when full.
TEST(ArcFillTest, FillsTheLowerHalfFirstThenTheUpperFromTheMiddleUp) {
    struct Case {
        int32_t cur, max;
        bool upper;
        double upperHeight, upperY, lowerHeight, lowerV1;
        const char* what;
    };
    const Case cases[] = {
        {75, 100, true, 70.5, 171.5, 141, 1, "three quarters: lower full, upper half-grown from the middle"},
        {50, 100, false, 0, 242, 141, 1, "exactly half: upper hidden, lower full"},
        {25, 100, false, 0, 242, 70.5, 0.5, "a quarter: half of the lower half"},
        {0, 80, false, 0, 242, 0, 0, "nothing: both halves empty"},
        {125, 80, true, 141, 101, 141, 1, "over the maximum: full"},
        {5, 0, true, 141, 101, 141, 1, "a zero maximum under a positive value counts as full"},
        {0, 0, false, 0, 242, 0, 0, "0 of 0: empty, not a division by zero"},
        {100, 100, true, 141, 101, 141, 1, "full"},
    };
    for (const auto& c : cases) {
        const ArcFill a = ArcFill::of(c.cur, c.max);
        EXPECT_EQ(a.upperVisible, c.upper) << c.what;
        // A hidden upper half is not drawn, so its height and position are left unchecked.
        if (c.upper) {
            EXPECT_DOUBLE_EQ(a.upperHeight, c.upperHeight) << c.what;
            EXPECT_DOUBLE_EQ(a.upperY, c.upperY) << c.what;
            // The texture's start moves with the height, so the visible part is cut from the
            // picture's foot and not squeezed.
            EXPECT_DOUBLE_EQ(a.upperV0 + a.upperHeight / ArcFill::HALF, 1) << c.what << ": the texture is cut";
        }
        EXPECT_DOUBLE_EQ(a.lowerHeight, c.lowerHeight) << c.what;
        EXPECT_DOUBLE_EQ(a.lowerV1, c.lowerV1) << c.what;
    }
}

class HomeUserWidgetsTest : public HomeFixture {};

TEST_F(HomeUserWidgetsTest, EnergyReadsCurrentOverCapAndOverfillsToFull) {
    auto ring = HomeUserBorder::create(content.get());
    // The text shows the true values above the cap, while the arc stops at full.
    ring->setEnergy(125, 80);
    EXPECT_EQ(ring->energyText()->text().value_or(""), "125/80");
    EXPECT_TRUE(ring->energyArc().upper->visible());
    EXPECT_DOUBLE_EQ(ring->energyArc().upper->height(), 141);
    // The lower half stands on the bottom end of the arc and grows upward.
    ring->setEnergy(20, 80);
    // 20 of 80 is a quarter, so the lower half is 70.5 high and starts at 314.5, with its foot at
    // 385.
    EXPECT_FALSE(ring->energyArc().upper->visible());
    EXPECT_DOUBLE_EQ(ring->energyArc().lower->height(), 70.5);
    EXPECT_DOUBLE_EQ(ring->energyArc().lower->y() + ring->energyArc().lower->height(), 385);
    ring->lv(37);
    EXPECT_EQ(ring->levelText()->text().value_or(""), "37");
    // Zero experience of zero must give an empty arc, not a division by zero.
    ring->setExp(0, 0);
    EXPECT_DOUBLE_EQ(ring->expArc().lower->height(), 0);
    EXPECT_FALSE(ring->expArc().upper->visible());
}

TEST_F(HomeUserWidgetsTest, AmountsAreWrittenInPlainDigitsWithTheirIcon) {
    auto cash = HomeMoney::create(content.get(), true);
    // Ten digits, close to the top of a 32-bit integer, written without separators or shortening.
    cash->money(2000000000);
    EXPECT_EQ(cash->amountText()->text().value_or(""), "2000000000");
    EXPECT_TRUE(cash->isCash());
    EXPECT_FALSE(HomeMoney::create(content.get())->isCash());
}

TEST_F(HomeUserWidgetsTest, FightingPowerIsCentredOnTheBox) {
    auto box = HomeUserFighting::create(content.get());
    box->fighting(0);
    // The width of one digit is the measure for the four-digit number below.
    const double oneDigit = box->number()->width();
    EXPECT_GT(oneDigit, 0) << "a power of 0 still draws the digit 0";
    EXPECT_EQ(box->number()->x(), HomeUserFighting::numberX(oneDigit));
    box->fighting(3210);
    EXPECT_GT(box->number()->width(), oneDigit * 3);
    // The number is centred on x 156 and the result cut to a whole unit: a width of 51 would give
    // 130.5 and so 130.
    EXPECT_EQ(box->number()->x(), int32_t(156 - box->number()->width() / 2));
}

TEST_F(HomeUserWidgetsTest, FightingPowerDigitsStandInTheBoxNotBelowIt) {
    // The box sits 10 units above the screen's bottom edge: digits hanging below it are cut off.
    auto box = HomeUserFighting::create(content.get());
    // One, four and ten digits, so that a height depending on the length of the number would show.
    for (const int32_t power : {0, 1195, 2000000000}) {
        box->fighting(power);
        const auto& n = box->number();
        ASSERT_GT(n->height(), 0) << power;
        EXPECT_NEAR(n->y() + n->height() / 2, HomeUserFighting::H / 2.0, 1) << power << ": height " << n->height();
    }
}

TEST_F(HomeUserWidgetsTest, NamePlateRebuildsOneBadgeLevelAndName) {
    auto plate = HomeUserInfo::create(content.get());
    UserInfoUiData info;
    info.nickName = "路人甲";
    info.vipLevel = 0;
    plate->userInfo(info);
    EXPECT_EQ(plate->vipText()->text().value_or(""), "0");
    EXPECT_EQ(plate->vipText()->color(), ColorUtil::gray());
    info.vipLevel = 3;
    // The second call goes to the same plate. Adding without removing would leave six children
    // instead of three, and the colour must follow the level from gray to the VIP colour.
    plate->userInfo(info);
    EXPECT_EQ(plate->inner()->numChildren(), 3) << "badge, VIP level, name: the old ones are gone";
    EXPECT_EQ(plate->vipText()->color(), ColorUtil::vip());
    EXPECT_EQ(plate->nameText()->text().value_or(""), "路人甲");
}

// The level, energy, amount and fighting-power figures lean as every slanted figure of the screens does
// (skewX 0.15); the name plate stands upright.
TEST_F(HomeUserWidgetsTest, TheFiguresLeanAndTheNamePlateStandsUpright) {
    auto ring = HomeUserBorder::create(content.get());
    auto cash = HomeMoney::create(content.get(), true);
    auto box = HomeUserFighting::create(content.get());
    auto plate = HomeUserInfo::create(content.get());
    UserInfoUiData info;
    info.nickName = "路人甲";
    // The plate gets its data before its texts are read into the table below.
    plate->userInfo(info);
    struct Case {
        const char* what;
        // Borrowed pointers: the widgets above own the figures and outlive the table.
        const gpu::DisplayObject* figure;
        double skew;
    };
    const Case cases[] = {
        {"level", ring->levelText().get(), 0.15},   {"energy", ring->energyText().get(), 0.15},
        {"amount", cash->amountText().get(), 0.15}, {"fighting power", box->number().get(), 0.15},
        {"VIP level", plate->vipText().get(), 0},   {"nickname", plate->nameText().get(), 0},
    };
    for (const auto& c : cases) {
        // Stops on a missing figure before the next line reads through the pointer.
        ASSERT_TRUE(c.figure) << c.what;
        EXPECT_DOUBLE_EQ(c.figure->skewX(), c.skew) << c.what;
    }
}

}  // namespace
}  // namespace vt::test
