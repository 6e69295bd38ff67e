/*
 * Decodes picture bytes in a posted task and reports the outcome to the loader's listeners.
 * loadBytes clears the previous result at once; the task later stores the content or the error
 * text before it notifies, so a listener can read it straight away.
 */
#include "platform/overlay/ContentLoader.h"

#include "platform/image/ImageDecoder.h"
#include "platform/overlay/Bitmap.h"
#include "platform/overlay/Tasks.h"

namespace vt::overlay {

BitmapDataPtr ContentLoader::decodePng(const uint8_t* data, size_t size, std::string* error) {
    image::BitmapPtr decoded = image::ImageDecoder::decode(data, size, error);
    if (!decoded || decoded->empty()) {
        if (error && error->empty()) *error = "not a picture";
        return nullptr;
    }
    return std::make_shared<BitmapData>(std::move(*decoded));
}

void ContentLoader::loadBytes(std::vector<uint8_t> bytes) {
    uint64_t serial = ++serial_;
    content_.reset();
    error_.clear();
    auto self = shared_from_this();
    // The captured self keeps the loader alive until the task has run. The captured serial lets
    // only the newest load report: after two first calls in a row, the first task compares 1 with
    // 2 and returns.
    Tasks::post([self, serial, data = std::move(bytes)] {
        if (serial != self->serial_) return;  // a later load took over
        std::string why;
        BitmapDataPtr bmp = decodePng(data.data(), data.size(), &why);
        if (bmp) {
            self->content_ = std::make_shared<Bitmap>(bmp);
            Event e(Event::COMPLETE);
            self->notify(e);
        } else {
            self->error_ = why;
            Event e(Event::IO_ERROR);
            self->notify(e);
        }
    });
}

}  // namespace vt::overlay
