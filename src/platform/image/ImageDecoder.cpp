/*
 * Converts PNG bytes to RGBA bitmaps and back through libpng, and queues finished images for
 * delivery by callback. ImageLoader::load() gets its result at once, either from a matching
 * decodeAhead() entry or by decoding on the spot, but the callback waits for poll(). Only
 * decodeAhead() uses another thread; that thread touches nothing of the loader, just the shared
 * bytes and its future.
 */
#include "platform/image/ImageDecoder.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/runtime/Clock.h"

namespace vt::image {

namespace {

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
};

void readBytes(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    // Comparing with what is left, rather than adding n to pos, cannot overflow. png_error does
    // not return, so the copy below stays inside the buffer.
    if (n > r->size - r->pos) png_error(png, "truncated PNG");
    std::memcpy(out, r->data + r->pos, n);
    r->pos += n;
}

// libpng requires that an error handler never returns. The message is saved first, then the jump
// lands in readPng's setjmp, which answers false.
void onError(png_structp png, png_const_charp msg) {
    auto* err = static_cast<std::string*>(png_get_error_ptr(png));
    if (err) *err = msg;
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void writeBytes(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

void flushNothing(png_structp) {}

// Everything libpng touches lives in one heap object, so nothing local is clobbered by its error jump.
struct ReadState {
    Reader reader;
    std::string err;
    png_structp png = nullptr;
    png_infop info = nullptr;
    BitmapPtr bmp = std::make_shared<Bitmap>();
    std::vector<png_bytep> rows;
};

bool readPng(ReadState* st) {
    if (setjmp(png_jmpbuf(st->png))) return false;
    png_structp png = st->png;
    png_infop info = st->info;
    png_set_read_fn(png, &st->reader, readBytes);
    // Larger images fail while the header is read, before any pixel memory is reserved.
    png_set_user_limits(png, MAX_DIMENSION, MAX_DIMENSION);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info);
    png_uint_32 h = png_get_image_height(png, info);
    int colorType = png_get_color_type(png, info);
    int depth = png_get_bit_depth(png, info);
    // From here to the filler, every layout is brought to four 8-bit channels. A 16-bit grey image
    // without transparency, for example, is cut to 8 bits, spread to R, G and B, and given an
    // opaque fourth byte.
    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (trns) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Adds 0xFF as alpha only when neither the colour type nor a tRNS chunk supplies one;
    // otherwise a pixel would get a fifth byte.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !trns) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The row size is known only after the update call above. It must match the buffer layout
    // exactly, as libpng writes whole rows through the pointers set below: 100 pixels need 400
    // bytes.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_error(png, "unsupported PNG layout");
    st->bmp->width = static_cast<int32_t>(w);
    st->bmp->height = static_cast<int32_t>(h);
    st->bmp->pixels.resize(static_cast<size_t>(w) * h * 4);
    st->rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) st->rows[y] = st->bmp->pixels.data() + static_cast<size_t>(y) * w * 4;
    png_read_image(png, st->rows.data());
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

BitmapPtr ImageDecoder::decode(const uint8_t* data, size_t size, std::string* error) {
    // The size test comes first because the signature check reads 8 bytes.
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        if (error) *error = "not a PNG image";
        return nullptr;
    }
    auto st = std::make_unique<ReadState>();
    st->reader = Reader{data, size};
    st->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &st->err, onError, onWarning);
    st->info = st->png ? png_create_info_struct(st->png) : nullptr;
    bool ok = st->info && readPng(st.get());
    // Reached after success and failure alike, since readPng catches the error jump itself. The
    // bitmap is not owned by libpng and survives this.
    png_destroy_read_struct(&st->png, st->info ? &st->info : nullptr, nullptr);
    if (!ok) {
        if (error) *error = st->err.empty() ? "damaged PNG" : st->err;
        return nullptr;
    }
    if (error) error->clear();
    return st->bmp;
}

std::vector<uint8_t> ImageDecoder::encodePng(const Bitmap& bmp) {
    std::vector<uint8_t> out;
    if (bmp.empty()) return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Created before setjmp, so that an error jump does not skip its destructor.
    std::vector<png_bytep> rows(static_cast<size_t>(bmp.height));
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        // Bytes already written to out are dropped, so a failed encoding gives an empty result,
        // not half a file.
        return {};
    }
    png_set_write_fn(png, &out, writeBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(bmp.width), static_cast<png_uint_32>(bmp.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t y = 0; y < bmp.height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(bmp.pixels.data() + static_cast<size_t>(y) * bmp.width * 4);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

ImageLoader& ImageLoader::shared() {
    static ImageLoader loader;
    return loader;
}

ImageLoader::Id ImageLoader::load(const std::vector<uint8_t>& data, Callback cb) {
    Done d;
    d.id = next_++;
    dropStale();
    // Entries are matched by comparing the full bytes, so the caller needs no key to find its
    // early result.
    auto ahead = std::find_if(ahead_.begin(), ahead_.end(), [&data](const Ahead& a) { return *a.data == data; });
    if (ahead != ahead_.end()) {
        // Blocks until the background decode is finished if it is still running.
        d.result = ahead->result.get();
        ahead_.erase(ahead);
    } else {
        // A failure is queued too: the callback then gets a null bitmap and the error text.
        d.result.bitmap = ImageDecoder::decode(data, &d.result.error);
    }
    d.cb = std::move(cb);
    queue_.push_back(std::move(d));
    return queue_.back().id;
}

void ImageLoader::decodeAhead(std::vector<uint8_t> data) {
    dropStale();
    auto bytes = std::make_shared<const std::vector<uint8_t>>(std::move(data));
    for (const auto& a : ahead_)
        if (*a.data == *bytes) return;  // one result serves one load: the same bytes twice need decoding once
    // Makes room by dropping the oldest entry. Destroying the last future of a std::async task
    // waits for that task, so this can block while it still decodes.
    if (ahead_.size() >= AHEAD_MAX) ahead_.pop_front();
    // The thread owns what it reads: the bytes are shared with the entry, the result goes through the future.
    auto result = std::async(std::launch::async, [bytes] {
                      LoadResult r;
                      r.bitmap = ImageDecoder::decode(*bytes, &r.error);
                      return r;
                  }).share();
    ahead_.push_back({std::move(bytes), std::move(result), runtime::Clock::processMs()});
}

void ImageLoader::dropStale() {
    // The program's clock, as every time limit of the game: a run on a manual clock keeps its results as
    // long as its frames say, however slowly the machine steps them.
    const int64_t now = runtime::Clock::processMs();
    std::erase_if(ahead_, [now](const Ahead& a) { return now - a.madeMs > AHEAD_KEEP.count(); });
}

void ImageLoader::cancel(Id id) {
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
        if (it->id == id) {
            queue_.erase(it);
            return;
        }
}

size_t ImageLoader::poll() {
    // Only loads made before this poll: a callback that loads again is served next time.
    size_t n = queue_.size();
    // The empty check matters when a callback cancels others: with three loads queued, the first
    // callback may remove the other two.
    for (size_t i = 0; i < n && !queue_.empty(); ++i) {
        // Taken off the queue before its callback runs, so the callback may call load() or
        // cancel() without disturbing the entry in use.
        Done d = std::move(queue_.front());
        queue_.pop_front();
        if (d.cb) d.cb(d.result);
    }
    return queue_.size();
}

}  // namespace vt::image
