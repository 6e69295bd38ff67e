#pragma once
// One rolled (random) attribute of a trinket or an artifact, as the cards and the trinket views draw it:
// attribute id, value and the quality colour of the value. The data model reads it from its message record
// and works out the colour (model/AttributeValue.h).
#include <cstdint>

namespace vt {

class AttributeValue {
public:
    int32_t type = 0;
    double value = 0;
    int32_t color = 3;  // 0 white .. 5 red
};

}  // namespace vt
