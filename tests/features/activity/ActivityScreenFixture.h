#pragma once
// The activity screens headless on the shared screen fixture, with the activity screens installed (the
// fighting-rank screen too, as the program installs it beside the others) and a small common atlas of the
// regions a test names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/activity/ActivityScreens.h"
#include "features/activity/rank/PanelFightingRank.h"
#include "platform/image/ImageDecoder.h"
#include "support/ScreenFixture.h"

namespace vt::test {

template <class Panel>
class ActivityScreenFixture : public ScreenFixture<Panel> {
protected:
    // The fixture's SetUp may be passed over: this resets the UI root itself.
    void open(const std::string& id, std::vector<Region> regions) {
        this->resetUi();
        ActivityScreens::install();
        installFightingRankScreen();
        regions.push_back({"Dummy", 4, 4});
        ASSERT_NO_FATAL_FAILURE(this->openPanel(id, regions));
    }
    // The three pieces of each button skin, in one colour.
    static void addButtonSkins(std::vector<Region>& to, std::initializer_list<const char*> skins, uint32_t color = 0xFFFFFFFF) {
        for (const char* g : skins)
            for (int i = 1; i <= 3; ++i) to.push_back({g + std::to_string(i), 4, 4, color});
    }
    // A plain picture file of one colour at an install path.
    void putPicture(const std::string& path, int w, int h, uint32_t rgba) {
        image::Bitmap bmp(w, h, rgba);
        auto png = image::ImageDecoder::encodePng(bmp);
        this->roots.putInstall(path, std::string(png.begin(), png.end()));
    }
};

}  // namespace vt::test
