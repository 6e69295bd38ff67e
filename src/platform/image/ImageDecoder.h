#pragma once
// Image decoding from a byte buffer (PNG). decode() works at once; ImageLoader hands the result back as a later
// event on the thread that polls it (the main thread's frame), as the resource cache expects of a loader.
// ImageLoader can also decode ahead: bytes handed to decodeAhead() are decoded on a thread of their own, and a
// later load() of equal bytes takes that result instead of decoding again (waiting for it when it is still
// running). The answer still comes from a later poll(), so nothing but the time the decode takes changes.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/Bitmap.h"

namespace vt::image {

// Largest width or height accepted: larger images are refused rather than allocating gigabytes.
constexpr int32_t MAX_DIMENSION = 16384;

class ImageDecoder {
public:
    // Decodes PNG bytes to RGBA8 (straight alpha). Null with a reason in *error for anything else, a damaged
    // or truncated file, or an image larger than MAX_DIMENSION on a side.
    static BitmapPtr decode(const uint8_t* data, size_t size, std::string* error = nullptr);
    static BitmapPtr decode(const std::vector<uint8_t>& data, std::string* error = nullptr) {
        return decode(data.data(), data.size(), error);
    }
    // Encodes RGBA8 as PNG (test fixtures, snapshots).
    static std::vector<uint8_t> encodePng(const Bitmap& bmp);
};

// Result of one load: a bitmap, or null with the reason.
struct LoadResult {
    BitmapPtr bitmap;
    std::string error;
};

class ImageLoader {
public:
    using Callback = std::function<void(const LoadResult&)>;
    using Id = uint64_t;

    // The loader the framework polls from its frame.
    static ImageLoader& shared();

    // Decodes now, or takes what decodeAhead() made of equal bytes; the callback runs from a later poll(),
    // never inside load().
    Id load(const std::vector<uint8_t>& data, Callback cb);
    // Starts decoding the bytes on another thread for a load() to come. A result nobody asks for is dropped
    // after AHEAD_KEEP of the program's clock, and at most AHEAD_MAX wait (the oldest goes first).
    void decodeAhead(std::vector<uint8_t> data);
    size_t decodedAhead() const { return ahead_.size(); }
    static constexpr std::chrono::milliseconds AHEAD_KEEP{60'000};
    static constexpr size_t AHEAD_MAX = 32;
    void cancel(Id id);
    // Delivers the finished loads (those made before this call). Returns how many are still waiting.
    size_t poll();
    size_t pending() const { return queue_.size(); }
    // Drops every waiting delivery and every result decoded ahead.
    void clear() {
        queue_.clear();
        ahead_.clear();
    }

private:
    struct Done {
        Id id;
        LoadResult result;
        Callback cb;
    };
    struct Ahead {
        std::shared_ptr<const std::vector<uint8_t>> data;
        std::shared_future<LoadResult> result;
        int64_t madeMs;  // the program's clock
    };
    void dropStale();

    std::deque<Done> queue_;
    std::deque<Ahead> ahead_;
    Id next_ = 1;
};

}  // namespace vt::image
