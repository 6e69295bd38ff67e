#pragma once
// The text-table entries the data model shows, each with its default text for a table that lacks it.
#include <string>

namespace vt {

class ModelTexts {
public:
    // The table's text of the key, or the default when the table has none.
    static std::string text(const std::string& key, const std::string& defaultText);
    // Replaces the first occurrence of the token by the value.
    static std::string replace(std::string text, const std::string& token, const std::string& value);

    static std::string COMMON_MONEY() { return text("COMMON_MONEY", "金币"); }
    static std::string COMMON_CASH() { return text("COMMON_CASH", "钻石"); }
    static std::string HERO_FRAGMENT_NAME() { return text("HERO_FRAGMENT_NAME", "{hero_name}星石"); }
    static std::string TOPUP_TIPS_CASH_NOT_ENOUGH() {
        return text("TOPUP_TIPS_CASH_NOT_ENOUGH", "钻石不足，是否现在充值？");
    }
};

}  // namespace vt
