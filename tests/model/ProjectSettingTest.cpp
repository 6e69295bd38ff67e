// The build-wide switches: every switch off until a table file sets one, and the file's record taking over.
#include <gtest/gtest.h>

#include "model/tables/ProjectSettingContainer.h"
#include "platform/amf/Codec.h"

using namespace vt;

// The record is a process-wide singleton, so the test clears it first, to see the defaults, and
// last, so that giftKeyDisable doesn't stay on for later tests.
TEST(ProjectSettingTest, WithoutAFileEverySwitchIsOffAndAReadRecordTakesOver) {
    ProjectSettingContainer::resetForTests();
    ProjectSettingContainer::registerClassAliases();
    auto first = ProjectSettingContainer::instance();
    EXPECT_FALSE(first->giftKeyDisable || first->guideDisable || first->guideFight || first->topUpFirstDisable ||
                 first->visitorsNotTopUpDisable);
    EXPECT_EQ(ProjectSettingContainer::instance(), first) << "the default record is made once and kept";

    auto file = std::make_shared<ProjectSettingContainer>();
    file->giftKeyDisable = true;
    file->serviceMail = std::string("help@example.org");
    // The aliases registered above let the class be recognised when it is read back. The result is
    // a new object, so the values checked below have passed through the encoding.
    auto read = amf::decodeAs<ProjectSettingContainer>(amf::encodeAs(file));
    ASSERT_TRUE(read);
    // The record that was read installs itself, replacing the default one.
    EXPECT_TRUE(read->setInstance(read));
    EXPECT_TRUE(ProjectSettingContainer::instance()->giftKeyDisable);
    EXPECT_EQ(ProjectSettingContainer::instance()->serviceMail, std::optional<std::string>("help@example.org"));
    ProjectSettingContainer::resetForTests();
}
