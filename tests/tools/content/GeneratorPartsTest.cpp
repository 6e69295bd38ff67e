// The generator's parts: packing, drawing, JSON to AMF3, motion XML and MP3 synthesis, each read back by the
// client's own readers where one exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "ArtBuilder.h"
#include "AtlasPacker.h"
#include "Canvas.h"
#include "JsonAmf.h"
#include "JsonToGpuXml.h"
#include "MotionWriter.h"
#include "Mp3Synth.h"
#include "TextRaster.h"
#include "core/base/Utility.h"
#include "core/data/XMLInfo.h"
#include "core/data/XmlDocument.h"
#include "platform/amf/Codec.h"
#include "platform/gpu/TextureAtlas.h"

namespace vt::content {
namespace {

using nlohmann::json;

// Pixels are packed red, green, blue, alpha from the high byte down, so this is opaque red. The
// tests that use it check positions and sizes, so one colour is enough.
image::Bitmap solid(int32_t w, int32_t h) { return image::Bitmap(w, h, 0xFF0000FF); }

// Placements are compared with the sprites by index, so pack has to return them in input order,
// whatever order it lays them out in.
TEST(AtlasPacker, PlacesEveryPictureInsideTheSheetWithoutOverlapOrTouching) {
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> sizes;
    };
    // A picture 1500 wide needs a sheet of at least 2048, the next power of two. The 600 glyphs of
    // 24 x 24 cover 345600 pixels before padding, so they have to spread over many rows.
    const Case cases[] = {
        {"one picture", {{10, 10}}},
        {"a row that wraps", {{300, 20}, {300, 20}, {300, 20}, {300, 20}, {40, 60}}},
        {"mixed heights", {{5, 90}, {120, 7}, {64, 64}, {1, 1}, {200, 33}, {33, 200}}},
        {"wider than the first guess", {{1500, 10}, {10, 10}}},
        {"many glyphs", std::vector<std::pair<int32_t, int32_t>>(600, {24, 24})},
    };
    for (const auto& c : cases) {
        std::vector<Sprite> sprites;
        // The names p0, p1 and so on are unique because pack refuses two sprites of one name.
        for (size_t i = 0; i < c.sizes.size(); ++i) sprites.push_back({"p" + std::to_string(i), solid(c.sizes[i].first, c.sizes[i].second)});
        const Sheet sheet = AtlasPacker::pack(sprites);
        // This has to stop the test on a mismatch: the loop below uses one index for both lists.
        ASSERT_EQ(sheet.placements.size(), sprites.size()) << c.what;
        // Subtracting one flips the lowest set bit and the bits under it: 2048 & 2047 is 0, while
        // 1500 & 1499 is 1496. A width of 0 would pass here too, but the right-edge check below
        // rules it out.
        EXPECT_EQ(sheet.width & (sheet.width - 1), 0) << c.what << ": width is a power of two";
        for (size_t i = 0; i < sheet.placements.size(); ++i) {
            const auto& a = sheet.placements[i];
            EXPECT_EQ(a.name, sprites[i].name) << c.what;
            EXPECT_EQ(a.w, sprites[i].bitmap.width) << c.what;
            // The padding is also kept along the sheet's own border, on all four sides, not just
            // between pictures.
            EXPECT_GE(a.x, AtlasPacker::PADDING) << c.what;
            EXPECT_GE(a.y, AtlasPacker::PADDING) << c.what;
            EXPECT_LE(a.x + a.w + AtlasPacker::PADDING, sheet.width) << c.what;
            EXPECT_LE(a.y + a.h + AtlasPacker::PADDING, sheet.height) << c.what;
            // Starting at i + 1 compares each pair once; the glyph case alone makes 179700 pairs.
            for (size_t k = i + 1; k < sheet.placements.size(); ++k) {
                const auto& b = sheet.placements[k];
                // Apart by the padding at least, so linear filtering never reads a neighbour.
                const bool apart = a.x + a.w + AtlasPacker::PADDING <= b.x || b.x + b.w + AtlasPacker::PADDING <= a.x ||
                                   a.y + a.h + AtlasPacker::PADDING <= b.y || b.y + b.h + AtlasPacker::PADDING <= a.y;
                ASSERT_TRUE(apart) << c.what << ": " << a.name << " and " << b.name;
            }
        }
    }
}

// A stretched slice is sampled half a texel past its border: what lies there must be its own edge, never the
// empty padding (a dark seam down every stretched button) nor a neighbour.
TEST(AtlasPacker, EachPictureIsRingedByItsOwnEdgeAndNeverByItsNeighbour) {
    // The left and right columns differ from the inside and from each other, so a ring copied from
    // the wrong column or from the other picture shows up as a wrong colour.
    auto striped = [](int32_t w, int32_t h, uint32_t left, uint32_t inner, uint32_t right) {
        image::Bitmap b(w, h, inner);
        for (int32_t y = 0; y < h; ++y) b.setPixel(0, y, left), b.setPixel(w - 1, y, right);
        return b;
    };
    // The 1 x 1 dot is the extreme case: its one pixel is the source of all eight pixels around
    // it.
    std::vector<Sprite> sprites{{"a", striped(8, 12, 0xFF0000FF, 0x00FF00FF, 0x0000FFFF)},
                                {"b", striped(5, 3, 0x112233FF, 0x445566FF, 0x778899FF)},
                                {"dot", image::Bitmap(1, 1, 0xABCDEFFF)}};
    const Sheet sheet = AtlasPacker::pack(sprites);
    const image::Bitmap img = AtlasPacker::compose(sheet, sprites);
    for (size_t i = 0; i < sprites.size(); ++i) {
        const auto& p = sheet.placements[i];
        const auto& src = sprites[i].bitmap;
        // Both loops run one pixel past the picture on each side, so the ring and its corners are
        // checked together with the picture itself.
        for (int32_t y = -1; y <= p.h; ++y)
            for (int32_t x = -1; x <= p.w; ++x) {
                // Clamping gives the nearest edge pixel: for the 8 wide picture x = -1 reads
                // column 0 and x = 8 reads column 7. At a corner both coordinates clamp, so the
                // corner pixel is repeated diagonally.
                const uint32_t want = src.pixel(std::clamp(x, 0, p.w - 1), std::clamp(y, 0, p.h - 1));
                ASSERT_EQ(img.pixel(p.x + x, p.y + y), want) << p.name << " at " << x << "," << y;
            }
    }
}

TEST(AtlasPacker, TheAtlasXmlReadsBackAsThePlacedRegions) {
    // The third name holds an ampersand, quotes and a space: it only comes back unchanged if the
    // writer escapes it and the reader undoes that.
    std::vector<Sprite> sprites{{"wide", solid(100, 10)}, {"tall", solid(10, 100)}, {"a&b \"q\"", solid(7, 7)}};
    const Sheet sheet = AtlasPacker::pack(sprites);
    const auto regions = gpu::TextureAtlas::parse(atlas::JsonToGpuXml::toXml(AtlasPacker::sheetJson(sheet), "s"));
    ASSERT_EQ(regions.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(regions[i].first, sheet.placements[i].name);
        EXPECT_EQ(regions[i].second.region.x, sheet.placements[i].x);
        EXPECT_EQ(regions[i].second.region.y, sheet.placements[i].y);
        EXPECT_EQ(regions[i].second.region.width, sheet.placements[i].w);
        EXPECT_EQ(regions[i].second.region.height, sheet.placements[i].h);
        EXPECT_FALSE(regions[i].second.frame);
        EXPECT_FALSE(regions[i].second.rotated);
    }
}

TEST(AtlasPacker, APictureStandsAtItsPlaceInsideItsFrame) {
    // The Frame gives the picture's place as x 360, y 40 inside a 1280 x 720 area.
    std::vector<Sprite> sprites{{"logo", solid(560, 220), Frame{360, 40, 1280, 720}}, {"plain", solid(8, 8)}};
    const auto regions = gpu::TextureAtlas::parse(atlas::JsonToGpuXml::toXml(AtlasPacker::sheetJson(AtlasPacker::pack(sprites)), "s"));
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0].second.region.width, 560) << "only the picture is packed";
    ASSERT_TRUE(regions[0].second.frame);
    // The sign turns round on the way out: the atlas gives the frame's origin as seen from the
    // picture's corner, so a picture 360 to the right has a frame starting at -360.
    EXPECT_EQ(regions[0].second.frame->x, -360);
    EXPECT_EQ(regions[0].second.frame->y, -40);
    EXPECT_EQ(regions[0].second.frame->width, 1280);
    EXPECT_EQ(regions[0].second.frame->height, 720);
    EXPECT_FALSE(regions[1].second.frame);
    // 700 + 600 is 1300, past the frame's right edge at 1280. The next case sticks out on the left
    // by one pixel.
    EXPECT_THROW(AtlasPacker::pack({{"out", solid(600, 10), Frame{700, 0, 1280, 720}}}), PackError);
    EXPECT_THROW(AtlasPacker::pack({{"neg", solid(6, 10), Frame{-1, 0, 1280, 720}}}), PackError);
}

TEST(AtlasPacker, RefusesWhatCannotBeASheet) {
    // A region is looked up by its name, so a repeated name is refused even when the two pictures
    // differ in size.
    EXPECT_THROW(AtlasPacker::pack({{"a", solid(4, 4)}, {"a", solid(5, 5)}}), PackError);
    EXPECT_THROW(AtlasPacker::pack({{"empty", image::Bitmap()}}), PackError);
    // The picture alone would just fit the largest sheet, but the padding on its left and right
    // pushes it past MAX_SIDE.
    EXPECT_THROW(AtlasPacker::pack({{"huge", solid(AtlasPacker::MAX_SIDE, 1)}}), PackError);
}

TEST(Canvas, ColoursAreReadOrRefused) {
    // Six digits get full alpha appended; eight digits carry their own alpha in the last two.
    EXPECT_EQ(parseColor("#102030"), 0x102030FFu);
    EXPECT_EQ(parseColor("#A0b0C080"), 0xA0B0C080u);
    // The refused forms are: nothing at all, no leading #, five, seven and nine digits, and
    // letters that are not hexadecimal.
    for (const char* bad : {"", "102030", "#12345", "#1234567", "#GG0000", "#12345678A"})
        EXPECT_THROW(parseColor(bad), std::invalid_argument) << bad;
}

TEST(Canvas, ARoundedBoxFillsItsInsideWithItsGradientAndLeavesItsCornersClear) {
    image::Bitmap bmp(40, 40);
    Canvas c(bmp);
    c.fillRoundRect({0, 0, 40, 40}, 12, 0xFF0000FF, 0x0000FFFF);
    // The centre of pixel (0, 0) lies about 16.3 from the corner arc's centre at (12, 12), well
    // beyond the radius of 12, so not even a soft edge may reach it.
    EXPECT_EQ(bmp.pixel(0, 0) & 0xFF, 0u) << "corner outside the radius";
    EXPECT_EQ(bmp.pixel(39, 39) & 0xFF, 0u);
    EXPECT_EQ(bmp.pixel(20, 0) & 0xFF, 0xFFu) << "edge middle is inside";
    // Rows 1 and 38 are near the ends of the gradient but not on them: on an even blend row 1 is
    // about 4 % of the way down, red near 245 and blue near 10, which is why the limits are loose.
    const uint32_t top = bmp.pixel(20, 1), bottom = bmp.pixel(20, 38);
    EXPECT_GT(top >> 24, 0xE0u) << "red at the top";
    EXPECT_LT((top >> 8) & 0xFF, 0x20u);
    EXPECT_GT((bottom >> 8) & 0xFF, 0xE0u) << "blue at the bottom";
    // Half-covered edge pixels of a circle are blended, not cut hard.
    image::Bitmap disc(21, 21);
    // The circle has radius 10 around (10.5, 10.5), so its outline cuts through pixels and leaves
    // some of them partly covered.
    Canvas(disc).fillEllipse({0.5, 0.5, 20, 20}, 0xFFFFFFFF, 0xFFFFFFFF);
    bool partial = false;
    for (int32_t x = 0; x < 21; ++x)
        for (int32_t y = 0; y < 21; ++y) {
            const uint32_t a = disc.pixel(x, y) & 0xFF;
            partial = partial || (a > 0 && a < 0xFF);
        }
    EXPECT_TRUE(partial);
}

TEST(Canvas, BlendingOverAHalfTransparentPixelKeepsStraightAlpha) {
    image::Bitmap bmp(1, 1, 0x0000FF80);
    Canvas(bmp).blend(0, 0, 0xFF000080);
    const uint32_t p = bmp.pixel(0, 0);
    // The top layer covers half and the lower one half of what is left: 0.5 + 0.25 = 0.75, about
    // 191 of 255. The tolerance allows for 0x80 being slightly more than half.
    EXPECT_NEAR(double(p & 0xFF), 255 * (0.5 + 0.5 * 0.5), 1.5);
    // Red contributes 0.5 and blue 0.25. Divided by the total alpha of 0.75, as straight alpha
    // requires, they come to about 170 and 85.
    EXPECT_GT(p >> 24, (p >> 8) & 0xFF) << "the colour on top weighs more";
    Canvas(bmp).blend(5, 5, 0xFFFFFFFF);  // outside: ignored, no crash
}

// The item icons' small copies: averaged by coverage with straight alpha kept, so a shrunk edge is lighter, not
// darker, and a whole picture shrunk by an uneven ratio stays opaque.
TEST(ArtBuilder, SmallCopiesKeepTheirColoursAtTransparentEdges) {
    TextRaster text;
    std::mutex lock;
    ArtBuilder art(text, lock);
    const json atlas = json::parse(R"({"sheet": "s", "minis": {"prefix": "mini_", "w": 3, "h": 3}, "sprites": [
        {"name": "half", "shape": "empty", "w": 4, "h": 4, "layers": [{"x": 0, "y": 0, "w": 2, "h": 4, "fill": "#00FF00"}]},
        {"name": "whole", "w": 7, "h": 7, "fill": "#2040C0"}]})");
    std::map<std::string, image::Bitmap> got;
    // Results are collected by name, so the test does not depend on whether a small copy comes
    // before or after its original.
    for (auto& s : art.sprites(atlas)) got[s.name] = std::move(s.bitmap);
    ASSERT_TRUE(got.count("half") && got.count("mini_half") && got.count("whole") && got.count("mini_whole"));
    const auto& half = got["mini_half"];
    ASSERT_EQ(half.width, 3);
    ASSERT_EQ(half.height, 3);
    // Each of the 3 columns averages 4/3 source columns, and the source is green up to x = 2.
    // Column 0 spans 0 to 1.33, all green; column 1 spans 1.33 to 2.67, half green; column 2 spans
    // 2.67 to 4, all clear.
    for (int32_t y = 0; y < 3; ++y) {
        EXPECT_EQ(half.pixel(0, y), 0x00FF00FFu);
        EXPECT_EQ(half.pixel(1, y), 0x00FF0080u);  // half covered: pure green at half alpha
        EXPECT_EQ(half.pixel(2, y) & 0xFF, 0u);
    }
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(got["mini_whole"].pixel(x, y), 0x2040C0FFu) << x << "," << y;
    // The size of the small copies is checked even when the sheet has no sprites to shrink.
    EXPECT_THROW(art.sprites(json::parse(R"({"sheet": "s", "minis": {"prefix": "m", "w": 0, "h": 3}, "sprites": []})")),
                 PackError);
}

// A nine-slice's pieces tile its own picture: corners square, the middle column as wide as asked, so a panel
// drawn at its own size can be wider than high.
TEST(ArtBuilder, ANineSliceWithAWideMiddleColumnCutsItsPiecesToThatWidth) {
    TextRaster text;
    std::mutex lock;
    ArtBuilder art(text, lock);
    // The extra text is spliced in after the fill while the slices9 object is still open, so it
    // has to be empty or start with a comma.
    const auto cut = [&](const char* extra) {
        std::map<std::string, image::Bitmap> got;
        const json atlas = json::parse(std::string(R"({"sheet": "s", "sprites": [{"slices9": {"prefix": "p",
            "corner": 4, "middle": 2, "fill": "#FFFFFF")") + extra + "}}]}");
        for (auto& s : art.sprites(atlas)) got[s.name] = std::move(s.bitmap);
        return got;
    };
    for (const auto& [extra, midW] : {std::pair{"", 2}, std::pair{R"(, "middleWide": 30)", 30}}) {
        auto got = cut(extra);
        ASSERT_EQ(got.size(), 9u) << extra;
        // Only the middle column follows middleWide; the middle row keeps the height of 2 given by
        // middle.
        const int32_t colW[3] = {4, midW, 4}, rowH[3] = {4, 2, 4};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                // Pieces are numbered from 1, row by row: row 1, column 2 is p6.
                const auto& piece = got["p" + std::to_string(row * 3 + col + 1)];
                EXPECT_EQ(piece.width, colW[col]) << extra << " piece " << row * 3 + col + 1;
                EXPECT_EQ(piece.height, rowH[row]) << extra << " piece " << row * 3 + col + 1;
            }
    }
}

// A label with a character the font lacks fails the build instead of baking an empty box into the picture.
TEST(ArtBuilder, ALabelWithACharacterTheFontLacksIsRefused) {
    TextRaster text;
    std::mutex lock;
    ArtBuilder art(text, lock);
    // The label goes into the JSON text as it is, so it must not contain a quote or a backslash.
    const auto sheet = [](const char* label) {
        return json::parse(std::string(R"({"sheet": "s", "sprites": [{"name": "mark", "w": 80, "h": 60, "label": ")") +
                           label + R"("}]})");
    };
    struct Case {
        const char* label;
        bool drawn;
    };
    // The two ticks look alike but are different characters, and only the first is in the font.
    // The last case shows that one lacking character refuses the label even beside one that can be
    // drawn.
    const Case cases[] = {{"✓", true}, {"锁", true}, {"通关 3/3", true}, {"✔", false}, {"锁✔", false}};
    for (const auto& c : cases) {
        if (c.drawn) EXPECT_EQ(art.sprites(sheet(c.label)).size(), 1u) << c.label;
        else EXPECT_THROW(art.sprites(sheet(c.label)), FontError) << c.label;
    }
}

TEST(JsonAmf, ClassesBecomeNamedObjectsAndMapsAnonymousOnes) {
    const json j = json::parse(R"({"$class": "vt.test.Row", "id": "r1", "n": 7, "big": 4000000000, "f": 0.25,
        "flag": true, "none": null, "list": [1, "two"], "map": {"10": {"$class": "vt.test.Inner", "v": -3}}})");
    // The value goes through the encoder and back, so the checks below cover what a reader
    // receives, not just what jsonToAmf builds.
    const auto bytes = amf::encode(jsonToAmf(j));
    const amf::Value v = amf::decode(bytes);
    ASSERT_TRUE(v.isObject());
    const auto& o = *v.asObject();
    EXPECT_EQ(o.className(), "vt.test.Row");
    // The class marker is used up as the object's class name and must not also arrive as a member.
    EXPECT_EQ(o.find("$class"), nullptr);
    EXPECT_EQ(o.find("id")->asString(), "r1");
    // AMF3 integers hold 29 bits, up to 268435455, so 7 stays an integer while 4000000000 has to
    // travel as a double, which still holds it exactly.
    EXPECT_EQ(o.find("n")->type(), amf::Type::Int);
    EXPECT_EQ(o.find("big")->type(), amf::Type::Double) << "beyond 32 bits";
    EXPECT_DOUBLE_EQ(o.find("big")->asDouble(), 4000000000.0);
    EXPECT_DOUBLE_EQ(o.find("f")->asDouble(), 0.25);
    EXPECT_TRUE(o.find("flag")->asBool());
    // A null stays a member holding Null; it is not dropped, so find still returns a value.
    EXPECT_EQ(o.find("none")->type(), amf::Type::Null);
    EXPECT_EQ(o.find("list")->asArray()->dense.size(), 2u);
    // A key that looks like a number, such as "10", does not turn the map into an array: it stays
    // a named member.
    const auto& map = *o.find("map")->asObject();
    EXPECT_EQ(map.className(), "");
    const auto& inner = *map.find("10")->asObject();
    EXPECT_EQ(inner.className(), "vt.test.Inner");
    EXPECT_EQ(inner.find("v")->asInt(), -3);
}

TEST(MotionWriter, TheMotionPlayerFindsEveryValueWhereItReadsIt) {
    const json m = json::parse(R"({"source": {"symbol": "LOGO", "x": -280, "y": 12.5, "pivotX": 0.5},
        "keys": [{"index": 0, "alpha": 0, "tween": true, "rotateDirection": "cw"}, {"index": 9, "alpha": 1, "x": 40, "blank": true}]})");
    auto doc = XmlDocument::parse(MotionWriter::motionXml(m));
    auto info = std::make_shared<XMLInfo>(doc->root());
    // Key frame indexes count from 0, so a last index of 9 means 10 frames.
    EXPECT_EQ(info->attribute("duration"), "10") << "one past the last key frame when not given";
    // Addressed by position, as the player does: source, then its rectangle and pivot, then the key frames.
    EXPECT_EQ(info->childAttribute("x", {0, 0}), "-280");
    // Each number in a path picks a child by its position, one level further down from the root,
    // so an added or reordered element would move these values out of the reader's reach.
    EXPECT_EQ(info->childAttribute("y", {0, 0}), "12.5");
    // The JSON gives no scale; the writer fills in 1.
    EXPECT_EQ(info->childAttribute("scaleX", {0, 0}), "1");
    EXPECT_EQ(info->childAttribute("x", {0, 0, 1, 0}), "0.5");
    EXPECT_EQ(Utility::readSymbolNameFromXmlInfo(info), "LOGO");
    EXPECT_EQ(info->childAttribute("alphaMultiplier", {1, 0, 0}), "0") << "opacity is the key frame's first child";
    EXPECT_EQ(info->childAttribute("tweenSnap", {1}), "true");
    EXPECT_EQ(info->childAttribute("rotateDirection", {1}), "cw");
    // The source takes position 0, so key frame n of the JSON list is child n + 1: the second one
    // is child 2.
    EXPECT_EQ(info->childAttribute("index", {2}), "9");
    EXPECT_EQ(info->childAttribute("x", {2}), "40");
    EXPECT_EQ(info->childAttribute("blank", {2}), "true");
    EXPECT_EQ(info->childAttribute("alphaMultiplier", {2, 0, 0}), "1");
}

TEST(MotionWriter, RefusesMotionsAndMoviesWithoutContent) {
    // The refused inputs are an empty key list, a document that is not an object, a text where a
    // number belongs, and a movie without layers.
    EXPECT_THROW(MotionWriter::motionXml(json::parse(R"({"keys": []})")), MotionError);
    EXPECT_THROW(MotionWriter::motionXml(json::parse(R"([1])")), MotionError);
    EXPECT_THROW(MotionWriter::motionXml(json::parse(R"({"keys": [{"index": 0, "alpha": "half"}]})")), MotionError);
    EXPECT_THROW(MotionWriter::configXml(json::parse(R"({"layers": []})")), MotionError);
}

TEST(Mp3Synth, NotesHaveTheirEqualTemperamentFrequencies) {
    // Each semitone multiplies the frequency by the twelfth root of 2, counted from A4 at 440. C4
    // is 9 semitones lower: 440 x 2^(-9/12) = 261.626. Eb3 is 18 lower: 155.563.
    const std::pair<const char*, double> notes[] = {{"A4", 440.0}, {"A5", 880.0}, {"C4", 261.626}, {"C#5", 554.365},
                                                    {"Eb3", 155.563}, {"B0", 30.868}};
    for (const auto& [n, f] : notes) EXPECT_NEAR(Mp3Synth::frequency(n), f, 0.01) << n;
    // A note needs a capital letter from A to G, an optional accidental and a single octave digit.
    for (const char* bad : {"", "H4", "A", "A#", "A44", "a4"}) EXPECT_THROW(Mp3Synth::frequency(bad), SoundError) << bad;
}

TEST(Mp3Synth, ASoundLastsItsBeatsAndEncodesToMp3Frames) {
    // Each note is written as name:beats, with - for a rest. At 120 bpm a beat lasts half a
    // second, so the first voice lasts one second and the second a quarter.
    const json s = json::parse(R"({"bpm": 120, "voices": [{"wave": "sine", "notes": "A4:1 -:1"},
                                                        {"wave": "square", "notes": "C5:0.5"}]})");
    const auto samples = Mp3Synth::render(s);
    EXPECT_EQ(samples.size(), size_t(Mp3Synth::SAMPLE_RATE)) << "two beats at 120 bpm: the longest voice";
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::abs(v));
    // Both voices sound together in the first quarter second, so the upper limit also checks that
    // their mix stays within full scale.
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
    // The rest is silent.
    EXPECT_EQ(samples.back(), 0.0f);
    const auto mp3 = Mp3Synth::encode(samples);
    ASSERT_GT(mp3.size(), 1000u);
    // A frame starts with eleven set bits: the whole first byte and the top three of the second.
    // Finding them at offset 0 also shows that no tag stands before the audio.
    EXPECT_EQ(mp3[0], 0xFF) << "an MPEG audio frame header";
    EXPECT_EQ(mp3[1] & 0xE0, 0xE0);
    EXPECT_THROW(Mp3Synth::render(json::parse(R"({"voices": [{"wave": "organ", "notes": "A4"}]})")), SoundError);
}

}  // namespace
}  // namespace vt::content
