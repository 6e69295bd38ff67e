#pragma once
// Where the zone server's answers waited, as time on the clock, not processor time: each answered request adds
// how long it spent in each stage between its last bytes' arrival and its reply's hand-over to the socket.
// Kept per stage in a histogram of fixed size (about 6 % wide buckets), so a server that runs for weeks holds
// no more than one that just started. summary() tells the requests counted since the last summary and, per
// stage, mean, p50 and p99 in milliseconds, then starts counting again. One thread adds and summarises.
#include <array>
#include <cstdint>
#include <string>

namespace vt::zone {

class WaitStats {
public:
    // In the order a request meets them.
    enum Stage : uint8_t {
        Decode,      // its frame cut, checked and decoded by its connection's thread
        Queue,       // waiting for the loop
        Store,       // its handler, and its player's encoding and packing, until handed to the writer
        CommitWait,  // waiting for the writer, busy with the groups before its own
        Commit,      // its group's statements and commit
        Fsync,       // waiting for the log on disk
        Reply,       // its replies encoded and handed to the socket's thread
        Total,       // read to reply handed over
        kStages
    };
    static constexpr std::array<const char*, kStages> NAMES = {"decode", "queue", "store", "commit_wait",
                                                                "commit", "fsync", "reply", "total"};

    void add(Stage stage, int64_t micros);
    // Requests counted so far (those whose total was added).
    int64_t count() const { return counts_[Total]; }
    // "N answers; decode mean/p50/p99 ms, queue …" and the counts start again.
    std::string summary();
    // The value under which that fraction of the stage's samples lie, in microseconds (a bucket's upper end).
    int64_t quantile(Stage stage, double fraction) const;

    // The steady clock in microseconds, the one every stage is timed on.
    static int64_t nowUs();

    static size_t bucketOf(int64_t micros);
    // The largest value the bucket holds.
    static int64_t upperOf(size_t bucket);

private:
    static constexpr size_t kBuckets = 32 + 40 * 16;
    std::array<std::array<int64_t, kBuckets>, kStages> buckets_{};
    std::array<int64_t, kStages> counts_{};
    std::array<int64_t, kStages> sums_{};
};

}  // namespace vt::zone
