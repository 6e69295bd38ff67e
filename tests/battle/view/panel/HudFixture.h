/*
 * Builds a battle panel that is not yet on the stage, so a test can give it values either before
 * or after its bars exist. SetUp writes the atlas, creates the panel and hooks the log to its
 * events; load() then stages the panel and steps frames until the top and bottom bars are there.
 * The accessors top(), bottom() and card() dereference those bars, so they may be used only after
 * load() has succeeded and until clearPanel() drops them. The static builders hero() and teams()
 * make the unit records the tests pass in.
 */
#pragma once
// The in-battle panel on a test stage with its atlas written by the test: every piece a solid colour, so the
// pixel checks can tell them apart. Events the panel raises are recorded by name.
#include <memory>
#include <string>
#include <vector>

#include "../ViewFixture.h"
#include "battle/view/panel/BattleBottom.h"
#include "battle/view/panel/BattleContent.h"
#include "battle/view/panel/BattleHeroEvent.h"
#include "battle/view/panel/BattleTop.h"
#include "battle/view/panel/PanelBattle.h"
#include "display/panel/WidgetKit.h"
#include "support/AtlasFiles.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/cards/CardUiData.h"

namespace vt::test {

// An event's id and its message share an index as long as both lists are cleared together; a test
// that clears only the names must not pair them by index afterwards.
struct EventLog : ICallback {
    void callback(const MessagePtr& m) override {
        names.push_back(m->getId());
        events.push_back(m);
    }
    std::vector<std::string> names;
    std::vector<MessagePtr> events;
};

class HudTest : public ViewTest {
protected:
    // Written as 0xRRGGBBAA with the alpha last, unlike the six-digit tints that portraits report
    // through color().
    static constexpr uint32_t YELLOW = 0xFFFF00FF, RED = 0xFF0000FF, BLUE = 0x0000FFFF, GREEN = 0x00FF00FF,
                              GREY = 0x808080FF, WHITE = 0xFFFFFFFF, CYAN = 0x00FFFFFF, MAGENTA = 0xFF00FFFF;

    void SetUp() override {
        ViewTest::SetUp();
        UIWidgetKit::install();
        std::vector<AtlasRegion> r = {{"Dummy", 4, 4, 0x00000000}};
        // Numbers the pieces from 1 and appends the number to the prefix: "black_grid9_0" with 9
        // gives black_grid9_01 to black_grid9_09.
        auto slices = [&](const std::string& prefix, int n, uint32_t c) {
            for (int i = 1; i <= n; ++i) r.push_back({prefix + std::to_string(i), 4, 4, c});
        };
        slices("black_grid9_0", 9, 0x202020FF);
        slices("black_white_border_grid9_0", 9, 0x303030FF);
        slices("button_bg_grid9_0", 9, 0x404040FF);
        slices("button_graphical_common_grid9_0", 9, 0x505050FF);
        slices("button_graphical_highlight_grid9_0", 9, 0x505050FF);
        slices("button_graphical_disabled_grid9_0", 9, 0x505050FF);
        slices("white_line_bevel_grid9_0", 3, WHITE);
        slices("yellow_line_bevel_grid9_0", 3, YELLOW);
        slices("red_line_bevel_grid9_0", 3, RED);
        slices("blue_line_bevel_grid9_0", 3, BLUE);
        for (const char* n : {"time_bg", "mode_bg", "hand_btn", "auto_btn", "close_icon", "power_bg", "pow",
                              "power_line_shadow", "skill_numx", "boss_bg", "boss_txt", "boss_dead_grid9", "white_grid9",
                              "blue_line_grid9", "yellow_line_grid9", "no_change_hero_zh-CN", "death_zh-CN",
                              "power_numx", "skill_num_bg", "selected", "btn_chat_graphic_icon", "emoji_01", "emoji_02",
                              "emoji_03"})
            r.push_back({n, 8, 8, GREY});
        for (char c = '0'; c <= '9'; ++c) {
            r.push_back({std::string("skill_num") + c, 10, 12, WHITE});
            r.push_back({std::string("power_num") + c, 10, 12, WHITE});
        }
        // The default portrait is as wide as h1 and h2 and differs from them only by colour; tests
        // that tell icons apart by width need other sizes, such as 44 or 46.
        r.push_back({"herodefaults", 40, 40, MAGENTA});
        r.push_back({"h1", 40, 40, GREEN});
        r.push_back({"h2", 40, 40, CYAN});
        r.push_back({"sk", 20, 20, WHITE});
        r.push_back({"buff_1", 20, 20, GREEN});
        r.push_back({"buff_2", 20, 20, GREEN});
        r.push_back({"debuff_1", 20, 20, RED});
        writeAtlasFolder(roots->install, BattleContent::TEXTURE_PATH, "battle.png", r);
        panel = std::make_shared<PanelBattle>();
        panel->setSize(1280, 720);
        // Only ids in eventList() reach the log, so an empty log says nothing about an event that
        // is not in that list.
        for (const auto& e : panel->eventList()) panel->addCallback(e, &log);
    }
    void TearDown() override {
        panel->clearPanel();
        panel->dispose();
        WidgetKit::install(nullptr);
        ViewTest::TearDown();
    }
    // Stages the panel and steps until its bars are built.
    void load() {
        screen->addChild(panel);
        for (int i = 0; i < 30 && !built(); ++i) step();
        // The assertion leaves only load() and not the calling test. In the message, a map size of
        // 99 stands for no map at all.
        ASSERT_TRUE(built()) << content().textureComplete() << " map " << (content().mapPanelToAtlas() ? content().mapPanelToAtlas()->size() : 99) << " top " << (content().top() != nullptr);
    }
    bool built() const { return content().loaded() && content().top() && content().bottom(); }
    BattleContent& content() const { return *panel->battleContent(); }
    BattleTop& top() const { return *content().top(); }
    BattleBottom& bottom() const { return *content().bottom(); }

    // The default cost of 2 means that skillNum(2) is just enough to make the skill ready.
    static std::shared_ptr<HeroUiData> hero(const std::string& id, const std::string& icon = "h1", int32_t power = 2) {
        auto h = std::make_shared<HeroUiData>();
        h->id = id;
        h->name = id;
        h->smallResID = icon;
        h->leaderSkill = std::make_shared<SkillUiData>();
        h->leaderSkill->smallResID = "sk";
        h->leaderSkill->power = power;
        return h;
    }
    // One card per pair: a lead and (when partner is not empty) its substitute.
    static std::vector<BattleHeroUiData> teams(const std::vector<std::pair<std::string, std::string>>& pairs) {
        // Leads get the green icon and substitutes the cyan one, so a pixel shows which of the two
        // is drawn. An empty second name leaves changeHero unset.
        std::vector<BattleHeroUiData> out;
        for (const auto& [lead, sub] : pairs) {
            BattleHeroUiData d;
            d.hero = hero(lead, "h1");
            if (!sub.empty()) d.changeHero = hero(sub, "h2");
            out.push_back(d);
        }
        return out;
    }
    BattleHero& card(size_t i) const { return *bottom().cards().at(i); }

    std::shared_ptr<PanelBattle> panel;
    EventLog log;
};

}  // namespace vt::test
