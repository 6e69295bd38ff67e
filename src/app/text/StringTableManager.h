#pragma once
// The game's text table: every text the game shows is a named field of the one shared object, read as
//     StringTableManager::instance().NETWORK_CANNOT_CONNECT
// The fields and their built-in Chinese texts come from StringTableChs. init() overwrites them for the current
// language from two sources in turn: the language's class of built-in texts (only "zh-CN" has one, which puts
// every field back to its built-in text), then the language's words in design data (else the "all" record).
// A field that neither source names keeps the text it had; init never empties a field.
//
// Texts with variable parts carry tokens ("{level}", "$num", "[$minute]") that callers replace with
// replaceString2 before showing the text: each token's first occurrence only, pair after pair, plain and
// case-sensitive matching.
#include <concepts>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/text/StringTableChs.h"
#include "platform/amf/Value.h"

namespace vt {

// One argument of the token replacements: a text, a number (its decimal text; an integral number has no
// fraction) or null (the text "null").
class TextArg {
public:
    TextArg(std::nullptr_t) : null_(true) {}
    TextArg(const char* s) : text_(s ? s : ""), null_(s == nullptr) {}
    TextArg(std::string s) : text_(std::move(s)) {}
    TextArg(std::string_view s) : text_(s) {}
    TextArg(const std::optional<std::string>& s) : text_(s.value_or("")), null_(!s) {}
    TextArg(bool b) : text_(b ? "true" : "false") {}
    template <std::integral T>
    TextArg(T n) : text_(std::to_string(n)) {}
    TextArg(double d) : text_(numberText(d)) {}
    TextArg(float d) : text_(numberText(d)) {}
    TextArg(const amf::Value& v);

    bool isNull() const { return null_; }
    // The text that replaces a token; "null" for a null argument.
    const std::string& text() const;

    // A number as the game writes it: integral values without fraction, others in their shortest exact form.
    static std::string numberText(double d);

private:
    std::string text_;
    bool null_ = false;
};

class StringTableManager : public StringTableChs {
public:
    // A class of built-in texts: makes one instance holding that language's texts (an empty text stands for
    // a key the class lacks).
    using LanguageClass = std::function<std::unique_ptr<StringTableChs>()>;

    // The shared table, made on first use with the built-in Chinese texts.
    static StringTableManager& instance();

    // The language of the last init; "zh-CN" before the first.
    static const std::string& language() { return language_; }
    // The languages with built-in texts: "zh-CN" only (tests add their own).
    static std::map<std::string, LanguageClass>& dict();

    // Loads the current language (Constant::CLIENT_CURRENT_LANGUAGE, "zh-CN" when empty) into the fields.
    void init();

    // The text of a key; null for a key the table does not have. Allocates nothing.
    const std::string* text(std::string_view key) const;
    // The same as a copy; "" for an unknown key (the display framework asks texts by key).
    std::string getValue(std::string_view key) const;
    // Writes one field by key; false for an unknown key.
    bool setText(std::string_view key, std::string value);

    // Replaces tokens in text: args come in (token, value) pairs; each pair replaces the first occurrence of
    // its token in the result of the pairs before it. A token that does not occur (or an empty token) changes
    // nothing; a missing last value counts as null and gives "null".
    template <class... A>
    static std::string replaceString2(const std::string& text, const A&... args) {
        return replacePairs(text, {TextArg(args)...});
    }
    template <class... A>
    static std::string replaceString2(const char* text, const A&... args) {
        return replacePairs(text ? std::string(text) : std::string(), {TextArg(args)...});
    }
    // A null text stays null.
    template <class... A>
    static std::optional<std::string> replaceString2(const std::optional<std::string>& text, const A&... args) {
        if (!text) return std::nullopt;
        return replacePairs(*text, {TextArg(args)...});
    }
    static std::string replacePairs(std::string text, std::initializer_list<TextArg> args);

    // For each (token, value) in the given order whose value is not null, replaces the token's first
    // occurrence. A null text or map gives the text back unchanged.
    static std::optional<std::string> replaceString(const std::optional<std::string>& text,
                                                    const std::vector<std::pair<std::string, TextArg>>* map);

    // Tests: every field back to its built-in text and the language back to "zh-CN".
    static void resetForTests();

private:
    StringTableManager();
    static inline std::string language_ = "zh-CN";
};

}  // namespace vt
