/*
 * Gives display tests a world they drive by hand. SetUp and TearDown both reset the shared
 * managers, so a test neither inherits state nor leaves it behind. A test writes its pictures with
 * putAtlas, starts a load and calls step until the load reports back; loadFolder wraps the last
 * two for one folder.
 */
#pragma once
// Shared set-up of the display tests: fresh file roots, a manual clock, hand-stepped frames driving the
// scheduler, and builders of small atlas folders (PNG sheet + atlas XML) written by the test.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "core/res/ResManager.h"
#include "display/base/DisplayHost.h"
#include "display/core/TextureFileSource.h"
#include "display/texture/TextureManager.h"
#include "display/texture/UICommonTextureManager.h"
#include "display/texture/UITextFieldTextureManager.h"
#include "platform/image/ImageDecoder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"
#include "support/LogCapture.h"
#include "support/TempRoots.h"

namespace vt::test {

struct Region {
    std::string name;
    int w, h;
    // Opaque white unless a test needs to tell regions apart by colour.
    uint32_t rgba = 0xFFFFFFFF;
};

class DisplayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The manual clock goes in first, so time read during the set-up below already comes from
        // the test.
        clock = runtime::Clock::installManual();
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
        TextureManager::instance().resetForTests();
        UICommonTextureManager::instance().resetForTests();
        UITextFieldTextureManager::instance().resetForTests();
        ResManager::instance().resetForTests();
        TextureFileSource::install(nullptr);
        DisplayHost::install(nullptr);
    }
    void TearDown() override {
        TextureManager::instance().resetForTests();
        UICommonTextureManager::instance().resetForTests();
        UITextFieldTextureManager::instance().resetForTests();
        ResManager::instance().resetForTests();
        // Polled after the managers are reset, so whatever it still delivers meets empty managers
        // and not those of the next test.
        image::ImageLoader::shared().poll();
        // The timer was given the address of frames, a member of this fixture, and must let go of
        // it before the fixture is destroyed.
        GlobalTimer::instance().resetForTests();
        TextureFileSource::install(nullptr);
        DisplayHost::install(nullptr);
        runtime::Clock::install(nullptr);
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Time moves before the frame is raised, so handlers of that frame see the new time.
            // Three steps make 99 ms.
            clock->advance(33);
            frames.raise();
        }
    }

    // Writes folder/file.png and folder/<base>.xml: the regions packed in one row, 1 px apart.
    void putAtlas(const std::string& folder, const std::string& file, const std::vector<Region>& regions) {
        // Starting at 1 keeps the sheet at least 1 x 1 when there are no regions. Widths 10, 10
        // and 20 give 1 + 11 + 11 + 21 = 44, with the regions at x 0, 11 and 22.
        int w = 1, h = 1;
        for (const auto& r : regions) {
            w += r.w + 1;
            h = std::max(h, r.h);
        }
        image::Bitmap bmp(w, h, 0);
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TextureAtlas imagePath=\"" + file + "\">\r\n";
        int x = 0;
        for (const auto& r : regions) {
            for (int yy = 0; yy < r.h; ++yy)
                for (int xx = 0; xx < r.w; ++xx) bmp.setPixel(x + xx, yy, r.rgba);
            xml += "\t<SubTexture name=\"" + r.name + "\" x=\"" + std::to_string(x) + "\" y=\"0\" width=\"" +
                   std::to_string(r.w) + "\" height=\"" + std::to_string(r.h) + "\" />\r\n";
            x += r.w + 1;
        }
        xml += "</TextureAtlas>";
        auto png = image::ImageDecoder::encodePng(bmp);
        roots.putInstall(folder + "/" + file, std::string(png.begin(), png.end()));
        // The XML name comes from the manager's own rule, so the loader finds the description next
        // to its sheet.
        roots.putInstall(folder + "/" + TextureManager::xmlNameOf(file), xml);
    }

    // Steps frames until the folder is loaded (at most n).
    void loadFolder(const std::string& folder, TextureMapPtr* out = nullptr, int n = 10) {
        bool done = false;
        TextureManager::instance().loadTextures(folder, TextureLoadedFn([&](const TextureMapPtr& m) {
                                                    done = true;
                                                    if (out) *out = m;
                                                }),
                                                true);
        // Stops at the first frame on which the callback has run. A failed check here leaves just
        // this helper; the calling test goes on.
        for (int i = 0; i < n && !done; ++i) step();
        ASSERT_TRUE(done) << folder;
    }

    TempRoots roots;
    std::shared_ptr<runtime::ManualClock> clock;
    runtime::ManualFrames frames{30};
};

}  // namespace vt::test
