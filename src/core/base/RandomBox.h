#pragma once
// The weighted-choice container of the design data: hands out values, never its entries.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/RandomData.h"
#include "core/data/Data.h"

namespace vt {

class RandomBox : public DesignData {
public:
    std::vector<std::shared_ptr<RandomData>> dataList;

    static constexpr const char* ALIAS = "ruvudoda.RandomBox";
    // Registers the box and its entry class under their design-data aliases.
    static void registerClassAlias();
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("dataList", dataList);
    }

    int32_t size() const { return static_cast<int32_t>(dataList.size()); }
    // Appends an entry; the kept total weight is recomputed at the next single pick.
    void insert(const amf::Value& value, int32_t weight);
    // count values: null for an empty box or a negative count; one weighted pick for 1; every value for a count
    // of at least size(); otherwise count distinct entries by descending u × weight, dataList left in that order.
    std::optional<std::vector<amf::Value>> random(int32_t count);

private:
    int64_t totalWeight_ = -1;  // summed in 64 bits: large design weights must not wrap
};

}  // namespace vt
