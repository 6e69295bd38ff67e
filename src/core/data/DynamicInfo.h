#pragma once
// Base of the records nested in server messages from which runtime records are built.
#include <string>

#include "core/data/Data.h"

namespace vt {

class DynamicInfo : public Data {
public:
    std::string dataId;  // id of the design record; empty by default
    void fields(amf::Fields& f) override {
        Data::fields(f);
        f("dataId", dataId);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
