/*
 * Turns JSON art descriptions into pixels and files. picture() draws one picture on a Canvas,
 * family() makes a run of digits or slices from one entry, and sprites() gathers both into the
 * list that AtlasPacker::write packs. build() is the way in and picks its path by the key it
 * finds: one picture, a clip, several pictures or a sheet. Pictures share nothing but the text
 * renderer, which label() uses under the caller's mutex. An atlas or clip is drawn completely in
 * memory before its first output file is opened, so a bad entry stops it before anything is
 * written.
 */
#include "ArtBuilder.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "Canvas.h"
#include "battle/view/IntroClip.h"
#include "platform/image/ImageDecoder.h"

namespace vt::content {

namespace {

using nlohmann::json;

// Returns the two ends of a gradient. A single colour comes back twice, so flat fills and
// gradients take the same path, and a missing key gives the fallback twice. An array of one or
// three colours falls through to the throw.
std::pair<uint32_t, uint32_t> fillOf(const json& desc, const char* key, uint32_t fallback) {
    auto it = desc.find(key);
    if (it == desc.end()) return {fallback, fallback};
    if (it->is_string()) {
        const uint32_t c = parseColor(it->get<std::string>());
        return {c, c};
    }
    if (it->is_array() && it->size() == 2)
        return {parseColor((*it)[0].get<std::string>()), parseColor((*it)[1].get<std::string>())};
    throw PackError(std::string("\"") + key + "\" is neither a colour nor a pair of colours");
}

// One box with the sprite's style: fill, border, gloss, and an optional inset box.
void drawBox(Canvas& c, const json& desc, const Box& b, bool ellipse) {
    // Style is read from desc alone, so an inset inherits no radius, fill or border from the box
    // around it; only its rectangle and the ellipse choice are passed down.
    const double radius = desc.value("radius", 0.0);
    const auto [top, bottom] = fillOf(desc, "fill", 0x00000000);
    const bool across = desc.value("across", false);
    if (ellipse) c.fillEllipse(b, top, bottom, across);
    else c.fillRoundRect(b, radius, top, bottom, across);
    // The inset goes through the same function, so it may hold an inset of its own. With pad 6, a
    // 100 x 40 box at 0, 0 gives an inset of 88 x 28 at 6, 6. Gloss and border come afterwards and
    // so lie over it.
    if (auto inset = desc.find("inset"); inset != desc.end()) {
        const double pad = inset->value("pad", 4.0);
        drawBox(c, *inset, Box{b.x + pad, b.y + pad, b.w - 2 * pad, b.h - 2 * pad}, ellipse);
    }
    if (desc.value("gloss", false) && !ellipse) c.glossRoundRect(b, radius);
    if (desc.contains("border")) {
        const uint32_t border = parseColor(desc["border"].get<std::string>());
        const double width = desc.value("borderWidth", 2.0);
        if (ellipse) c.strokeEllipse(b, width, border);
        else c.strokeRoundRect(b, radius, width, border);
    }
}

// A diamond takes fill, direction and border only; radius, gloss and inset in its description have
// no effect.
void drawDiamond(Canvas& c, const json& desc, const Box& b) {
    const auto [top, bottom] = fillOf(desc, "fill", 0x00000000);
    c.fillDiamond(b, top, bottom, desc.value("across", false));
    if (desc.contains("border")) c.strokeDiamond(b, desc.value("borderWidth", 2.0), parseColor(desc["border"].get<std::string>()));
}

// Area-averaged shrink (or stretch) to w x h, in premultiplied alpha so transparent edges do not darken.
image::Bitmap resized(const image::Bitmap& src, int32_t w, int32_t h) {
    image::Bitmap out(w, h);
    // Source pixels per output pixel: 72 to 36 gives 2, and a stretch from 18 to 36 gives 0.5.
    const double fx = double(src.width) / w, fy = double(src.height) / h;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const double x0 = x * fx, x1 = (x + 1) * fx, y0 = y * fy, y1 = (y + 1) * fy;
            double acc[4] = {0, 0, 0, 0}, area = 0;
            // The range starts at the first pixel touched and runs to the last one partly covered.
            // The test against the source size stops a rounding error in y1 or x1 from reading
            // past the edge.
            for (int32_t sy = int32_t(y0); sy < int32_t(std::ceil(y1)) && sy < src.height; ++sy)
                for (int32_t sx = int32_t(x0); sx < int32_t(std::ceil(x1)) && sx < src.width; ++sx) {
                    // The part of this source pixel that lies under the output pixel. Shrinking
                    // 100 to 36, output column 0 spans 0 to 2.78: columns 0 and 1 count fully,
                    // column 2 with 0.78.
                    const double cover = (std::min(x1, sx + 1.0) - std::max(x0, double(sx))) *
                                         (std::min(y1, sy + 1.0) - std::max(y0, double(sy)));
                    const uint32_t p = src.pixel(sx, sy);
                    const double a = (p & 0xFF) / 255.0 * cover;
                    acc[0] += ((p >> 24) & 0xFF) * a;
                    acc[1] += ((p >> 16) & 0xFF) * a;
                    acc[2] += ((p >> 8) & 0xFF) * a;
                    acc[3] += a;
                    area += cover;
                }
            // Nothing visible under this pixel: it stays as the new bitmap had it, and the
            // divisions by acc[3] and area below cannot meet a zero.
            if (area <= 0 || acc[3] <= 0) continue;
            // Dividing by the summed alpha undoes the premultiplying. An opaque red pixel beside a
            // transparent one of equal cover gives red 255 / 1 = 255 and alpha 1 / 2 * 255,
            // rounded to 128.
            auto channel = [&](double v) { return uint32_t(std::clamp(std::lround(v / acc[3]), 0L, 255L)); };
            const uint32_t alpha = uint32_t(std::clamp(std::lround(acc[3] / area * 255), 0L, 255L));
            out.setPixel(x, y, channel(acc[0]) << 24 | channel(acc[1]) << 16 | channel(acc[2]) << 8 | alpha);
        }
    return out;
}

}  // namespace

// Serves both a picture with its own label and the caption, text and digit entries. The "label..."
// keys win over the short ones, so a picture can style its label apart from other keys, while a
// caption needs just "size" and "color".
image::Bitmap ArtBuilder::label(const json& desc, const std::string& text, int defaultSize) {
    const int size = desc.value("labelSize", desc.value("size", defaultSize));
    const uint32_t color = parseColor(desc.value("labelColor", desc.value("color", std::string("#FFFFFF"))));
    const uint32_t outline = parseColor(desc.value("labelOutline", desc.value("outline", std::string("#00000000"))));
    const int width = desc.value("outlineWidth", 2);
    // Taken after the keys are read and held until the line is rendered. The mutex is not
    // recursive, so a caller must not already hold it.
    std::lock_guard<std::mutex> lock(textLock_);
    return text_.line(text, size, color, desc.value("bold", false), outline, width);
}

// Draws in a fixed order, later steps on top: base shape, layers, label, caption, texts. The
// "label" shape returns at once with the size of its rendered text, so it needs no "w" or "h" and
// ignores layers, caption and texts.
image::Bitmap ArtBuilder::picture(const json& s) {
    const std::string shape = s.value("shape", std::string("rect"));
    if (shape == "label") return label(s, s.at("label").get<std::string>(), 24);
    const int32_t w = s.at("w").get<int32_t>(), h = s.at("h").get<int32_t>();
    if (w <= 0 || h <= 0) throw PackError("picture \"" + s.value("name", std::string()) + "\" has no size");
    image::Bitmap bmp(w, h);
    Canvas c(bmp);
    if (shape == "rect" || shape == "ellipse") drawBox(c, s, Box{0, 0, double(w), double(h)}, shape == "ellipse");
    else if (shape == "diamond") drawDiamond(c, s, Box{0, 0, double(w), double(h)});
    else if (shape != "empty") throw PackError("unknown shape \"" + shape + "\"");
    // Further shapes drawn over the first, each at its own box (a figure on a card, a gem on a ring).
    for (const auto& layer : s.value("layers", json::array())) {
        const std::string ls = layer.value("shape", std::string("rect"));
        if (ls != "rect" && ls != "ellipse") throw PackError("unknown layer shape \"" + ls + "\"");
        drawBox(c, layer, Box{layer.value("x", 0.0), layer.value("y", 0.0), layer.at("w").get<double>(), layer.at("h").get<double>()},
                ls == "ellipse");
    }
    // Centres t on the picture and then shifts it. The halving is in whole pixels: a text 100 wide
    // on a picture 395 wide starts at 295 / 2 = 147 before dx is added.
    auto place = [&](const image::Bitmap& t, double dx, double dy) {
        c.draw(t, int32_t((w - t.width) / 2 + dx), int32_t((h - t.height) / 2 + dy));
    };
    if (s.contains("label")) place(label(s, s["label"].get<std::string>(), 24), s.value("labelDx", 0.0), s.value("labelDy", 0.0));
    if (auto cap = s.find("caption"); cap != s.end())
        place(label(*cap, cap->at("text").get<std::string>(), 16), cap->value("dx", 0.0), cap->value("dy", 0.0));
    // Lines of text at their own top-left points (the body of a page).
    for (const auto& t : s.value("texts", json::array()))
        c.draw(label(t, t.at("text").get<std::string>(), 24), t.value("x", 0), t.value("y", 0));
    return bmp;
}

// Adds several sprites for one entry. Digits are rendered one by one and return early; slices are
// drawn once as a whole picture and then cut, so gradients and borders run on across the pieces.
void ArtBuilder::family(const json& entry, std::vector<Sprite>& out) {
    if (auto d = entry.find("digits"); d != entry.end()) {
        const std::string prefix = d->at("prefix").get<std::string>();
        const auto names = d->value("names", json::object());
        // Each character as its own picture: decode UTF-8 so that full-width characters stay whole.
        const std::string chars = d->at("chars").get<std::string>();
        for (size_t i = 0; i < chars.size();) {
            const unsigned char c0 = static_cast<unsigned char>(chars[i]);
            // The lead byte tells the length: "%" is below 0x80 and takes 1 byte, while the
            // full-width percent sign starts with 0xEF and takes 3.
            const size_t len = c0 < 0x80 ? 1 : c0 < 0xE0 ? 2 : c0 < 0xF0 ? 3 : 4;
            const std::string ch = chars.substr(i, len);
            i += len;
            // "names" replaces characters that should not stand in a picture name: prefix
            // "number_" and {"%": "pct"} give "number_pct", while "7" stays "number_7".
            const std::string name = prefix + (names.contains(ch) ? names[ch].get<std::string>() : ch);
            image::Bitmap glyph = label(*d, ch, 28);
            if (auto cell = d->find("cell"); cell != d->end()) {
                // Centred in a cell of fixed size, so counters that overlap their pictures keep even gaps.
                image::Bitmap boxed((*cell)[0].get<int32_t>(), (*cell)[1].get<int32_t>());
                Canvas(boxed).draw(glyph, (boxed.width - glyph.width) / 2, (boxed.height - glyph.height) / 2);
                glyph = std::move(boxed);
            }
            out.push_back({name, std::move(glyph), std::nullopt});
        }
        return;
    }
    const bool three = entry.contains("slices3");
    const json& s = three ? entry["slices3"] : entry.at("slices9");
    const std::string prefix = s.at("prefix").get<std::string>();
    // "cap" wins over "corner", so either word works for both kinds. With corner 16 and middle 8 a
    // nine-slice is drawn 2 * 16 + 8 = 40 pixels square.
    const int32_t cap = s.value("cap", s.value("corner", 8)), mid = s.value("middle", 8);
    // A nine-slice may be wider than high at its own size: its pieces' middle column is "middleWide" across.
    const int32_t midW = three ? mid : s.value("middleWide", mid);
    // A three-slice that stretches down (its pieces top, middle, bottom) has a fixed width instead of a height.
    const bool down = three && s.value("vertical", false);
    const int32_t w = down ? s.at("w").get<int32_t>() : 2 * cap + midW;
    const int32_t h = down ? 2 * cap + mid : three ? s.at("h").get<int32_t>() : 2 * cap + mid;
    // picture() demands "w" and "h", so a copy of the style gets the computed size; the caller's
    // JSON stays unchanged.
    json box = s;
    box["w"] = w;
    box["h"] = h;
    box.erase("prefix");
    box.erase("vertical");
    box.erase("middleWide");
    const image::Bitmap whole = picture(box);
    auto cut = [&](int32_t x, int32_t y, int32_t cw, int32_t ch) {
        image::Bitmap part(cw, ch);
        for (int32_t yy = 0; yy < ch; ++yy)
            for (int32_t xx = 0; xx < cw; ++xx) part.setPixel(xx, yy, whole.pixel(x + xx, y + yy));
        return part;
    };
    // Offsets and sizes along one direction: cap 8 and middle 8 cut at 0, 8 and 16, each 8 long.
    // The vertical three-slice and the nine-slice's rows use the same numbers from top to bottom.
    const int32_t xs[3] = {0, cap, cap + mid}, ws[3] = {cap, mid, cap};
    if (down) {
        for (int i = 0; i < 3; ++i) out.push_back({prefix + std::to_string(i + 1), cut(0, xs[i], w, ws[i]), std::nullopt});
        return;
    }
    if (three) {
        for (int i = 0; i < 3; ++i) out.push_back({prefix + std::to_string(i + 1), cut(xs[i], 0, ws[i], h), std::nullopt});
        return;
    }
    // Columns have their own table because of "middleWide": corner 16 with 300 gives offsets 0, 16
    // and 316. Pieces are numbered row by row from 1, so 5 is the centre.
    const int32_t cols[3] = {0, cap, cap + midW}, colW[3] = {cap, midW, cap};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            out.push_back({prefix + std::to_string(row * 3 + col + 1), cut(cols[col], xs[row], colW[col], ws[row]), std::nullopt});
}

std::vector<Sprite> ArtBuilder::sprites(const json& atlas) {
    std::vector<Sprite> out;
    const json* minis = atlas.contains("minis") ? &atlas["minis"] : nullptr;
    int32_t miniW = 0, miniH = 0;
    if (minis) {
        miniW = minis->at("w").get<int32_t>(), miniH = minis->at("h").get<int32_t>();
        if (miniW <= 0 || miniH <= 0) throw PackError("\"minis\" has no size");
    }
    for (const auto& entry : atlas.at("sprites")) {
        // Families bypass the code below, so they get no mini copies and no "place".
        if (entry.contains("digits") || entry.contains("slices3") || entry.contains("slices9")) {
            family(entry, out);
            continue;
        }
        Sprite sprite{entry.at("name").get<std::string>(), picture(entry), std::nullopt};
        if (auto place = entry.find("place"); place != entry.end()) {
            if (!place->is_array() || place->size() != 4) throw PackError("\"place\" is not [x, y, frame width, frame height]");
            sprite.frame = Frame{(*place)[0].get<int32_t>(), (*place)[1].get<int32_t>(), (*place)[2].get<int32_t>(),
                                 (*place)[3].get<int32_t>()};
        }
        // The copy must be made before the sprite is moved into the list, because the move may
        // leave its bitmap empty. It carries no frame even if the full-size picture has one.
        if (minis)
            out.push_back({minis->at("prefix").get<std::string>() + sprite.name, resized(sprite.bitmap, miniW, miniH),
                           std::nullopt});
        out.push_back(std::move(sprite));
    }
    return out;
}

namespace {
void writeOut(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A stream that failed to open stays failed through the write, so this test catches that case
    // too.
    if (!out) throw PackError("cannot write " + path.string());
}
}  // namespace

void ArtBuilder::buildFile(const json& entry, const std::filesystem::path& outDir) {
    writeOut(outDir / entry.at("file").get<std::string>(), image::ImageDecoder::encodePng(picture(entry.at("picture"))));
}

// Stores each picture once and one byte per frame that says which picture to show. The run [2, 3]
// appends the bytes 2, 2, 2; a count of zero or less appends nothing.
void ArtBuilder::buildClip(const json& clip, const std::filesystem::path& outDir) {
    std::vector<std::vector<uint8_t>> pictures;
    for (const auto& p : clip.at("pictures")) pictures.push_back(image::ImageDecoder::encodePng(picture(p)));
    std::vector<uint8_t> frames;
    for (const auto& run : clip.at("frames")) {
        if (!run.is_array() || run.size() != 2) throw PackError("a clip's frame run is not [picture index, count]");
        const auto index = run[0].get<int32_t>();
        if (index < 0 || size_t(index) >= pictures.size()) throw PackError("a clip's frame names no picture");
        frames.insert(frames.end(), size_t(std::max(0, run[1].get<int32_t>())), uint8_t(index));
    }
    // Also keeps the one-byte indices above valid: with at most 256 pictures the largest index is
    // 255. It runs before writeOut, so a refused clip leaves no file.
    if (pictures.empty() || pictures.size() > size_t(IntroClip::MAX_PICTURES) || frames.empty() ||
        frames.size() > size_t(IntroClip::MAX_FRAMES))
        throw PackError("a clip needs 1 to 256 pictures and 1 to 4000 frames");
    writeOut(outDir / clip.at("file").get<std::string>(), IntroClip::encode(pictures, frames));
}

// The first key that matches decides. A clip's "file" sits inside "clip", so it does not trigger
// the first test.
void ArtBuilder::build(const json& atlas, const std::filesystem::path& outDir) {
    if (atlas.contains("file")) return buildFile(atlas, outDir);
    if (auto clip = atlas.find("clip"); clip != atlas.end()) return buildClip(*clip, outDir);
    if (auto files = atlas.find("files"); files != atlas.end()) {
        for (const auto& f : *files) buildFile(f, outDir);
        return;
    }
    // One atlas may serve several folders (the same common pictures for every language): packed once, copied.
    const std::string sheet = atlas.at("sheet").get<std::string>();
    std::vector<std::string> folders;
    if (auto list = atlas.find("folders"); list != atlas.end())
        for (const auto& f : *list) folders.push_back(f.get<std::string>());
    else
        folders.push_back(atlas.at("folder").get<std::string>());
    if (folders.empty()) throw PackError("an atlas without a folder");
    AtlasPacker::write(outDir / folders[0], sheet, sprites(atlas));
    // copy_file does not create folders, hence create_directories first, and without
    // overwrite_existing a second build would fail on the files of the first.
    for (size_t i = 1; i < folders.size(); ++i) {
        std::filesystem::create_directories(outDir / folders[i]);
        for (const char* ext : {".png", ".xml"})
            std::filesystem::copy_file(outDir / folders[0] / (sheet + ext), outDir / folders[i] / (sheet + ext),
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace vt::content
