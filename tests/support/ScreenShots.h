#pragma once
// Screenshots of the program on the generated install folder, headless at 1280 x 720 on the manual clock, and
// the pixel checks that read them: how much of a shot is lit and how many colours it has, how much two shots
// differ (in all or in a box), and how many pixels of a box pass a colour test. ShotFixture is the bare program
// for screens shown by hand; the road fixture adds the zone server and the road's steps.
// Only for tests that name the install and screenshot folders (VT_ASSETS_DIR, VT_SCREENSHOT_DIR).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/gpu/Rectangle.h"
#include "platform/image/ImageDecoder.h"
#include "platform/runtime/Clock.h"
#include "support/RoadState.h"
#include "support/TempRoots.h"
#include "vantor/Program.h"

namespace vt::test {

namespace shots {
constexpr int W = 1280, H = 720;

// What a screenshot holds, in numbers a check can hold to.
struct Look {
    double lit = 0;       // share of pixels brighter than near-black
    size_t colours = 0;   // distinct colours (at 4 bits a channel)
};
inline Look lookOf(const image::Bitmap& b) {
    Look l;
    std::set<uint32_t> colours;
    size_t lit = 0;
    for (int32_t y = 0; y < b.height; y += 2)
        for (int32_t x = 0; x < b.width; x += 2) {
            const uint32_t p = b.pixel(x, y);
            const uint32_t r = p >> 24, g = (p >> 16) & 0xFF, bl = (p >> 8) & 0xFF;
            if (r + g + bl > 60) ++lit;
            colours.insert((r >> 4) << 8 | (g >> 4) << 4 | (bl >> 4));
        }
    l.lit = double(lit) / double((b.width / 2) * (b.height / 2));
    l.colours = colours.size();
    return l;
}
// A shot shows pictures: neither black nor flat.
inline void expectDrawn(const image::Bitmap& b, const std::string& name) {
    const Look l = lookOf(b);
    EXPECT_GT(l.lit, 0.05) << name << " is black";
    EXPECT_GT(l.colours, 40u) << name << " is flat";
}
// Two pixels differ clearly: their channels apart by more than 60 in all.
inline bool differs(uint32_t p, uint32_t q) {
    int d = 0;
    for (int s = 8; s <= 24; s += 8) d += std::abs(int((p >> s) & 0xFF) - int((q >> s) & 0xFF));
    return d > 60;
}
// Share of pixels that differ clearly between two screenshots.
inline double difference(const image::Bitmap& a, const image::Bitmap& b) {
    size_t n = 0, all = 0;
    for (int32_t y = 0; y < a.height; y += 2)
        for (int32_t x = 0; x < a.width; x += 2, ++all) n += differs(a.pixel(x, y), b.pixel(x, y));
    return double(n) / double(all);
}
// The pixels of a box (cut to the screen) that differ clearly between two screenshots, and all of the box's.
struct Changed {
    size_t changed = 0, all = 0;
    double share() const { return all ? double(changed) / double(all) : 0; }
};
inline Changed changedIn(const image::Bitmap& a, const image::Bitmap& b, const gpu::Rectangle& box) {
    Changed c;
    const int32_t x0 = std::max(0, int32_t(box.x)), y0 = std::max(0, int32_t(box.y));
    const int32_t x1 = std::min(a.width, int32_t(box.x + box.width)), y1 = std::min(a.height, int32_t(box.y + box.height));
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x, ++c.all) c.changed += differs(a.pixel(x, y), b.pixel(x, y));
    return c;
}
// Pixels of a lower layer that a higher one covers: drawn when the lower layer shows alone (against the shot
// with neither), yet changed when both show. Zero when the higher layer keeps off the lower one's pictures.
inline size_t coveredPixels(const image::Bitmap& neither, const image::Bitmap& lowerAlone, const image::Bitmap& both) {
    size_t n = 0;
    for (int32_t y = 0; y < both.height; ++y)
        for (int32_t x = 0; x < both.width; ++x)
            n += differs(neither.pixel(x, y), lowerAlone.pixel(x, y)) && differs(lowerAlone.pixel(x, y), both.pixel(x, y));
    return n;
}
// A test of a pixel's red, green and blue.
using ColourTest = std::function<bool(uint32_t, uint32_t, uint32_t)>;
// The pixels of a box (cut to the shot) that pass the test.
inline size_t count(const image::Bitmap& b, const gpu::Rectangle& box, const ColourTest& f) {
    size_t n = 0;
    const int32_t x0 = std::max(0, int32_t(box.x)), y0 = std::max(0, int32_t(box.y));
    const int32_t x1 = std::min(b.width, int32_t(box.x + box.width)), y1 = std::min(b.height, int32_t(box.y + box.height));
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) {
            const uint32_t p = b.pixel(x, y);
            if (f(p >> 24, (p >> 16) & 0xFF, (p >> 8) & 0xFF)) ++n;
        }
    return n;
}
// The same for a box given by its corners.
inline size_t count(const image::Bitmap& b, int x0, int y0, int x1, int y1, const ColourTest& f) {
    return count(b, gpu::Rectangle{double(x0), double(y0), double(x1 - x0), double(y1 - y0)}, f);
}
// The shot as a PNG in the screenshot folder, under its name.
inline void save(const image::Bitmap& b, const std::string& name) {
    const std::filesystem::path dir = VT_SCREENSHOT_DIR;
    std::filesystem::create_directories(dir);
    const auto png = image::ImageDecoder::encodePng(b);
    std::ofstream(dir / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}
// The program at the screen's size, headless, with no window to watch.
inline ProgramOptions programOptions() {
    ProgramOptions o;
    o.width = W;
    o.height = H;
    o.headless = true;
    o.watchWindow = false;
    return o;
}
}  // namespace shots

// The program's shared state reset around each test, the install folder the generated one, an empty storage
// folder and the manual clock; frames are 33 ms.
class ShotFixture : public ::testing::Test {
protected:
    static constexpr int W = shots::W, H = shots::H;

    void SetUp() override {
        runtime::Folders::setInstallDir(VT_ASSETS_DIR);
        clock = runtime::Clock::installManual();
        resetRoadBeforeRun();
    }
    void TearDown() override { resetRoadAfterRun(); }
    void frames(Program& p, int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock->advance(33);
            p.step(0.033);
        }
    }
    static image::Bitmap screen(Program& p) { return p.engine().renderer().readBackBuffer(); }
    // The screen as it stands, saved under its name.
    static image::Bitmap shot(Program& p, const std::string& name) {
        auto b = screen(p);
        shots::save(b, name);
        return b;
    }

    TempRoots roots;  // the storage folder; the install folder is the generated one
    std::shared_ptr<runtime::ManualClock> clock;
};

}  // namespace vt::test
