/*
 * Prepares what the home scenes need before they can be created: SetUp loads an atlas into a
 * content display, putMovie writes a movie's XML files and loads them under a name, and town()
 * supplies the usual list of layers. A test passes such a list to putMovie under the scene's movie
 * name, then creates the scene with content. A layer's index in the list is the position the scene
 * looks it up by, so the order of the list matters as much as its coordinates.
 */
#pragma once
// Home screen tests: the widget fixture's stage and touches, and a content whose atlas holds the home's
// pictures as small plain rectangles (sizes chosen so that the layouts can be checked by number).
#include <memory>
#include <string>
#include <vector>

#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "widgets/WidgetFixture.h"

namespace vt::test {

class HomeFixture : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // Each entry is a name, a width, a height and sometimes a colour. The hit tests depend on
        // these sizes: home_battle, placed at 500, 300 and 216 by 186 large, covers x 500 to 716
        // and y 300 to 486. Changing a size here moves the edges that the taps in the scene tests
        // aim at.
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
                  {"top_thefirst_icon", 80, 80},
                  {"home_battle", 216, 186, 0xFF2040FF},
                  {"home_forest", 150, 130, 0xFF20FF40},
                  {"home_arena", 150, 130},
                  {"home_tower", 150, 130},
                  {"home_memoirs", 150, 130},
                  {"home_artifactinst", 150, 130},
                  {"home_activitybattle", 150, 130},
                  {"home_resource_rob", 150, 130},
                  {"home_guild", 150, 130},
                  {"home_commonshop", 150, 130},
                  {"home_lottery", 150, 130},
                  {"home_disabled", 40, 40},
                  {"home_tips", 30, 30},
                  {"home_two_disabled", 100, 100},
                  {"home_two_disabled_arrow", 20, 20},
                  {"home_hero", 100, 100},
                  {"home_rozivi", 100, 100},
                  {"home_artifact", 100, 100},
                  {"home_bag", 100, 100},
                  {"home_equip", 100, 100},
                  {"home_trinket", 100, 100},
                  {"home_astrolabe", 100, 100},
                  {"dialogue_blue_bg1", 10, 10},
                  {"system_icon", 60, 60}});
        TextureMapPtr map;
        // The folder can be loaded only after putAtlas has supplied it, and the map it fills in is
        // what content takes its pictures from.
        loadFolder("home_atlas", &map);
        content = std::make_shared<GpuContentDisplayBase>();
        content->setMapPanelToAtlas(map);
    }
    void TearDown() override {
        // The content goes first, while the stage and the display beneath it still exist.
        // Resetting the manager drops the movies put in by this test, so the next one cannot pick
        // them up by name.
        content->dispose();
        content.reset();
        UIXmlInfoManager::resetForTests();
        WidgetFixture::TearDown();
    }

    struct Layer {
        std::string symbol;
        double x = 0, y = 0;
    };
    // A movie of the common UI motions whose layers are given bottom (position 0) first, each standing at its
    // place for `frames` frames.
    void putMovie(const std::string& name, const std::vector<Layer>& layers, int frames = 3) {
        const std::string folder = "movies/" + name;
        std::string config = "<Document>\n";
        // The config lists the top layer first, so the loop runs backwards: three layers are
        // written as l2, l1, l0. The test comes before the decrement, so the unsigned index ends
        // cleanly after 0 and an empty list writes no layer.
        for (size_t i = layers.size(); i-- > 0;) config += "  <Layer name=\"l" + std::to_string(i) + "\"/>\n";
        roots.putInstall(folder + "/config.xml", config + "</Document>\n");
        for (size_t i = 0; i < layers.size(); ++i) {
            const auto& l = layers[i];
            // The duration equals the number of keyframes written below. The symbol gets the
            // prefix "anim/" here, so callers give the bare picture name.
            std::string m = "<Motion duration=\"" + std::to_string(frames) +
                            "\" xmlns=\"fl.motion.*\" xmlns:geom=\"flash.geom.*\"><source><Source frameRate=\"30\" x=\"0\" "
                            "y=\"0\" scaleX=\"1\" scaleY=\"1\" rotation=\"0\" symbolName=\"anim/" +
                            l.symbol +
                            "\"><dimensions><geom:Rectangle left=\"0\" top=\"0\" width=\"0\" height=\"0\"/></dimensions>"
                            "<transformationPoint><geom:Point x=\"0\" y=\"0\"/></transformationPoint></Source></source>";
            // Each frame has its own keyframe with the same x and y, so the layer stands still;
            // the default of 3 writes indexes 0, 1 and 2.
            for (int k = 0; k < frames; ++k)
                m += "<Keyframe index=\"" + std::to_string(k) + "\" x=\"" + std::to_string(l.x) + "\" y=\"" +
                     std::to_string(l.y) + "\"><color><Color alphaMultiplier=\"1\"/></color><tweens><SimpleEase ease=\"0\"/></tweens></Keyframe>";
            roots.putInstall(folder + "/l" + std::to_string(i) + ".xml", m + "</Motion>");
        }
        // Assigning by name replaces an earlier movie of that name, so a test may call this again
        // before it creates another scene.
        UIXmlInfoManager::instance().mapCommonInfoMulti[name] = MultiLayerMc::loadXmlInfoFromPath(folder);
    }
    // The town: every position the scenes wire, buildings at fixed places (see the hit tests).
    std::vector<Layer> town() {
        // Positions 0 to 24. A scene finds its parts by these numbers, so a new layer may be added
        // at the end but not put in between.
        std::vector<Layer> l(25);
        l[0] = {"char", 640, 400};
        l[1] = {"home_tower", 900, 100};
        l[2] = {"home_artifactinst", 350, 200};
        l[3] = {"home_commonshop", 100, 500};
        l[4] = {"home_lottery", 100, 300};
        // These positions only have to be filled so that the ones after them keep their numbers.
        l[5] = l[6] = l[7] = l[12] = l[13] = l[14] = {"btnx", 0, 0};
        l[8] = {"home_memoirs", 1100, 500};
        l[9] = {"home_resource_rob", 800, 560};
        l[10] = {"home_guild", 1100, 300};
        l[11] = {"home_activitybattle", 860, 520};
        // The overlaps are needed by the hit tests. home_forest covers x 420 to 570 and y 250 to
        // 380, so its top left corner lies on home_artifactinst, and its lower right part lies
        // under the top left corner of home_battle.
        l[15] = {"home_forest", 420, 250};
        l[16] = {"home_arena", 1000, 200};
        l[17] = {"home_battle", 500, 300};
        const char* top[] = {"top btns", "circleborder", "fighting", "name", "cash", "money", "tips"};
        // The last seven positions, 18 to 24, stand at the origin and carry names that have no
        // picture in the atlas.
        for (int i = 0; i < 7; ++i) l[18 + i] = {top[i], 0, 0};
        return l;
    }

    std::shared_ptr<GpuContentDisplayBase> content;
};

}  // namespace vt::test
