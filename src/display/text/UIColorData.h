#pragma once
// One coloured range of a bitmap text: characters star .. end - 1 (end -1 when the closing tag was missing,
// which leaves the range empty).
#include <cstdint>

namespace vt {

class UIColorData {
public:
    int32_t star = 0;
    int32_t end = -1;

    bool holds(int32_t i) const { return star <= i && i < end; }
};

}  // namespace vt
