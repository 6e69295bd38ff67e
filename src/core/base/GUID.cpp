#include "core/base/GUID.h"

#include <algorithm>

#include "core/base/Utility.h"
#include "platform/runtime/Clock.h"

namespace vt {

std::string GUID::toBase62(uint64_t n) {
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string s;
    do {
        s.push_back(digits[n % 62]);
        n /= 62;
    } while (n > 0);
    std::reverse(s.begin(), s.end());
    return s;
}

std::string GUID::createGUID() {
    // The device clock can be before 1970 on a badly set device; the low bits are taken of its two's complement.
    auto timePart = static_cast<uint64_t>(runtime::Clock::deviceMs()) & ((uint64_t(1) << 28) - 1);
    auto randomPart = static_cast<uint64_t>(Utility::randomInt(0, RANDOM_SECOND_MAX));
    std::string id = toBase62(timePart) + toBase62(randomPart) + toBase62(static_cast<uint64_t>(counter_));
    if (++counter_ >= MAX_COUNT) counter_ = 0;
    return id;
}

}  // namespace vt
