/*
 * Holds a mail as received and as kept in the model. UserMail::initByMsg copies the record over
 * and can be called again on the same object, because the old attachments are dropped first;
 * premiumId is not carried over.
 */
#pragma once
// One mail (2015005) with its attachments as reward records.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "model/wire/DRewardInfo.h"

namespace vt {

class DMailInfo : public amf::Typed {
public:
    double timeStamp = -1;
    std::string id;
    std::string title;
    std::string textContent;
    std::optional<std::vector<DRewardInfoPtr>> attachments;
    double endTime = 0;
    std::string premiumId;
    void fields(amf::Fields& f) override {
        f("timeStamp", timeStamp);
        f("id", id);
        f("title", title);
        f("textContent", textContent);
        f("attachments", attachments);
        f("endTime", endTime);
        f("premiumId", premiumId);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class UserMail {
public:
    static constexpr int32_t MAIL_MAX = 100, TITLE_MAX = 10, CONTENT_MAX = 50, ATTACHMENT_MAX = 5, MAILSAVEDAY = 30;
    std::string id;
    std::string textContent;
    double timeStamp = -1;
    std::string title;
    double endTime = 0;
    std::vector<DRewardInfoPtr> attachments;
    void initByMsg(const DMailInfo& m) {
        id = m.id;
        textContent = m.textContent;
        timeStamp = m.timeStamp;
        title = m.title;
        endTime = m.endTime;
        attachments.clear();
        // An absent list and null entries both vanish here, so attachments holds only real rewards
        // and its positions may differ from those in the record.
        if (m.attachments)
            for (const auto& a : *m.attachments)
                if (a) attachments.push_back(a);
    }
    // Whole days until the mail is deleted, by the device clock, the fraction cut toward zero (negative once
    // past its end).
    int64_t daysLeft(int64_t nowMs) const {
        // Both times are in milliseconds, and 86'400'000 of them make a day. An end 36 hours ahead
        // gives 1; one 12 hours past gives 0, and -1 is reached only a full day after the end.
        return static_cast<int64_t>((endTime - static_cast<double>(nowMs)) / 86'400'000.0);
    }
};
using UserMailPtr = std::shared_ptr<UserMail>;

}  // namespace vt
