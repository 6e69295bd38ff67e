#pragma once
// Base of the design tables: records by id, filled only by reading the table's file.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/base/OptionalField.h"
#include "core/data/Data.h"

namespace vt {

using DesignDataPtr = std::shared_ptr<DesignData>;
using DesignDataMap = std::map<std::string, DesignDataPtr>;

class DesignDataContainer : public amf::Typed {
public:
    // Absent in a container made empty; keys are used exactly as stored.
    std::optional<DesignDataMap> mapDesignData;
    void fields(amf::Fields& f) override { f("mapDesignData", mapDesignData); }
    size_t amfSameFields() const override { return sizeof(*this); }

protected:
    // The record stored under the id with white space removed from both ends; null for a null id, an unknown
    // id or a container never read from its file.
    DesignDataPtr readDesignData(const std::optional<std::string>& id) const;

    template <class T>
    std::shared_ptr<T> readDesignDataAs(const std::optional<std::string>& id) const {
        return std::dynamic_pointer_cast<T>(readDesignData(id));
    }
};

}  // namespace vt
