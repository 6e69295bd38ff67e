#pragma once
// The validity rules of the account forms: an e-mail account, a password of 6 to 18 bytes counted in GB2312
// (a Chinese character is 2, a Latin letter or digit 1), and the repeated password equal to the password.
#include <cstdint>
#include <string>

namespace vt {

class AccountFormRules {
public:
    static constexpr int32_t PASSWORD_MIN = 6;
    static constexpr int32_t PASSWORD_MAX = 18;

    // The mark beside a field of the registration form: not judged yet, valid or invalid.
    enum class Mark { None, Valid, Invalid };

    // The login button: a valid e-mail and a password of at least 6 bytes.
    static bool loginEnabled(const std::string& account, const std::string& password);
    static bool passwordLongEnough(const std::string& password);
    // The text with characters removed from its end until it is at most 18 bytes (whole characters only).
    static std::string cutPassword(const std::string& password);
};

}  // namespace vt
