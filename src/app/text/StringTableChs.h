#pragma once
// The built-in Simplified Chinese text of every key of the game's text table: one public text field per key,
// each starting with its text. Keys are the contract with every screen and message, so each keeps its exact
// spelling, odd ones included (FRIEND_STATUS_ADD_FRIENDlIST__ALREADY). The texts themselves live in
// StringTableChsTexts.inc, one VT_TEXT(key, text) line per key in table order.
#include <span>
#include <string>
#include <string_view>

namespace vt {

class StringTableChs {
public:
#define VT_TEXT(key, text) std::string key = text;
#include "app/text/StringTableChsTexts.inc"
#undef VT_TEXT

    // One field: its key and the member that holds its text.
    struct Field {
        std::string_view name;
        std::string StringTableChs::*member;
    };
    // Every field in table order (the list every language source is applied along).
    static std::span<const Field> fieldList();
    // Every field sorted by key, for lookups by name.
    static std::span<const Field> fieldsByName();
    // The field of a key; null for a key the table does not have. Allocates nothing.
    static const Field* findField(std::string_view name);
};

}  // namespace vt
