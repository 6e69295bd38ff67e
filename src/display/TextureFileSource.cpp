/*
 * Reads XML directly and passes image bytes to the shared loader, whose answers arrive through
 * poll. The first pending request registers poll with the global timer, and poll unregisters
 * itself once the loader returns 0. The current source sits in one replaceable slot.
 */
#include "display/TextureFileSource.h"

#include "core/GlobalTimer.h"
#include "core/Utility.h"
#include "platform/image/ImageDecoder.h"

namespace vt {

namespace {
// A function-local static, so the default source is built on first use, whatever the order of
// static initialisation.
std::shared_ptr<TextureFileSource>& slot() {
    static std::shared_ptr<TextureFileSource> s = std::make_shared<TextureFileSource>();
    return s;
}
}  // namespace

TextureFileSource& TextureFileSource::instance() { return *slot(); }
void TextureFileSource::install(std::shared_ptr<TextureFileSource> source) {
    // Null puts back a fresh default, so instance() has an object to dereference. A reference
    // taken earlier from instance() does not keep the replaced source alive.
    slot() = source ? std::move(source) : std::make_shared<TextureFileSource>();
}

std::optional<std::string> TextureFileSource::readXml(const std::string& path) {
    auto f = Utility::loadFile(path);
    if (!f || f->directory) {
        Utility::debug(std::string("vt::TextureFileSource"), "文件不存在：" + path);
        return std::nullopt;
    }
    auto bytes = f->read();
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool TextureFileSource::exists(const std::string& path) {
    auto f = Utility::loadFile(path);
    return f && !f->directory;
}

void TextureFileSource::requestImage(const std::string& path, ImageCallback cb) {
    auto f = Utility::loadFile(path);
    std::optional<runtime::Bytes> bytes;
    if (f && !f->directory) bytes = f->read();
    std::vector<uint8_t> data = bytes ? std::vector<uint8_t>(bytes->begin(), bytes->end()) : std::vector<uint8_t>{};
    // A missing file is answered by the loader as an image that does not decode.
    image::ImageLoader::shared().load(data, [cb](const image::LoadResult& r) { cb(r.bitmap); });
    // The flag keeps poll registered once, however many requests overlap.
    if (!polling_) {
        polling_ = true;
        auto t = std::make_shared<GlobalTimerStruct>();
        t->bLoop = true;
        t->byRealTime = false;
        t->frameInterval = 1;
        GlobalTimer::instance().addCallback(TimerFn(this, &TextureFileSource::poll), t);
    }
}

void TextureFileSource::poll() {
    if (image::ImageLoader::shared().poll() == 0) {
        // Clearing the flag lets the next request register poll again.
        polling_ = false;
        GlobalTimer::instance().removeCallback(TimerFn(this, &TextureFileSource::poll));
    }
}

}  // namespace vt
