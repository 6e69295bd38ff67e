#pragma once
// Where the texture loaders read their files: through the resource cache (storage folder first), atlas XML at
// once, sheet images asynchronously (the answer comes on a later frame, null when the file is missing or does
// not decode). Tests install their own source to stage failures.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/image/Bitmap.h"

namespace vt {

class TextureFileSource {
public:
    using ImageCallback = std::function<void(const image::BitmapPtr&)>;

    virtual ~TextureFileSource() = default;
    virtual std::optional<std::string> readXml(const std::string& path);
    virtual bool exists(const std::string& path);
    // Exactly one answer per request, never inside the call.
    virtual void requestImage(const std::string& path, ImageCallback cb);
    // The image's pixels are no longer needed (they are on the GPU).
    virtual void release(const std::string& path);

    static TextureFileSource& instance();
    static void install(std::shared_ptr<TextureFileSource> source);
};

}  // namespace vt
