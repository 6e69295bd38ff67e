#pragma once
// One language's words in design data: its id is a language code ("zh-CN", "en") or "all" for the record that
// serves every language without one of its own; words maps a text-table key to that key's text.
#include <map>
#include <string>

#include "core/data/Data.h"
#include "platform/amf/Value.h"

namespace vt {

class StringTableData : public DesignData {
public:
    // Values are texts as a rule; a number or a flag counts as its text form.
    std::map<std::string, amf::Value> words;
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("words", words);
    }
};

}  // namespace vt
