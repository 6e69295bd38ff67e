#pragma once
// The last five steps of a drag (distance, duration, time stamp) that the scroll views lead the finger by
// and measure a fling from. Fixed storage: recording a step never allocates.
#include <array>
#include <cstdint>

namespace vt {

class ScrollStepRecord {
public:
    static constexpr int kMax = 5;

    void clear() {
        n_ = 0;
        sum_ = 0;
    }
    // Appends a step, dropping the oldest when five are held.
    void push(int32_t distance, int64_t duration, int64_t stamp) {
        if (n_ == kMax) {
            sum_ -= dist_[0];
            for (int i = 1; i < kMax; ++i) {
                dist_[i - 1] = dist_[i];
                dur_[i - 1] = dur_[i];
                stamp_[i - 1] = stamp_[i];
            }
            --n_;
        }
        dist_[n_] = distance;
        dur_[n_] = duration;
        stamp_[n_] = stamp;
        ++n_;
        sum_ += distance;
    }
    int size() const { return n_; }
    int32_t moveDistance() const { return sum_; }
    int32_t distance(int i) const { return dist_[i]; }
    int64_t duration(int i) const { return dur_[i]; }
    int64_t stamp(int i) const { return stamp_[i]; }

    // The weighted sums of a release: from (d0, t0), each step from the oldest (index i) adds i times its
    // distance and duration, stopping at the first that runs against the sum or is older than 1000 ms.
    void weightedSums(int64_t now, double& D, double& T) const {
        for (int i = 0; i < n_; ++i) {
            if ((D > 0 && dist_[i] < 0) || (D < 0 && dist_[i] > 0) || now - stamp_[i] > 1000) break;
            D += double(i) * dist_[i];
            T += double(i) * double(dur_[i]);
        }
    }

private:
    std::array<int32_t, kMax> dist_{};
    std::array<int64_t, kMax> dur_{};
    std::array<int64_t, kMax> stamp_{};
    int n_ = 0;
    int32_t sum_ = 0;
};

}  // namespace vt
