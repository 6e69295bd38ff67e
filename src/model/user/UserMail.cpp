/*
 * Builds the reward view of a mail, with its text, the days left by the device clock and a view
 * for each attachment that yields one.
 */
#include "model/user/UserMail.h"

#include "platform/runtime/Clock.h"

namespace vt {

std::shared_ptr<BonusUiData> UserMail::readBonusUiData() const {
    auto v = std::make_shared<BonusUiData>();
    v->type = BonusUiData::KIND_MAIL;
    v->id = id;
    v->name = title;
    v->description = textContent;
    v->delDay = static_cast<int32_t>(daysLeft(runtime::Clock::deviceMs()));
    // Creates the list up front, so a mail without attachments shows an empty list instead of
    // none.
    v->bonusAry.emplace();
    for (const auto& a : attachments)
        if (a)
            if (auto view = a->readUiData()) v->bonusAry->push_back(view);
    return v;
}

}  // namespace vt
