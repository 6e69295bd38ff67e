#pragma once
// Where the texture loaders read their files: atlas XML at once, sheet images asynchronously (the answer comes
// on a later frame, null when the file is missing or does not decode). The default reads through the file
// roots (storage folder first) and the shared image loader, which it polls from the frame while images are
// pending; tests install their own.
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

    static TextureFileSource& instance();
    static void install(std::shared_ptr<TextureFileSource> source);

private:
    void poll();
    bool polling_ = false;
};

}  // namespace vt
