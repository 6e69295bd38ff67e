/*
 * Collects waiting times into per-stage histograms and reads means and quantiles back from them.
 * bucketOf and upperOf must stay inverse to each other, since add files a sample by the first and
 * quantile reports it by the second.
 */
#include "WaitStats.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>

namespace vt::zone {

int64_t WaitStats::nowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

size_t WaitStats::bucketOf(int64_t micros) {
    if (micros < 32) return size_t(std::max<int64_t>(micros, 0));
    // Each power of two is split into 16 buckets. For 100 µs, e is 6 and sub is 9, giving bucket
    // 57, which holds 100 to 103; upperOf(57) returns 103. Times beyond the table fall into the
    // last bucket.
    const int e = std::bit_width(uint64_t(micros)) - 1;  // 5 and up
    const size_t sub = size_t(micros >> (e - 4)) & 15;
    return std::min(32 + size_t(e - 5) * 16 + sub, kBuckets - 1);
}

int64_t WaitStats::upperOf(size_t bucket) {
    if (bucket < 32) return int64_t(bucket);
    const int e = int((bucket - 32) / 16) + 5;
    const int64_t sub = int64_t((bucket - 32) % 16);
    return ((17 + sub) << (e - 4)) - 1;
}

void WaitStats::add(Stage stage, int64_t micros) {
    micros = std::max<int64_t>(micros, 0);
    ++buckets_[stage][bucketOf(micros)];
    ++counts_[stage];
    sums_[stage] += micros;
}

// Adding 0.999999 before the cast rounds up: the median of 3 samples gives 2.499999, so rank 2.
// The clamp keeps the rank within the samples for any fraction.
int64_t WaitStats::quantile(Stage stage, double fraction) const {
    const int64_t n = counts_[stage];
    if (n == 0) return 0;
    // The sample of rank ceil(fraction * n), counted from 1.
    const int64_t rank = std::clamp<int64_t>(int64_t(fraction * double(n) + 0.999999), 1, n);
    int64_t seen = 0;
    for (size_t b = 0; b < kBuckets; ++b) {
        seen += buckets_[stage][b];
        if (seen >= rank) return upperOf(b);
    }
    return upperOf(kBuckets - 1);
}

std::string WaitStats::summary() {
    std::string out = std::to_string(counts_[Total]) + " answers since the last count; ms mean/p50/p99:";
    char part[96];
    for (size_t s = 0; s < kStages; ++s) {
        const auto stage = Stage(s);
        const double mean = counts_[s] ? double(sums_[s]) / double(counts_[s]) / 1000.0 : 0.0;
        std::snprintf(part, sizeof part, " %s %.2f/%.2f/%.2f", NAMES[s], mean, double(quantile(stage, 0.5)) / 1000.0,
                      double(quantile(stage, 0.99)) / 1000.0);
        out += part;
    }
    // Cleared only after the loop, because quantile still reads the buckets and counts there.
    buckets_ = {};
    counts_ = {};
    sums_ = {};
    return out;
}

}  // namespace vt::zone
