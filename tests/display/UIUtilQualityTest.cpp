/*
 * Checks that colour reads hand out copies, and that the quality lookups agree with each other for
 * 0 to 5 and come back empty just outside that range. The quality test installs a host whose texts
 * are the keys in angle brackets, so a result shows which key was asked for.
 */
#include <gtest/gtest.h>

#include "display/base/DisplayHost.h"
#include "display/panel/UIUtil.h"
#include "display/text/ColorUtil.h"

using namespace vt;

namespace {
struct TableHost : DisplayHost {
    std::string text(const std::string& key) override { return "<" + key + ">"; }
};
}  // namespace

TEST(ColorUtil, EveryReadIsAFreshCopy) {
    auto a = ColorUtil::white();
    a[0] = 0;
    EXPECT_EQ(ColorUtil::white()[0], 0xFFFFF3u);
    EXPECT_EQ(ColorUtil::byName("qualityOrange"), ColorUtil::qualityOrange());
    EXPECT_FALSE(ColorUtil::byName("purple").has_value());
}

TEST(UIUtil, QualityLookups) {
    DisplayHost::install(std::make_shared<TableHost>());
    const char* keys[] = {"UI_QUALITY_TYPE_WHITE",  "UI_QUALITY_TYPE_GREEN", "UI_QUALITY_TYPE_BLUE",
                          "UI_QUALITY_TYPE_PURPLE", "UI_QUALITY_TYPE_ORANGE", "UI_QUALITY_TYPE_RED"};
    const char* flags[] = {"qualityWhite", "qualityGreen", "qualityBlue", "qualityPurple", "qualityOrange",
                           "qualityRed"};
    for (int q = 0; q <= 5; ++q) {
        EXPECT_EQ(UIUtil::getQualityTxt(q), std::string("<") + keys[q] + ">");
        EXPECT_EQ(UIUtil::getColorFlag(q), flags[q]);
        EXPECT_EQ(UIUtil::getColor(q), ColorUtil::byName(flags[q]));
    }
    // The loop compares two lookups with each other; this fixes the actual colours of one quality.
    EXPECT_EQ(UIUtil::getColor(4), (ColorSet{0xFFEB65, 0xFFEB65, 0xE48843, 0xE48843}));
    for (int q : {-1, 6}) {
        EXPECT_EQ(UIUtil::getQualityTxt(q), "");
        EXPECT_EQ(UIUtil::getColorFlag(q), "");
        EXPECT_FALSE(UIUtil::getColor(q).has_value());
    }
    // The installed host is shared state, taken out so that later tests do not get this table.
    DisplayHost::install(nullptr);
}
