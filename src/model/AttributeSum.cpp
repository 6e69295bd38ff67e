/*
 * Looks up summed attributes by id and writes them into an AttributeMap, recycling the map's old
 * nodes.
 */
#include "model/AttributeSum.h"

namespace vt {

const double* AttributeSum::find(int32_t id) const {
    // A bit marks presence, so a stored 0 differs from an absent id, which gives null.
    if (id >= 0 && id < kInPlace) return present_ >> id & 1 ? &dense_[static_cast<size_t>(id)] : nullptr;
    auto it = others_.find(id);
    return it == others_.end() ? nullptr : &it->second;
}

void AttributeSum::assignTo(AttributeMap& out) const {
    AttributeMap old = std::move(out);
    // The standard leaves a moved-from map's contents unspecified.
    out.clear();
    each([&](int32_t id, double value) {
        if (old.empty()) {
            out.emplace_hint(out.end(), id, value);
            return;
        }
        auto node = old.extract(old.begin());
        node.key() = id;
        node.mapped() = value;
        out.insert(out.end(), std::move(node));
    });
}

}  // namespace vt
