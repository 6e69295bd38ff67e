/*
 * Looks up, counts and exports the entries of a running sum, keeping the in-place ids and the map
 * of other ids behind one interface.
 */
#include "model/hero/AttributeSum.h"

namespace vt {

const double* AttributeSum::find(int32_t id) const {
    // The array starts uninitialised, so a value may be read only when its presence bit is set.
    if (id >= 0 && id < kInPlace) return present_ >> id & 1 ? &dense_[static_cast<size_t>(id)] : nullptr;
    auto it = others_.find(id);
    return it == others_.end() ? nullptr : &it->second;
}

size_t AttributeSum::size() const { return static_cast<size_t>(__builtin_popcountll(present_)) + others_.size(); }

void AttributeSum::assignTo(AttributeMap& out) const {
    // A table rebuilt with the ids it had (the usual case) takes the new values in place.
    if (out.size() == size()) {
        auto it = out.begin();
        bool same = true;
        // Equal sizes keep the iterator from being read past the end.
        each([&](int32_t id, double) {
            if (same && it->first == id) ++it;
            else same = false;
        });
        if (same) {
            it = out.begin();
            each([&](int32_t, double value) { (it++)->second = value; });
            return;
        }
    }
    AttributeMap old = std::move(out);
    out.clear();
    each([&](int32_t id, double value) {
        if (old.empty()) {
            out.emplace_hint(out.end(), id, value);
            return;
        }
        // Each old node is detached before its key changes, since a key inside a map is fixed.
        auto node = old.extract(old.begin());
        node.key() = id;
        node.mapped() = value;
        out.insert(out.end(), std::move(node));
    });
}

}  // namespace vt
