/*
 * Applies the name length rule to UTF-16 units, not to UTF-8 bytes.
 */
#include "features/user/create/NickNameRule.h"

#include <vector>

#include "display/text/UITextLayout.h"

namespace vt {

namespace {
int32_t weighted(const std::u16string& units, size_t count) {
    int32_t n = 0;
    for (size_t i = 0; i < count; ++i) n += (units[i] >= 0x4E00 && units[i] <= 0x9FA5) ? 2 : 1;
    return n;
}
int32_t first(const std::u16string& units) { return !units.empty() && units[0] > 255 ? 2 : 1; }
}  // namespace

int32_t NickNameRule::weightedLength(const std::string& utf8) {
    const auto u = UITextLayout::toUtf16(utf8);
    return weighted(u, u.size());
}

int32_t NickNameRule::firstWidth(const std::string& utf8) { return first(UITextLayout::toUtf16(utf8)); }

bool NickNameRule::locks(const std::string& utf8) {
    const auto u = UITextLayout::toUtf16(utf8);
    // Six characters of double weight give 2 + 12 = 14 and lock the field; five give 12 and do
    // not.
    return first(u) + weighted(u, u.size()) > LIMIT;
}

bool NickNameRule::accepts(const std::string& utf8) {
    const auto u = UITextLayout::toUtf16(utf8);
    // Without this return, size() - 1 below would wrap around.
    if (u.empty()) return true;
    // Twelve Latin letters pass with 1 + 11 = 12; thirteen give 13 and fail.
    return first(u) + weighted(u, u.size() - 1) <= LIMIT;
}

}  // namespace vt
