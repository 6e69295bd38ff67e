/*
 * Fills one shared set of text fields for the current language and replaces tokens in texts.
 * init() writes the fields through the member pointers of fieldList(), first from the language's
 * registered class and then from design data, so a design word wins over a built-in one. Reads and
 * writes by key go through findField() and reach the same fields. The token functions touch no
 * table state; TextArg has already turned each value into text before they run.
 */
#include "app/text/StringTableManager.h"

#include <charconv>
#include <cmath>

#include "app/base/Constant.h"
#include "app/text/StringTableContainer.h"
#include "core/base/CoreConstant.h"
#include "core/base/Utility.h"

namespace vt {

namespace {
const std::string kNull = "null";
const std::string kClassName = "vt::StringTableManager";

std::map<std::string, StringTableManager::LanguageClass>& languageClasses() {
    static std::map<std::string, StringTableManager::LanguageClass> d;
    return d;
}

// The text form of a design word; nothing for null and for kinds that have none.
std::optional<std::string> wordText(const amf::Value& v) {
    if (v.isString()) return v.toString();
    if (v.isInt()) return std::to_string(v.asInt());
    if (v.isDouble()) return TextArg::numberText(v.asDouble());
    if (v.isBool()) return std::string(v.asBool() ? "true" : "false");
    return std::nullopt;
}
}  // namespace

// Only nil sets the null flag; a value without a text form becomes "[object]", so isNull() stays
// false for it.
TextArg::TextArg(const amf::Value& v) {
    if (v.isNil()) {
        null_ = true;
    } else if (auto t = wordText(v)) {
        text_ = std::move(*t);
    } else {
        text_ = "[object]";
    }
}

const std::string& TextArg::text() const { return null_ ? kNull : text_; }

std::string TextArg::numberText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    // Integral values are written in full, so 1280.0 gives "1280"; below 1e21 that is at most 21
    // digits and a sign, which fits the buffer.
    if (d == std::trunc(d) && std::fabs(d) < 1e21) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, 0);
        return std::string(buf, r.ptr);
    }
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

StringTableManager::StringTableManager() {
    auto& d = languageClasses();
    if (d.empty()) d.emplace("zh-CN", [] { return std::make_unique<StringTableChs>(); });
}

StringTableManager& StringTableManager::instance() {
    static StringTableManager* table = new StringTableManager();  // lives for the whole process
    return *table;
}

std::map<std::string, StringTableManager::LanguageClass>& StringTableManager::dict() {
    // Making the instance first runs the constructor that adds "zh-CN", so the caller gets the map
    // with that entry already added.
    instance();
    return languageClasses();
}

void StringTableManager::init() {
    const std::string lang = Constant::CLIENT_CURRENT_LANGUAGE.empty() ? "zh-CN" : Constant::CLIENT_CURRENT_LANGUAGE;
    language_ = lang;
    const bool dev = CoreConstant::DEVELOPMENT_MODE;
    if (dev) Utility::debug(kClassName, "current language:" + lang);
    StringTableChs& self = *this;
    const auto fields = fieldList();

    if (auto cls = languageClasses().find(lang); cls != languageClasses().end() && cls->second) {
        const std::unique_ptr<StringTableChs> st = cls->second();
        if (st) {
            if (dev) {
                const std::string name = Utility::qualifiedClassName(st.get());
                Utility::debug(kClassName, "program data found! language:" + lang + " class:" + name +
                                               " stObj:[object " + name + "]");
            }
            for (const Field& f : fields) {
                const std::string& v = (*st).*f.member;
                if (!v.empty()) {
                    self.*f.member = v;
                } else {
                    // The skipped field may still hold the text of a language loaded earlier, and
                    // that is the default reported here.
                    Utility::error(kClassName, "word not found, language:" + lang + " fieldName:" + std::string(f.name) +
                                                   " default:" + self.*f.member);
                }
            }
        }
    }

    const auto record = StringTableContainer::instance()->readStringTableData(lang);
    if (!record) return;
    if (dev) Utility::debug(kClassName, "design data found!");
    std::string key;  // reused, so the lookups do not allocate per field
    for (const Field& f : fields) {
        key.assign(f.name);
        auto it = record->words.find(key);
        // A word that is nil or has no text form counts as not found, so the field keeps its text.
        std::optional<std::string> word = it == record->words.end() ? std::nullopt : wordText(it->second);
        if (word) {
            self.*f.member = std::move(*word);
        } else if (dev) {
            Utility::debug(kClassName, "word not found, language:" + lang + " fieldName:" + key +
                                           " default:" + self.*f.member);
        }
    }
}

const std::string* StringTableManager::text(std::string_view key) const {
    const Field* f = findField(key);
    // The pointer leads into the table's own field, so a later init() or setText() changes the
    // text behind it.
    return f ? &(static_cast<const StringTableChs&>(*this).*f->member) : nullptr;
}

std::string StringTableManager::getValue(std::string_view key) const {
    const std::string* t = text(key);
    return t ? *t : std::string();
}

bool StringTableManager::setText(std::string_view key, std::string value) {
    const Field* f = findField(key);
    if (!f) return false;
    static_cast<StringTableChs&>(*this).*f->member = std::move(value);
    return true;
}

std::string StringTableManager::replacePairs(std::string text, std::initializer_list<TextArg> args) {
    static const TextArg missing(nullptr);
    for (auto it = args.begin(); it != args.end(); it += 2) {
        const TextArg& token = *it;
        const TextArg& value = (it + 1 != args.end()) ? *(it + 1) : missing;
        const std::string& t = token.text();
        if (!t.empty()) {
            // Each search starts again at the front, so a later token can match text an earlier
            // value brought in: "$a $b" with ($a, "$b") and ($b, 7) becomes "$b $b", then "7 $b".
            if (auto pos = text.find(t); pos != std::string::npos) text.replace(pos, t.size(), value.text());
        }
        // With an odd count the step of two would jump past end() and the loop test would miss it.
        if (it + 1 == args.end()) break;
    }
    return text;
}

std::optional<std::string> StringTableManager::replaceString(const std::optional<std::string>& text,
                                                             const std::vector<std::pair<std::string, TextArg>>* map) {
    if (!text || !map) return text;
    std::string out = *text;
    for (const auto& [token, value] : *map) {
        // A null value leaves its token in the text, where replacePairs would write "null".
        if (value.isNull() || token.empty()) continue;
        if (auto pos = out.find(token); pos != std::string::npos) out.replace(pos, token.size(), value.text());
    }
    return out;
}

void StringTableManager::resetForTests() {
    StringTableChs& self = instance();
    // Assigning through the base reference resets the text fields alone, so the language needs its
    // own line; classes added to dict() stay.
    self = StringTableChs();
    language_ = "zh-CN";
}

}  // namespace vt
