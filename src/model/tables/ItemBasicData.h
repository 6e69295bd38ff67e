#pragma once
// Base of every item design record: the texts, type, quality, icons and bag order that all item kinds share,
// and the card view built from them. Each kind (ItemData.h) presets its own type.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/base/OptionalField.h"
#include "core/data/Data.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class ItemBasicData : public DesignData {
public:
    std::string name;
    std::string description;
    std::string tips;
    int32_t type = 0;
    int32_t quality = 0;
    int32_t maxAmount = 0;
    std::optional<std::map<std::string, std::string>> icons;  // "1" small, "2" common icon
    int32_t index = 0;
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("name", name);
        f("description", description);
        f("tips", tips);
        f("type", type);
        f("quality", quality);
        f("maxAmount", maxAmount);
        f("icons", icons);
        f("index", index);
    }
    bool amfDynamic() const override { return true; }

    // The icon id under the key ("1" small, "2" common); empty when the record has none. The id names a
    // picture in an icon atlas, so one that is not a plain file name is replaced by the type's default
    // picture, with an error line.
    std::string icon(const char* key) const;

    // A new card view filled by initUiData; kinds with a view of their own override it.
    virtual RewardUiDataPtr readRewardUiData() const;
    // Type, name, design id, quality, texts, sort index and both icons; the amounts keep their defaults.
    void initUiData(RewardUiData& view) const;
};

}  // namespace vt
