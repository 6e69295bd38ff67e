#pragma once
// The gift-code table: one record per kind of code, with what it grants, how many codes of the kind one player
// may redeem, its validity span and whether a code of it serves one player only. The client registers and
// reads it; redeeming is the zone server's. No shared instance exists before the file has been read.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"
#include "model/tables/RewardData.h"
#include "platform/amf/Fields.h"

namespace vt {

class GiftKeyData : public DesignData {
public:
    static constexpr const char* ALIAS = "vt.giftkey.GiftKeyData";

    std::vector<std::shared_ptr<RewardData>> rewards;
    std::string codeFilename;
    int32_t amountPreUser = 0;
    int32_t rechargeAmount = 0;
    std::string startTime;  // "yyyy-MM-dd HH:mm:ss"; empty: no bound
    std::string endTime;
    bool singleUse = false;

    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("rewards", rewards);
        f("codeFilename", codeFilename);
        f("amountPreUser", amountPreUser);
        f("rechargeAmount", rechargeAmount);
        f("startTime", startTime);
        f("endTime", endTime);
        f("singleUse", singleUse);
    }

    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class GiftKeyContainer : public DesignDataContainer, public ISingletonManager {
public:
    static constexpr const char* ALIAS = "vt.giftkey.GiftKeyContainer";

    static std::shared_ptr<GiftKeyContainer> instance();
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override;
    static void registerClassAliases();
    static void resetForTests();

    std::shared_ptr<GiftKeyData> readGiftKeyData(const std::optional<std::string>& id) const {
        return readDesignDataAs<GiftKeyData>(id);
    }
    bool amfDynamic() const override { return true; }
};

}  // namespace vt
