#pragma once
// Home screen tests: the widget fixture's stage and touches, and a content whose atlas holds the home's
// pictures as small plain rectangles (sizes chosen so that the layouts can be checked by number).
#include <memory>

#include "display/panel/GpuContentDisplayBase.h"
#include "widgets/WidgetFixture.h"

namespace vt::test {

class HomeFixture : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        putAtlas("home_atlas", "home.png",
                 {{"Dummy", 4, 4},
                  {"home_line", 20, 141, 0xFFFFFFFF},
                  {"home_lv_border", 150, 420},
                  {"home_lv", 40, 40},
                  {"energy_icon", 36, 36},
                  {"cash_icon", 36, 36},
                  {"money_icon", 36, 36},
                  {"fighting_icon", 40, 40},
                  {"fighting_txt", 60, 24},
                  {"vip_bg", 40, 30},
                  {"open_vip_bg", 40, 30, 0xFF00FFFF},
                  {"number_48_0", 20, 30},
                  {"number_48_1", 20, 30},
                  {"number_48_2", 20, 30},
                  {"number_48_3", 20, 30},
                  {"right_home_grid9_01", 10, 42},
                  {"right_home_grid9_02", 10, 42},
                  {"right_home_grid9_03", 10, 42},
                  {"left_home_grid9_01", 10, 42},
                  {"left_home_grid9_02", 10, 42},
                  {"left_home_grid9_03", 10, 42},
                  {"left_home_big_grid9_01", 10, 42},
                  {"left_home_big_grid9_02", 10, 42},
                  {"left_home_big_grid9_03", 10, 42},
                  {"top_mall_icon", 80, 80},
                  {"top_bonus_icon", 80, 80},
                  {"top_rank_icon", 80, 80},
                  {"top_event_cion", 80, 80},
                  {"top_login_icon", 80, 80},
                  {"singbonus_icon", 80, 80},
                  {"top_friend_icon", 80, 80},
                  {"top_thefirst_icon", 80, 80}});
        TextureMapPtr map;
        loadFolder("home_atlas", &map);
        content = std::make_shared<GpuContentDisplayBase>();
        content->setMapPanelToAtlas(map);
    }
    void TearDown() override {
        content->dispose();
        content.reset();
        WidgetFixture::TearDown();
    }

    std::shared_ptr<GpuContentDisplayBase> content;
};

}  // namespace vt::test
