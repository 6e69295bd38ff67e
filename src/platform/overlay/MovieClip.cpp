#include "platform/overlay/MovieClip.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/overlay/Bitmap.h"
#include "platform/overlay/ContentLoader.h"

namespace vt::overlay {

namespace {

std::shared_ptr<MovieClip> fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
}

// The frame number a file name gives ("12.png", "0012.PNG"), or 0 when the file is not a numbered picture.
// Numbers too long to be a frame of any clip come back as a huge number, which the gap check then refuses.
int64_t frameNumberOf(const std::string& name) {
    constexpr size_t extLen = 4;
    if (name.size() <= extLen) return 0;
    std::string ext = name.substr(name.size() - extLen);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext != ".png") return 0;
    const std::string stem = name.substr(0, name.size() - extLen);
    if (!std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c); })) return 0;
    const size_t first = stem.find_first_not_of('0');
    if (first == std::string::npos) return -1;  // "0.png": numbered, but there is no frame 0
    if (stem.size() - first > 9) return INT64_MAX;
    return std::stoll(stem.substr(first));
}

}  // namespace

MovieClip::MovieClip(std::vector<Frame> frames) : frames_(std::move(frames)) {
    if (frames_.empty()) frames_.emplace_back();
    show(1);
}

std::shared_ptr<MovieClip> MovieClip::fromBitmaps(const std::vector<BitmapDataPtr>& pictures) {
    std::vector<Frame> frames;
    frames.reserve(pictures.size());
    for (const auto& p : pictures) frames.push_back({std::make_shared<Bitmap>(p)});
    return std::make_shared<MovieClip>(std::move(frames));
}

std::shared_ptr<MovieClip> MovieClip::fromFolder(runtime::Root root, const std::string& folder, std::string* error) {
    std::map<int64_t, std::string> numbered;
    for (const auto& e : runtime::Files::list(root, folder)) {
        if (e.isDirectory) continue;
        const int64_t n = frameNumberOf(e.name);
        if (n == 0) continue;
        if (n < 0) return fail(error, e.name + ": frames are numbered from 1");
        auto [at, added] = numbered.emplace(n, e.name);
        if (!added) return fail(error, "frame " + std::to_string(n) + " given twice: " + at->second + ", " + e.name);
    }
    if (numbered.empty()) return fail(error, "no numbered pictures in \"" + folder + "\"");
    int64_t expected = 1;
    for (const auto& [n, name] : numbered) {
        if (n != expected) return fail(error, "frame " + std::to_string(expected) + " is missing");
        ++expected;
    }
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::vector<BitmapDataPtr> pictures;
    pictures.reserve(numbered.size());
    for (const auto& [n, name] : numbered) {
        auto bytes = runtime::Files::read(root, prefix + name);
        if (!bytes) return fail(error, name + ": cannot be read");
        std::string why;
        BitmapDataPtr bmp = ContentLoader::decodePng(bytes->data(), bytes->size(), &why);
        if (!bmp) return fail(error, name + ": " + why);
        pictures.push_back(std::move(bmp));
    }
    return fromBitmaps(pictures);
}

void MovieClip::gotoAndStop(int32_t frame) { show(std::clamp(frame, 1, totalFrames())); }

void MovieClip::show(int32_t frame) {
    current_ = frame;
    const Frame& next = frames_[size_t(frame - 1)];
    // What the new frame does not show leaves; what it shares with the old one stays where it is.
    for (size_t i = numChildren(); i-- > 0;) {
        if (i >= numChildren()) continue;  // a leaving object's listener took others with it
        DisplayObjectPtr c = getChildAt(i);
        if (std::find(next.begin(), next.end(), c) == next.end()) removeChildAt(i);
    }
    size_t at = 0;
    for (const auto& o : next) {
        if (!o) continue;
        const int placed = getChildIndex(o.get());
        if (placed >= 0 && size_t(placed) < at) continue;  // listed twice in the frame
        if (addChildAt(o, at)) ++at;
    }
}

}  // namespace vt::overlay
