/*
 * Exchanges class-level variables by name as amf values. Reads cover the variables and a few fixed
 * members, while writes reach the variables alone. A write checks the value's type before it
 * stores anything, so a refused one is logged and leaves the old value in place. The salt takes
 * another way and is read from the deployment settings in force.
 */
#include "app/base/Constant.h"

#include "app/base/DeploymentSettings.h"
#include "core/base/Utility.h"

namespace vt {

namespace {
const char* const CLASS_NAME = "vt::Constant";

void refuse(const std::string& name, const std::string& why) {
    Utility::error(CLASS_NAME, "setByName(" + name + ") 被拒绝：" + why);
}
}  // namespace

// The reference points into the settings object in force. DeploymentSettings::set and
// resetForTests destroy that object, so copy the text if it must outlive them.
const std::string& Constant::ACCOUNT_MD5_SALT() { return DeploymentSettings::current().accountMd5Salt; }

// Lists what setByName accepts, so the fixed members known to getByName are left out. A new
// variable must also be added to getByName, setByName and resetForTests.
std::vector<std::string> Constant::variableNames() {
    return {"CLIENT_CURRENT_PLATFORM", "CLIENT_CURRENT_LANGUAGE", "APP_NAME",       "SHELL_LOGIC_VERSION",
            "PLATFORM_SOUND_IS_OPEN",  "UIMAIN_HEIGHT",           "UIMAIN_SCALE_X", "UIMAIN_SCALE_Y"};
}

std::optional<amf::Value> Constant::getByName(const std::string& name) {
    if (name == "CLIENT_CURRENT_PLATFORM") return amf::Value(CLIENT_CURRENT_PLATFORM);
    if (name == "CLIENT_CURRENT_LANGUAGE") return amf::Value(CLIENT_CURRENT_LANGUAGE);
    if (name == "APP_NAME") return amf::Value(APP_NAME);
    // An unset version reads as Null, not nullopt, so a caller can tell it from an unknown name.
    if (name == "SHELL_LOGIC_VERSION")
        return SHELL_LOGIC_VERSION ? amf::Value(*SHELL_LOGIC_VERSION) : amf::Value(amf::Null{});
    if (name == "PLATFORM_SOUND_IS_OPEN") return amf::Value(PLATFORM_SOUND_IS_OPEN);
    if (name == "UIMAIN_HEIGHT") return amf::Value(UIMAIN_HEIGHT);
    if (name == "UIMAIN_SCALE_X") return amf::Value(UIMAIN_SCALE_X);
    if (name == "UIMAIN_SCALE_Y") return amf::Value(UIMAIN_SCALE_Y);
    // The fixed members the launcher reads by name.
    if (name == "CLIENT_PLATFORM_ALL") return amf::Value(CLIENT_PLATFORM_ALL);
    if (name == "PLATFORM_PARAM_KEY_TOKEN") return amf::Value(PLATFORM_PARAM_KEY_TOKEN);
    if (name == "PLATFORM_TYPE_TALV_ACCOUNT_PASSWORD") return amf::Value(PLATFORM_TYPE_TALV_ACCOUNT_PASSWORD);
    return std::nullopt;
}

bool Constant::setByName(const std::string& name, const amf::Value& value) {
    auto text = [&](std::string& target) {
        if (!value.isString()) {
            refuse(name, "需要文本");
            return false;
        }
        target = value.asString();
        return true;
    };
    if (name == "CLIENT_CURRENT_PLATFORM") return text(CLIENT_CURRENT_PLATFORM);
    if (name == "CLIENT_CURRENT_LANGUAGE") return text(CLIENT_CURRENT_LANGUAGE);
    if (name == "APP_NAME") return text(APP_NAME);
    if (name == "SHELL_LOGIC_VERSION") {
        // Nil clears the version, so the Null that getByName gives for an unset one can be written
        // back.
        if (value.isNil()) {
            SHELL_LOGIC_VERSION.reset();
            return true;
        }
        if (!value.isString()) {
            refuse(name, "需要文本");
            return false;
        }
        SHELL_LOGIC_VERSION = value.asString();
        return true;
    }
    if (name == "PLATFORM_SOUND_IS_OPEN") {
        if (!value.isBool()) {
            refuse(name, "需要布尔值");
            return false;
        }
        PLATFORM_SOUND_IS_OPEN = value.asBool();
        return true;
    }
    if (name == "UIMAIN_HEIGHT" || name == "UIMAIN_SCALE_X" || name == "UIMAIN_SCALE_Y") {
        if (!value.isNumber()) {
            refuse(name, "需要数字");
            return false;
        }
        if (name == "UIMAIN_HEIGHT") {
            double d = value.toNumber();
            // The negated test also refuses NaN, for which both comparisons are false; casting NaN
            // or an out-of-range double to int32_t is undefined. The cast drops fractions: 720.9
            // is stored as 720.
            if (!(d >= INT32_MIN && d <= INT32_MAX)) {
                refuse(name, "超出范围");
                return false;
            }
            UIMAIN_HEIGHT = static_cast<int32_t>(d);
        } else {
            (name == "UIMAIN_SCALE_X" ? UIMAIN_SCALE_X : UIMAIN_SCALE_Y) = value.toNumber();
        }
        return true;
    }
    // The variables have all returned above, so a name getByName still finds is a fixed member;
    // this only picks the message.
    refuse(name, getByName(name) ? "常量不可修改" : "没有这个成员");
    return false;
}

// These values repeat the initialisers in the class; change both together.
void Constant::resetForTests() {
    CLIENT_CURRENT_PLATFORM = "talvLocal";
    CLIENT_CURRENT_LANGUAGE = "zh-CN";
    APP_NAME.clear();
    SHELL_LOGIC_VERSION.reset();
    PLATFORM_SOUND_IS_OPEN = true;
    UIMAIN_HEIGHT = 720;
    UIMAIN_SCALE_X = 1;
    UIMAIN_SCALE_Y = 1;
}

}  // namespace vt
