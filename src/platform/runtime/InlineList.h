#pragma once
// A list of at most a few entries held in place, spilling to the heap only past N: for the short lists an event
// delivery builds on every touch move and every frame (the bubbling road, a snapshot of the listeners), which
// must not allocate.
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace vt::runtime {

template <class T, size_t N>
class InlineList {
public:
    InlineList() = default;
    InlineList(const InlineList&) = delete;
    InlineList& operator=(const InlineList&) = delete;

    void push_back(T v) {
        if (n_ < N) inline_[n_] = std::move(v);
        else more_.push_back(std::move(v));
        ++n_;
    }
    T& operator[](size_t i) { return i < N ? inline_[i] : more_[i - N]; }
    const T& operator[](size_t i) const { return i < N ? inline_[i] : more_[i - N]; }
    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }

private:
    std::array<T, N> inline_{};
    std::vector<T> more_;
    size_t n_ = 0;
};

}  // namespace vt::runtime
