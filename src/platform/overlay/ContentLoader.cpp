#include "platform/overlay/ContentLoader.h"

#include <png.h>

#include <cstring>

#include "platform/overlay/Bitmap.h"
#include "platform/overlay/Tasks.h"

namespace vt::overlay {

BitmapDataPtr ContentLoader::decodePng(const uint8_t* data, size_t size, std::string* error) {
    auto fail = [&](const std::string& why) -> BitmapDataPtr {
        if (error) *error = why;
        return nullptr;
    };
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return fail("not a PNG file");
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return fail(image.message);
    if (image.width == 0 || image.height == 0 || image.width > unsigned(MAX_SIDE) || image.height > unsigned(MAX_SIDE)) {
        png_image_free(&image);
        return fail("picture size out of range");
    }
    image.format = PNG_FORMAT_RGBA;
    auto bmp = std::make_shared<BitmapData>(int(image.width), int(image.height));
    if (!png_image_finish_read(&image, nullptr, bmp->pixels(), 0, nullptr)) {
        std::string why = image.message;
        png_image_free(&image);
        return fail(why);
    }
    bmp->touch();
    return bmp;
}

void ContentLoader::loadBytes(std::vector<uint8_t> bytes) {
    uint64_t serial = ++serial_;
    content_.reset();
    error_.clear();
    auto self = shared_from_this();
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
