#pragma once
// Turns the bytes of a picture file into overlay content. Page files are pictures (PNG): data only, never code,
// so loading one runs nothing of it. The bytes are decoded on the next display frame and the result is reported
// then, as COMPLETE (content() holds a Bitmap) or IO_ERROR.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/overlay/BitmapData.h"
#include "platform/overlay/DisplayObject.h"
#include "platform/overlay/EventTarget.h"

namespace vt::overlay {

class ContentLoader : public EventTarget, public std::enable_shared_from_this<ContentLoader> {
public:
    static std::shared_ptr<ContentLoader> create() { return std::shared_ptr<ContentLoader>(new ContentLoader()); }

    // Starts a load; an earlier load still pending is superseded. The loader stays alive until it reports.
    void loadBytes(std::vector<uint8_t> bytes);
    // The loaded content after COMPLETE; null before and after a failure.
    const DisplayObjectPtr& content() const { return content_; }
    const std::string& error() const { return error_; }

    // PNG bytes to pixels (through the image layer); null (and the reason) when they are not a usable picture.
    static BitmapDataPtr decodePng(const uint8_t* data, size_t size, std::string* error = nullptr);

private:
    ContentLoader() = default;
    DisplayObjectPtr content_;
    std::string error_;
    uint64_t serial_ = 0;
};

using ContentLoaderPtr = std::shared_ptr<ContentLoader>;

}  // namespace vt::overlay
