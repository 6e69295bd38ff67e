#pragma once
// The refusal texts of the task and carnival replies. They belong in the text table; until they stand there,
// a key the table does not know shows the text it is meant to hold.
#include <string>
#include <string_view>

#include "app/text/StringTableManager.h"

namespace vt {

inline std::string taskText(std::string_view key) {
    std::string t = StringTableManager::instance().getValue(key);
    if (!t.empty()) return t;
    static constexpr std::pair<std::string_view, std::string_view> DEFAULTS[] = {
        {"BONUS_FAIL_TYPE_NOBONUS_CONDITION", "没有奖励可以领取"},
        {"BONUS_FAIL_TYPE_UNCOMPLETE_CONDITION", "条件不满足"},
        {"BONUS_FAIL_TYPE_REPEAT", "请勿重复领取"},
        {"SEVENDAY_VIEWCLOSED", "领奖时间已经过了,无法在领取"},
        {"SEVENDAY_ALREADY_FINISH", "该任务已经完成过了,不能重复完成"},
        {"SEVENDAY_CONDITION_NOMATCH", "条件不满足,无法领取"},
        {"SEVENDAY_CASH_NOENOUGH", "钻石不够,无法购买"},
        {"SEVENDAY_CURRENTDAY_NOMATCH", "登录天数还不没到,请到活动当天在来领取"},
    };
    for (const auto& [k, v] : DEFAULTS)
        if (k == key) return std::string(v);
    return t;
}

}  // namespace vt
