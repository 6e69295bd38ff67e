// Constants reached by name, the deployment settings behind the salt, the resolution rules and the UI ids.
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "support/LogCapture.h"

using namespace vt;

namespace {
// Adds only a suite name to AppTest. The fresh frame for each test matters here, because setByName
// changes static values that would otherwise reach the next test.
class ConstantTest : public test::AppTest {};
}  // namespace

TEST_F(ConstantTest, VariablesAreSettableByNameAndConstantsAreNot) {
    test::LogCapture cap(false);
    EXPECT_TRUE(Constant::setByName("CLIENT_CURRENT_PLATFORM", amf::Value("oskel")));
    EXPECT_EQ(Constant::CLIENT_CURRENT_PLATFORM, "oskel");
    EXPECT_TRUE(Constant::setByName("SHELL_LOGIC_VERSION", amf::Value("1.0.3")));
    EXPECT_EQ(Constant::getByName("SHELL_LOGIC_VERSION")->asString(), "1.0.3");
    // Null is accepted for this variable and leaves it unset.
    EXPECT_TRUE(Constant::setByName("SHELL_LOGIC_VERSION", amf::Null{}));
    EXPECT_FALSE(Constant::SHELL_LOGIC_VERSION);
    // An integer is accepted for the floating-point scale and converted.
    EXPECT_TRUE(Constant::setByName("UIMAIN_SCALE_Y", amf::Value(int32_t(2))));
    EXPECT_DOUBLE_EQ(Constant::UIMAIN_SCALE_Y, 2);
    EXPECT_EQ(Constant::getByName("PLATFORM_PARAM_KEY_TOKEN")->asString(), "PlatformKey_token");
    EXPECT_EQ(Constant::getByName("PLATFORM_TYPE_TALV_ACCOUNT_PASSWORD")->asInt(), 1);
    EXPECT_EQ(Constant::getByName("CLIENT_PLATFORM_ALL")->asString(), "all");
    struct Bad {
        const char* name;
        amf::Value value;
    };
    // The rows are a write to a constant, an unknown name, a number for APP_NAME, a text for
    // PLATFORM_SOUND_IS_OPEN and a height far beyond 32 bits. Each must be refused with an error
    // line.
    for (const auto& b : {Bad{"CLIENT_PLATFORM_ALL", amf::Value("x")}, Bad{"NOPE", amf::Value(1)},
                          Bad{"APP_NAME", amf::Value(3)}, Bad{"PLATFORM_SOUND_IS_OPEN", amf::Value("yes")},
                          Bad{"UIMAIN_HEIGHT", amf::Value(1e12)}}) {
        // Cleared for each row, or the error line of an earlier row would satisfy the check.
        cap.clear();
        EXPECT_FALSE(Constant::setByName(b.name, b.value)) << b.name;
        EXPECT_TRUE(cap.has("[ERROR]")) << b.name;
    }
    EXPECT_EQ(Constant::getByName("CLIENT_PLATFORM_ALL")->asString(), "all");
    EXPECT_EQ(Constant::variableNames().size(), 8u);
    // The refusals must leave the value accepted at the start in place.
    EXPECT_EQ(Constant::CLIENT_CURRENT_PLATFORM, "oskel");
}

TEST_F(ConstantTest, TheSaltHasItsDefaultUnlessTheDeploymentFileSetsOneAndIsNeverEmptyOrLogged) {
    EXPECT_EQ(Constant::ACCOUNT_MD5_SALT(), "Lorvakin$%^");  // no deployment file
    // Settings already read are kept, so a new deployment.conf counts only after this reset.
    DeploymentSettings::resetForTests();
    roots->putInstall("deployment.conf", "account_md5_salt=\n");
    test::LogCapture cap;
    EXPECT_EQ(Constant::ACCOUNT_MD5_SALT(), "Lorvakin$%^");  // empty is no salt
    DeploymentSettings::resetForTests();
    // The blanks and the carriage return around the value are trimmed, but the # inside it stays:
    // it does not begin a comment in the middle of a line.
    roots->putInstall("deployment.conf", "account_md5_salt = s3cr#t!salt \r\n");
    cap.clear();
    EXPECT_EQ(Constant::ACCOUNT_MD5_SALT(), "s3cr#t!salt");
    for (const auto& l : cap.lines) EXPECT_EQ(l.find("s3cr#t!salt"), std::string::npos) << l;
}

TEST_F(ConstantTest, DeploymentLinesThatCannotBeReadAreSkipped) {
    test::LogCapture cap(false);
    // Four lines are skipped with one error each: a port that is no number, a port above 65535, a
    // line without an equals sign and an unknown key. The zone id after them is still taken, and
    // the port keeps its default.
    auto s = DeploymentSettings::parse(
        "default_server_port=abc\ndefault_server_port=70000\nno equals here\nmystery=1\ndefault_zone_id=zone_7\n");
    EXPECT_EQ(s.defaultServerPort, 20241);
    EXPECT_EQ(s.defaultZoneId, "zone_7");
    EXPECT_EQ(cap.count("[ERROR]"), 4u);
}

TEST_F(ConstantTest, BlanksAroundKeysAndValuesAreTrimmed) {
    auto s = DeploymentSettings::parse("  default_zone_id \t=  zone_9  \n\tdefault_server_port= 20300\n");
    EXPECT_EQ(s.defaultZoneId, "zone_9");
    EXPECT_EQ(s.defaultServerPort, 20300);
}

TEST(ResolutionTranslator, BothRulesAndTheCap) {
    struct Row {
        double w, h;
        int type;
        double sceneW, sceneH, virtualScale, deviceW, deviceH;
    };
    // For 1024 x 768 against the 1280 x 720 design the ratios are 0.8 in width and about 1.067 in
    // height. Type 1 takes the smaller and gets a scene of 1280 x 960; type 2 takes the larger and
    // gets 960 x 720. The cap touches the device size alone: 2048 x 1536 is brought down to 1920 x
    // 1440, while the scale still follows the full stage.
    for (const auto& r : {
             Row{1920, 1080, 2, 1280, 720, 1.5, 1920, 1080},
             Row{1920, 1080, 1, 1280, 720, 1.5, 1920, 1080},
             Row{1024, 768, 2, 960, 720, 1024.0 / 960, 1024, 768},
             Row{1024, 768, 1, 1280, 960, 0.8, 1024, 768},
             Row{2048, 1536, 2, 960, 720, 2048.0 / 960, 1920, 1440},
             Row{2048, 1536, 1, 1280, 960, 1.6, 1920, 1440},
             // A square stage above the cap takes the height branch.
             Row{2000, 2000, 1, 1280, 1280, 2000.0 / 1280, 1920, 1920},
             // A portrait stage above the cap: the height is brought down to 1920.
             Row{1500, 2400, 1, 1280, 2048, 1.171875, 1200, 1920},
         }) {
        ResolutionTranslator t(r.type, 1280, 720);
        t.calculateResolution(r.w, r.h);
        EXPECT_NEAR(t.sceneWidth(), r.sceneW, 1e-9) << r.w << "x" << r.h << " type " << r.type;
        EXPECT_NEAR(t.sceneHeight(), r.sceneH, 1e-9) << r.w << "x" << r.h << " type " << r.type;
        EXPECT_NEAR(t.virtualScale(), r.virtualScale, 1e-9) << r.w << "x" << r.h << " type " << r.type;
        EXPECT_NEAR(t.deviceWidth(), r.deviceW, 1e-9);
        EXPECT_NEAR(t.deviceHeight(), r.deviceH, 1e-9);
        // Scene times scale gives back the real stage, not the capped device size: 960 * (2048 /
        // 960) is 2048, although the device width is 1920.
        EXPECT_NEAR(t.sceneWidth() * t.virtualScale(), r.w, 1e-6);
        EXPECT_NEAR(t.sceneHeight() * t.virtualScale(), r.h, 1e-6);
    }
    test::LogCapture cap;
    // An unknown type does not fail; it falls back to the expanding rule and logs that.
    ResolutionTranslator odd(5);
    EXPECT_EQ(odd.type(), ResolutionTranslator::TRANSLATE_TYPE_EXPAND);
    EXPECT_TRUE(cap.has("不支持的缩放算法：5，默认设置成补边模式"));
}

TEST(UiConstant, IdsAndFolders) {
    EXPECT_EQ(UiConstant::panelIds().size(), 68u);
    EXPECT_STREQ(UiConstant::PANEL_CREATE_USER, "PanelCreatUser");
    EXPECT_EQ(UiConstant::guideStepIds().size(), 33u);
    EXPECT_STREQ(UiConstant::GUIDE_STEP_11, "step_n11");
    EXPECT_STREQ(UiConstant::GUIDE_STEP_13_01, "step_n13_01");
    const auto& steps = UiConstant::guideStepIds();
    // The step ids have a gap at 12, so they cannot be produced by counting.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "step_n12"), 0);
    EXPECT_EQ(UiConstant::HOME_ENTRANCE_SCHOOL, 211);
    // The default base ends in a slash, but the one set for a language does not, so the slash is
    // added when the path is joined.
    UiConstant::setLanguageFolders("en");
    EXPECT_EQ(UiConstant::UI_URL_BASE + "/commonRes", "ui_assets/en/commonRes");
    // The folders are static and this test has no fixture to reset them, so it puts them back by
    // hand for the tests that follow.
    UiConstant::UI_URL_BASE = "ui_assets/";
    UiConstant::UI_SRC_BASE = "panel/";
}
