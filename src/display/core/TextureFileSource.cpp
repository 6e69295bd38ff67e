/*
 * Answers texture loaders from ResManager, turning its documents and views into plain XML text and
 * bitmaps. One shared slot holds the client's source, which install can replace.
 */
#include "display/core/TextureFileSource.h"

#include <sstream>

#include "core/events/GlobalTimer.h"
#include "core/res/ResManager.h"

namespace vt {

namespace {
// A function-local static is built on first use, so it does not depend on the initialisation order
// of other globals.
std::shared_ptr<TextureFileSource>& slot() {
    static std::shared_ptr<TextureFileSource> s = std::make_shared<TextureFileSource>();
    return s;
}
}  // namespace

TextureFileSource::TextureFileSource(FrameDelay later) : later_(std::move(later)) {
    // Filled in here so that later_ can be called without a check in requestImage.
    if (!later_) later_ = [](int32_t frames, std::function<void()> work) {
        GlobalTimer::instance().runLater(frames, std::move(work));
    };
}

TextureFileSource& TextureFileSource::instance() { return *slot(); }
// Null puts a default source back, so the slot is never empty. The slot lets go of the old source,
// so a reference from an earlier instance() call may no longer be valid.
void TextureFileSource::install(std::shared_ptr<TextureFileSource> source) {
    slot() = source ? std::move(source) : std::make_shared<TextureFileSource>();
}

std::optional<std::string> TextureFileSource::readXml(const std::string& path) {
    auto doc = ResManager::instance().getXMLRes(path);
    if (!doc) return std::nullopt;
    std::ostringstream out;
    // The parsed document is written out again without indentation, so the text can differ from
    // the file's bytes.
    doc->document().save(out, "", pugi::format_raw);
    return out.str();
}

bool TextureFileSource::exists(const std::string& path) { return ResManager::instance().checkRes(path); }

void TextureFileSource::requestImage(const std::string& path, ImageCallback cb) {
    // Shared because the callback may run after this function has returned; the flag prevents a
    // second answer if it has already run.
    auto answered = std::make_shared<bool>(false);
    auto view = ResManager::instance().getDisplayRes(path, [cb, answered](const ImageViewPtr& v, const amf::Value&) {
        *answered = true;
        cb(v && v->hasPixels() ? v->bitmap : nullptr);
    });
    // No such file: the cache makes no call, so the answer comes on the next frame from here.
    if (!view && !*answered) later_(1, [cb] { cb(nullptr); });
}

void TextureFileSource::decodeAhead(const std::string& path) { ResManager::instance().decodeAhead(path); }

void TextureFileSource::release(const std::string& path) { ResManager::instance().unloadRes(path, true); }

}  // namespace vt
