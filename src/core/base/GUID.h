#pragma once
// Short ids unique enough for the client's own use (skill instances, placed monsters, a device id): the low
// 28 bits of the device clock, a random number and a wrapping counter, each written in base 62.
#include <cstdint>
#include <string>

namespace vt {

class GUID {
public:
    static constexpr int32_t RANDOM_SECOND_MAX = 916132831;  // 62^5 - 1
    static constexpr int32_t MAX_COUNT = 3834;

    static std::string createGUID();
    // Digits 0-9, A-Z, a-z; most significant first, no leading zeros; zero is "0".
    static std::string toBase62(uint64_t n);
    static void resetForTests() { counter_ = 0; }

private:
    static inline int32_t counter_ = 0;
};

}  // namespace vt
