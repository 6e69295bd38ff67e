/*
 * Gives each test a PanelFightResult whose art, sounds and events the test can inspect. SetUp
 * writes a small atlas of plain colours, installs a sound player that notes ids, and creates the
 * panel with its events recorded. A test then writes the clips it needs with winClip or loseClips,
 * gives the panel its flags and data, and calls open, which steps the stage until the win view
 * exists. The clips come before open because the views are built from their descriptions. TearDown
 * disposes the panel before it resets the process-wide sounds, widget kit and battle note.
 */
#pragma once
// The fight result screen on a test stage, with its atlas and the clip descriptions written by the test. The
// clips are short (a few frames), so a test can step a whole opening.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../ViewFixture.h"
#include "app/text/StringTableManager.h"
#include "battle/view/result/FightResultContent.h"
#include "battle/view/result/LoseResultContent.h"
#include "battle/view/result/PanelFightResult.h"
#include "battle/view/result/ResultContent.h"
#include "display/MotionXml.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/LayerSprite.h"
#include "display/panel/WidgetKit.h"
#include "display/text/UITextField.h"
#include "support/AtlasFiles.h"
#include "widgets/buttons/UIWidgetKit.h"

namespace vt::test {

// Keeps the message ids in order of arrival, repeats included, so that tests can count how often
// an event was raised.
struct ResultEvents : ICallback {
    void callback(const MessagePtr& m) override { names.push_back(m->getId()); }
    std::vector<std::string> names;
};

// The result screen's sounds, written down instead of played.
struct HeardSounds : FightResultSounds {
    // Holds a reference to the fixture's list, not a copy. The list must outlive the installed
    // player, which is why TearDown uninstalls it while the fixture still exists.
    explicit HeardSounds(std::vector<std::string>& into) : into(into) {}
    void play(const std::string& id) override { into.push_back(id); }
    std::vector<std::string>& into;
};

class ResultTest : public ViewTest {
protected:
    // The colours are written as RGBA with alpha last: RED, 0xFF0000FF, is read back by the pixel
    // tests as 255, 0, 0.
    static constexpr uint32_t DARK = 0x101010FF, GREEN = 0x00FF00FF, BLUE = 0x0000FFFF, YELLOW = 0xFFFF00FF,
                              WHITE = 0xFFFFFFFF, RED = 0xFF0000FF;

    void SetUp() override {
        // The base goes first because it provides the install folder the atlas is written to.
        ViewTest::SetUp();
        UIWidgetKit::install();
        std::vector<AtlasRegion> r = {{"Dummy", 4, 4, 0x00000000}};
        // Adds the numbered pieces of one sliced image: "item_grid9_0" with n = 9 gives
        // item_grid9_01 to item_grid9_09.
        auto slices = [&](const std::string& prefix, int n, uint32_t c, int h = 4) {
            for (int i = 1; i <= n; ++i) r.push_back({prefix + std::to_string(i), 4, h, c});
        };
        slices("button_common_grid9_0", 3, WHITE);
        slices("button_highlight_grid9_0", 3, WHITE);
        slices("button_disabled_grid9_0", 3, WHITE);
        // The only slices that are 60 px high and not 4, which leaves the pixel test of the hint
        // strip an area to sample.
        slices("black_arrow_grid9_0", 3, BLUE, 60);
        slices("blue_bevel_grid9_0", 3, BLUE);
        slices("white_line_bevel_grid9_0", 3, WHITE);
        slices("right_bg_grid9_0", 3, DARK);
        slices("result_hero_bg_grid9_0", 3, DARK);
        slices("item_grid9_0", 9, DARK);
        for (const char* n : {"black_grid9", "red_grid9", "star", "star_light", "light2", "money_icon",
                              "user_exp_bg", "lv_icon", "result_hero_bg_shadow"})
            r.push_back({n, 8, 8, DARK});
        // These three are larger and have a colour of their own, so that a single pixel tells an
        // earned star, an empty star and the experience title apart.
        r.push_back({"star_inst", 20, 20, YELLOW});
        r.push_back({"empty_star", 20, 20, RED});
        r.push_back({"exptitle", 20, 10, GREEN});
        writeAtlasFolder(roots->install, FightResultContent::TEXTURE_PATH, "result.png", r);
        // Installed before the panel exists, so that no sound of the panel goes to another player.
        FightResultSounds::install(std::make_shared<HeardSounds>(sounds));
        panel = std::make_shared<PanelFightResult>();
        panel->setSize(1280, 720);
        for (const auto& e : panel->eventList()) panel->addCallback(e, &events);
    }
    // The panel is cleared and disposed while the kit and sounds it uses are still installed. The
    // base comes last, as it takes down the stage and folders under all of this.
    void TearDown() override {
        panel->clearPanel();
        panel->dispose();
        FightResultSounds::install(nullptr);
        WidgetKit::install(nullptr);
        FightResultUiData::resetForTests();
        ViewTest::TearDown();
    }
    // A clip description of `frames` frames whose layers carry the symbols at their build positions (the
    // first symbol is built first), each layer standing still at its place (0, 0 unless given).
    void clip(const std::string& name, const std::vector<std::string>& symbols, int frames = 3,
              const std::map<size_t, std::pair<int, int>>& places = {}) {
        std::string config = "<Document>\n";
        // Runs backwards because the layers are built from the end of the config: the first symbol
        // has to be listed last. The index still counts build positions, so `places` uses the same
        // numbers as `symbols`.
        for (size_t i = symbols.size(); i-- > 0;) {
            // Named by position and not by symbol, since fillers such as "x" repeat and would
            // otherwise overwrite each other's file.
            const std::string layer = "l" + std::to_string(i);
            config += "  <Layer name=\"" + layer + "\"/>\n";
            auto at = places.count(i) ? places.at(i) : std::pair<int, int>{0, 0};
            // Two key frames, at 0 and at `frames`, hold the layer still. The duration is one more
            // because the count includes frame 0: 3 frames give indices 0 and 3 and a duration of
            // 4.
            roots->putInstall(name + "/" + layer + ".xml",
                              motionXml("x=\"" + std::to_string(at.first) + "\" y=\"" + std::to_string(at.second) +
                                            "\" scaleX=\"1\" scaleY=\"1\" symbolName=\"anim/" + symbols[i] + "\"",
                                        {{"index=\"0\" tweenSnap=\"true\""}, {"index=\"" + std::to_string(frames) + "\""}},
                                        "duration=\"" + std::to_string(frames + 1) + "\""));
        }
        roots->putInstall(name + "/config.xml", config + "</Document>\n");
        // Loads what was just written, so the layer files and the config must be on disk by now. A
        // second call with the same name replaces the entry.
        UIXmlInfoManager::instance().mapCommonInfoMulti[name] = MultiLayerMc::loadXmlInfoFromPath(name);
    }
    void loseClips() {
        // The fillers keep the named parts at their build positions. loseInfo is at 6 here and at
        // 5 in the time-up clip, which has one filler less, and both are placed at (640, 400).
        clip("panel_result_lose", {"x", "x", "bg2", "btn3", "btn2", "btn1", "loseInfo"}, 3, {{6, {640, 400}}});
        clip("panel_result_timesup", {"x", "bg2", "btn3", "btn2", "btn1", "loseInfo"}, 3, {{5, {640, 400}}});
    }
    // The win clip and its hero card; `places` puts more of their layers somewhere (build position of the win
    // clip, or 100 + that of the card).
    void winClip(int frames = 3, const std::map<size_t, std::pair<int, int>>& places = {}) {
        // All 24 positions are filled, and those without a name below keep a filler so that the
        // later ones do not move.
        std::vector<std::string> s(24, "x");
        s[0] = "blackbg";
        s[3] = "Dummy";
        s[7] = "item";
        s[8] = "exp";
        s[9] = "money";
        s[10] = "btns";
        s[12] = "star_1";
        // 14 holds the row of empty stars and 15 to 17 the three earned ones, which get places 100
        // px apart below.
        for (size_t i : {14, 15, 16, 17}) s[i] = "star_inst";
        for (size_t i : {18, 19, 20}) s[i] = "star_light";
        s[23] = "light2";
        std::map<size_t, std::pair<int, int>> win = {{15, {600, 100}}, {16, {700, 100}}, {17, {800, 100}}}, card;
        // Keys from 100 belong to the card, so 104 places its fifth symbol, exptitle. Smaller keys
        // go to the win clip and may override the star places set above.
        for (const auto& [at, place] : places) (at >= 100 ? card[at - 100] : win[at]) = place;
        clip("panel_result_panel", s, frames, win);
        clip("panel_result_hero", {"charDummy06", "x", "lv+expbar", "exptext", "exptitle"}, frames, card);
    }
    // The art takes some frames to arrive, so this steps up to 30 times. The win view serves as
    // the sign that the content is built, also in tests that show a loss.
    void open() {
        screen->addChild(panel);
        for (int i = 0; i < 30 && !content().winView(); ++i) step();
        ASSERT_TRUE(content().winView());
    }
    FightResultContent& content() const { return *panel->resultContent(); }

    // Sets no dataId, quality or portrait. A test that needs them adds them to the result.
    static std::shared_ptr<HeroUiData> hero(const std::string& id, int32_t level, double exp, double max) {
        auto h = std::make_shared<HeroUiData>();
        h->id = id;
        h->level = level;
        h->curExp = exp;
        h->maxExp = max;
        return h;
    }
    // A missing field and a field without text both give an empty string, so a counter that was
    // not made fails its comparison instead of crashing the test.
    static std::string text(const std::shared_ptr<UITextField>& f) { return f && f->text() ? *f->text() : ""; }

    std::shared_ptr<PanelFightResult> panel;
    ResultEvents events;
    std::vector<std::string> sounds;
};

}  // namespace vt::test
