#pragma once
// Base of runtime records (a hero, an armor piece...): its own unique id and the id of its design record.
#include <optional>
#include <string>

#include "core/base/OptionalField.h"
#include "core/data/Data.h"
#include "core/data/DynamicInfo.h"

namespace vt {

class DynamicData : public Data {
public:
    std::optional<std::string> dataId;  // absent until filled (unlike DynamicInfo's empty default)
    void fields(amf::Fields& f) override {
        Data::fields(f);
        f("dataId", dataId);
    }
    size_t amfSameFields() const override { return sizeof(*this); }

protected:
    // Copies id and dataId from the message record.
    void initByMsg(const DynamicInfo& info);
};

}  // namespace vt
