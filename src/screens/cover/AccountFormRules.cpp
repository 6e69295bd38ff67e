#include "screens/cover/AccountFormRules.h"

#include "core/base/Utility.h"

namespace vt {

bool AccountFormRules::passwordLongEnough(const std::string& password) {
    return Utility::getStringLength(password) >= PASSWORD_MIN;
}

bool AccountFormRules::loginEnabled(const std::string& account, const std::string& password) {
    return Utility::checkEmail(account) && passwordLongEnough(password);
}

std::string AccountFormRules::cutPassword(const std::string& password) {
    std::string s = password;
    while (Utility::getStringLength(s) > PASSWORD_MAX && !s.empty()) {
        // Back to the start of the last UTF-8 character, so a character is never split.
        size_t end = s.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
        s.erase(end);
    }
    return s;
}

}  // namespace vt
