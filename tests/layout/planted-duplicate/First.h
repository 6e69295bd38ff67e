#pragma once
// A planted duplicate for the class-name check: vt::Twice and Abi are defined again in Second.h; nothing else
// here may be reported.
namespace vt {

class Twice {
    int a = 0;
};

namespace inner {
struct Once {};
}  // namespace inner

namespace {
struct Local {};
}  // namespace

class Forward;
enum class Kind { A, B };
template <class T>
struct Kept {};

inline int twiceInside() {
    struct InFunction {
        int v = 1;
    };
    return InFunction{}.v;
}

}  // namespace vt

extern "C" {
struct Abi {
    int version;
};
}
