#pragma once
// A running sum of attribute maps for the attribute rules, which add a dozen small maps for every hero on every
// rebuild. Ids 0 to 63 (every attribute the tables name) are kept in place, any other id in a map beside
// them; entries are visited in id order, as an AttributeMap's are. Adding to an id that has no entry starts it
// from the added value.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

namespace vt {

using AttributeMap = std::map<int32_t, double>;

class AttributeSum {
public:
    void add(int32_t id, double value) {
        if (double* e = slot(id)) *e += value;
        else others_[id] += value;
    }
    void add(const AttributeMap& m) {
        for (const auto& [k, v] : m) add(k, v);
    }
    // The entry becomes the value, whatever it was.
    void set(int32_t id, double value) {
        if (double* e = slot(id)) *e = value;
        else others_[id] = value;
    }
    // The entry, or null when the id has none.
    const double* find(int32_t id) const;
    double* find(int32_t id) { return const_cast<double*>(static_cast<const AttributeSum&>(*this).find(id)); }
    bool empty() const { return present_ == 0 && others_.empty(); }
    size_t size() const;

    // Every entry in id order.
    template <class F>
    void each(F&& visit) const {
        auto other = others_.begin();
        for (; other != others_.end() && other->first < 0; ++other) visit(other->first, other->second);
        for (uint64_t bits = present_; bits; bits &= bits - 1) {
            const int32_t id = __builtin_ctzll(bits);
            visit(id, dense_[static_cast<size_t>(id)]);
        }
        for (; other != others_.end(); ++other) visit(other->first, other->second);
    }
    // `out` becomes the sum; its nodes are reused, so a table rebuilt with the same ids allocates nothing.
    void assignTo(AttributeMap& out) const;
    AttributeMap toMap() const {
        AttributeMap out;
        assignTo(out);
        return out;
    }

private:
    static constexpr int32_t kInPlace = 64;
    // The in-place entry of the id, made present; null for an id kept in the map.
    double* slot(int32_t id) {
        if (id < 0 || id >= kInPlace) return nullptr;
        const uint64_t bit = uint64_t{1} << id;
        if (!(present_ & bit)) {
            present_ |= bit;
            dense_[static_cast<size_t>(id)] = 0;
        }
        return &dense_[static_cast<size_t>(id)];
    }

    std::array<double, kInPlace> dense_;
    uint64_t present_ = 0;
    AttributeMap others_;
};

}  // namespace vt
