#pragma once
// A text display whose text a tween replaces (the bitmap-font text field).
#include <string>

namespace vt {

class TextTarget {
public:
    virtual ~TextTarget() = default;
    virtual void setText(const std::string& text) = 0;
};

}  // namespace vt
