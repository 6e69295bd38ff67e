#pragma once
// The other half of the planted duplicate (see First.h).
namespace vt {

struct Base {};

// class Commented {}; is a comment, and "class InText {};" a string: neither defines anything.
struct [[nodiscard]] Twice final : Base {
    const char* text = "class InText {};";
};

namespace other {
struct Once {};
}  // namespace other

namespace {
struct Local {};
}  // namespace

class Forward;
enum class Kind { C };
template <>
struct Kept<int> {};

inline int againInside() {
    struct InFunction {
        int v = 2;
    };
    return InFunction{}.v;
}

}  // namespace vt

extern "C" {
struct Abi {
    long version;
};
}
