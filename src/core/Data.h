#pragma once
// The root record: every design and runtime record has a text id.
#include <string>

#include "platform/amf/Typed.h"

namespace vt {

class Data : public amf::Typed {
public:
    std::string id;
};

// Base of every design record: its id is its key in its table.
class DesignData : public Data {};

}  // namespace vt
