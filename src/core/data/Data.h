#pragma once
// The root record: every design and runtime record has a text id.
#include <string>

#include "platform/amf/Fields.h"
#include "platform/amf/Typed.h"

namespace vt {

class Data : public amf::Typed {
public:
    std::string id;
    void fields(amf::Fields& f) override { f("id", id); }
    size_t amfSameFields() const override { return sizeof(*this); }
};

// Base of every design record: its id is its key in its table.
class DesignData : public Data {};

}  // namespace vt
