#pragma once
// Reading a rolled attribute (AttributeValue, widgets/AttributeValue.h) from its message record. The colour is
// worked out once, from the design's colour ranges of the trinket's wear level, when the record is read.
#include <cstdint>

#include "widgets/cards/AttributeValue.h"

namespace vt {

class DAttributeValueInfo;

// Copies type and value; with a wear level other than -1 also sets the colour: the colour of the value's range
// for its type at that wear level, no better than the trinket's quality. A wear level without colour ranges
// leaves the colour as it was (3 for a new value). Artifact records read theirs with the wear level left at -1.
void initAttributeValueByMsg(AttributeValue& a, const DAttributeValueInfo& info, int32_t wearLevel = -1,
                             int32_t quality = -1);

}  // namespace vt
