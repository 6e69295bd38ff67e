#pragma once
// Where texture loaders read their files: through the resource cache (storage folder first), atlas XML at
// once, sheet images asynchronously (the answer comes on a later frame, null when the file is missing or does
// not decode). Each program keeps its own source; the client's is installable, so tests stage failures.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/image/Bitmap.h"

namespace vt {

// Runs work a number of frames later on the program's scheduler.
using FrameDelay = std::function<void(int32_t frames, std::function<void()> work)>;

class TextureFileSource {
public:
    using ImageCallback = std::function<void(const image::BitmapPtr&)>;

    // later: the scheduler a missing file's answer is put off on (none: the framework's).
    explicit TextureFileSource(FrameDelay later = nullptr);
    virtual ~TextureFileSource() = default;
    virtual std::optional<std::string> readXml(const std::string& path);
    virtual bool exists(const std::string& path);
    // Exactly one answer per request, never inside the call.
    virtual void requestImage(const std::string& path, ImageCallback cb);
    // Starts decoding the image on another thread for a requestImage() to come, which then takes those pixels.
    virtual void decodeAhead(const std::string& path);
    // The image's pixels are no longer needed (they are on the GPU).
    virtual void release(const std::string& path);

    // The client's source.
    static TextureFileSource& instance();
    static void install(std::shared_ptr<TextureFileSource> source);

private:
    FrameDelay later_;
};

}  // namespace vt
