#pragma once
// The local-notification table: one record per notification the game leaves behind when it goes to the
// background. A record fires on its schedule (fixedTime) or a delay after the move to the background, kept
// inside an optional daily window of device local time; its text is drawn from weighted texts. No shared
// instance exists before the file has been read.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/base/ISingletonManager.h"
#include "core/base/RandomBox.h"
#include "core/base/TimeRange.h"
#include "core/data/DesignDataContainer.h"
#include "platform/amf/Fields.h"

namespace vt {

class LocalNotificationData : public DesignData {
public:
    static constexpr const char* ALIAS = "vt.localNotification.LocalNotificationData";

    int32_t delayFireTime = 0;                  // minutes after the move to the background
    std::optional<std::string> delayBeginTime;  // "hh:mm:ss"; the window counts only when both ends are set
    std::optional<std::string> delayEndTime;
    std::shared_ptr<TimeRange> fixedTime;       // when set it alone decides the fire time
    int32_t intervalType = 0;                   // the extension's repeat code, 0 = once
    std::shared_ptr<RandomBox> showContent;     // weighted texts

    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("delayFireTime", delayFireTime);
        f("delayBeginTime", delayBeginTime);
        f("delayEndTime", delayEndTime);
        f("fixedTime", fixedTime);
        f("intervalType", intervalType);
        f("showContent", showContent);
    }

    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }

    // "LocalNotificationData[delayFireTime:30 delayBeginTime:08:00:00 ... intervalType:0]" for debug lines.
    std::string toString() const;
};

class LocalNotificationContainer : public DesignDataContainer, public ISingletonManager {
public:
    static constexpr const char* ALIAS = "vt.localNotification.LocalNotificationContainer";

    static std::shared_ptr<LocalNotificationContainer> instance();
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override;
    static void registerClassAliases();
    static void resetForTests();

    std::shared_ptr<LocalNotificationData> readNotificationData(const std::optional<std::string>& id) const {
        return readDesignDataAs<LocalNotificationData>(id);
    }
    bool amfDynamic() const override { return true; }
};

}  // namespace vt
