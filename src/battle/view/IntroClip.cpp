/*
 * Turns the bytes of a clip file into a playable movie, builds such bytes, and runs one movie on
 * an overlay layer until something ends it. Decoding goes front to back through one bounds-checked
 * cursor, and the first thing that does not fit ends it with null. A running clip hangs on two
 * timers, one that opens it to taps and one that closes it. Tap, timeout, owner and destructor all
 * meet in remove(), which empties player_ first, so a later call finds nothing to do.
 */
#include "battle/view/IntroClip.h"

#include <cstring>
#include <utility>

#include "platform/overlay/Bitmap.h"
#include "platform/overlay/ContentLoader.h"

namespace vt {

namespace {

// A cursor over the caller's bytes, held by reference, so the vector must outlive it. at_ never
// passes the size, which keeps the unsigned subtractions here from wrapping.
class ClipReader {
public:
    ClipReader(const std::vector<uint8_t>& b, std::string* error) : b_(b), error_(error) {}
    bool fail(const std::string& why) {
        if (error_) *error_ = why + " at offset " + std::to_string(at_);
        return false;
    }
    bool take(size_t n, const uint8_t** out) {
        // Compares with what is left instead of adding n to at_, which a huge n could overflow.
        // With 10 bytes and at_ at 8, a request for 4 fails because 2 are left, and the cursor
        // stays at 8.
        if (b_.size() - at_ < n) return fail("the file ends early");
        *out = b_.data() + at_;
        at_ += n;
        return true;
    }
    bool u16(uint32_t& v) {
        const uint8_t* p = nullptr;
        if (!take(2, &p)) return false;
        // High byte first: the bytes 1 and 2 give 258.
        v = uint32_t(p[0]) << 8 | p[1];
        return true;
    }
    bool u32(uint32_t& v) {
        const uint8_t* p = nullptr;
        if (!take(4, &p)) return false;
        // Each byte is widened before its shift; as a plain int, a first byte of 128 or more would
        // be shifted into the sign bit.
        v = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        return true;
    }
    size_t at() const { return at_; }
    size_t left() const { return b_.size() - at_; }

private:
    const std::vector<uint8_t>& b_;
    std::string* error_;
    size_t at_ = 0;
};

void putU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

}  // namespace

overlay::MovieClipPtr IntroClip::decode(const std::vector<uint8_t>& bytes, std::string* error) {
    ClipReader r(bytes, error);
    const uint8_t* p = nullptr;
    const size_t magicLen = std::strlen(MAGIC);
    // A file shorter than the magic fails in take(), and the short circuit then keeps memcmp off a
    // null p. Either way the message becomes the one below, at offset 0 for a short file and 8 for
    // a wrong start.
    if (!r.take(magicLen, &p) || std::memcmp(p, MAGIC, magicLen) != 0) {
        r.fail("not an intro clip");
        return nullptr;
    }
    uint32_t pictures = 0;
    if (!r.u16(pictures)) return nullptr;
    if (pictures < 1 || pictures > uint32_t(MAX_PICTURES)) {
        r.fail("picture count " + std::to_string(pictures) + " out of range");
        return nullptr;
    }
    std::vector<std::shared_ptr<overlay::Bitmap>> shown;
    for (uint32_t i = 0; i < pictures; ++i) {
        uint32_t len = 0;
        if (!r.u32(len)) return nullptr;
        // With the length checked here, the take() below cannot fail, so its result is not looked
        // at.
        if (len > r.left()) {
            r.fail("picture " + std::to_string(i) + " runs past the end");
            return nullptr;
        }
        // Kept because take() moves the cursor past the picture, while the error should point at
        // its first byte.
        const size_t start = r.at();
        r.take(len, &p);
        std::string why;
        auto data = overlay::ContentLoader::decodePng(p, len, &why);
        if (!data || data->width() <= 0 || data->height() <= 0) {
            if (error) *error = "picture " + std::to_string(i) + " at offset " + std::to_string(start) + ": " + why;
            return nullptr;
        }
        auto bmp = std::make_shared<overlay::Bitmap>(data);
        // The axes scale separately, so proportions are not kept: a 320 by 720 picture gets 4 and
        // 1. The size check above keeps zero out of the divisors.
        bmp->setScaleX(double(DESIGN_WIDTH) / data->width());
        bmp->setScaleY(double(DESIGN_HEIGHT) / data->height());
        shown.push_back(std::move(bmp));
    }
    uint32_t frames = 0;
    if (!r.u16(frames)) return nullptr;
    if (frames < 1 || frames > uint32_t(MAX_FRAMES)) {
        r.fail("frame count " + std::to_string(frames) + " out of range");
        return nullptr;
    }
    std::vector<overlay::MovieClip::Frame> list;
    list.reserve(frames);
    for (uint32_t i = 0; i < frames; ++i) {
        if (!r.take(1, &p)) return nullptr;
        // Indices count from 0, so with 3 pictures an index of 3 is refused.
        if (*p >= shown.size()) {
            r.fail("frame " + std::to_string(i) + " names picture " + std::to_string(*p));
            return nullptr;
        }
        // Frames that name the same picture share one Bitmap.
        list.push_back({shown[*p]});
    }
    if (r.left() != 0) {
        r.fail("bytes after the last frame");
        return nullptr;
    }
    return std::make_shared<overlay::MovieClip>(std::move(list));
}

// Checks no limits: the caller keeps the counts and indices within what decode() accepts.
std::vector<uint8_t> IntroClip::encode(const std::vector<std::vector<uint8_t>>& pictures,
                                       const std::vector<uint8_t>& frames) {
    std::vector<uint8_t> out(MAGIC, MAGIC + std::strlen(MAGIC));
    putU16(out, uint32_t(pictures.size()));
    for (const auto& pic : pictures) {
        const auto n = uint32_t(pic.size());
        // Writes the length high byte first, as u32() reads it: 258 becomes 0, 0, 1, 2.
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(n >> shift));
        out.insert(out.end(), pic.begin(), pic.end());
    }
    putU16(out, uint32_t(frames.size()));
    out.insert(out.end(), frames.begin(), frames.end());
    return out;
}

std::shared_ptr<IntroClip> IntroClip::show(overlay::MovieClipPtr clip, overlay::DisplayObjectContainer& layer,
                                           double screenWidth, double screenHeight, double virtualScale,
                                           std::function<void()> removed) {
    std::shared_ptr<IntroClip> c(new IntroClip());
    // Read before the clip is moved into the player below. A null clip counts as one frame, so it
    // times out after 76.
    const int32_t total = clip ? clip->totalFrames() : 1;
    c->removed_ = std::move(removed);
    c->player_ = std::make_shared<VectorClipWrapper>(std::move(clip));
    // Halves the space left over on each axis: a 1600 by 720 screen at scale 1 puts the clip at
    // 160, 0.
    c->player_->setPosition((screenWidth - DESIGN_WIDTH * virtualScale) / 2,
                            (screenHeight - DESIGN_HEIGHT * virtualScale) / 2);
    c->player_->setScale(virtualScale);
    // The layer is given the player, not this object, so the caller must keep the returned
    // pointer: the destructor takes the picture off.
    layer.addChild(c->player_);
    c->tapDelay_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(c.get(), &IntroClip::enableTaps),
                                                                  TAP_AFTER_FRAMES);
    c->timeout_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(c.get(), &IntroClip::onTimeout),
                                                                 total + EXTRA_FRAMES);
    return c;
}

IntroClip::~IntroClip() {
    // Gone without remove(): the player still leaves the overlay, but no one is told.
    removed_ = nullptr;
    remove();
}

void IntroClip::enableTaps() {
    // This timer entry has just fired, so its handle lets go of it; remove() uses reset() for
    // entries that may still be waiting.
    tapDelay_.release();
    if (!player_ || tapsEnabled_) return;
    tapsEnabled_ = true;
    player_->addEventListener(overlay::Event::MOUSE_DOWN, overlay::Listener(this, &IntroClip::onTap));
}

void IntroClip::onTap(overlay::Event&) { remove(); }

void IntroClip::onTimeout() {
    timeout_.release();
    remove();
}

// The callback is moved into a local before it runs, so it survives the clip being destroyed
// inside it. Nothing may touch a member after that call.
void IntroClip::remove() {
    if (!player_) return;
    tapDelay_.reset();
    timeout_.reset();
    // Moved out before any other call on the player, so a nested remove() returns at once and
    // shown() is already false when the owner is told.
    auto player = std::move(player_);
    if (tapsEnabled_) player->removeEventListener(overlay::Event::MOUSE_DOWN, overlay::Listener(this, &IntroClip::onTap));
    tapsEnabled_ = false;
    player->removeFromParent();
    player->dispose();
    // Told last: the owner may drop this clip in the call.
    if (auto fn = std::move(removed_)) fn();
}

}  // namespace vt
