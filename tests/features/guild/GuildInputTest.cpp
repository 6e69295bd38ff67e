// The guild's chat line and declaration as a player sends them: the home view's chat button and the information
// view's modify button open the shared input screen, the player types into its field, and a press at the send
// button goes to the window first, where the classic overlay with the field takes what falls on its objects,
// and then to the GPU stage. The send button must be left to the stage, or nothing is ever sent.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GuildScreenFixture.h"
#include "app/ui/GpuMain.h"
#include "display/classic/UI2DTextField.h"
#include "display/texture/UITextFieldTextureManager.h"
#include "features/guild/GuildViews.h"
#include "features/guild/SocietyModule.h"
#include "platform/overlay/GpuOverlay.h"
#include "platform/overlay/Sprite.h"
#include "screens/base/SharedScreens.h"
#include "screens/input/InputContent.h"
#include "screens/input/PanelInput.h"
#include "widgets/buttons/UISimpleButton.h"

using namespace vt;
using namespace vt::test;

namespace {

GuildUiDataPtr guildView(const std::string& id) {
    auto g = std::make_shared<GuildUiData>();
    g->id = id;
    g->name = "公会" + id;
    g->level = 2;
    return g;
}

class GuildInputTest : public GuildScreenFixture {
protected:
    void SetUp() override {
        GuildScreenFixture::SetUp();
        SharedScreens::install();
        // The bitmap font draws A and B: the field keeps only what it can draw.
        putAtlas("ui_assets/font", "font.png", {{"65", 10, 20}, {"66", 10, 20}});
        bool font = false;
        UITextFieldTextureManager::instance().loadTextures(Fn<void()>([&] { font = true; }));
        for (int i = 0; i < 5 && !font; ++i) step();
        ASSERT_TRUE(font);
        std::vector<Region> common = {{"Dummy", 4, 4}, {"black_grid9", 8, 8}, {"btn_chat_graphic_icon", 60, 60}};
        for (int i = 1; i <= 9; ++i) common.push_back({"blue_grid9_0" + std::to_string(i), 8, 8});
        for (const char* g : {"button_graphical_common_grid9_0", "button_graphical_highlight_grid9_0", "button_graphical_disabled_grid9_0"})
            for (int i = 1; i <= 3; ++i) common.push_back({g + std::to_string(i), 107, 32});  // stacked
        ASSERT_NO_FATAL_FAILURE(openGuild(common));
        // The UI root's top layer, where the input screen opens, is on the stage too; the overlay's layer on
        // the overlay's stage, as the program puts them.
        engine->stage().addChild(UIMain::instance());
        overlay = std::make_unique<overlay::GpuOverlay>(*engine, false);
        overlay->stage().addChild(GpuMain::layer2d());
    }
    void TearDown() override {
        GpuMain::layer2d()->removeFromParent();
        overlay.reset();
        UIMain::instance()->removeFromParent();
        GuildScreenFixture::TearDown();
    }
    std::shared_ptr<InputContent> input() {
        auto p = std::dynamic_pointer_cast<PanelInput>(UIMain::instance()->cachedPanel(UiConstant::PANEL_INPUT));
        return p ? p->inputContent() : nullptr;
    }
    // The window's press and release at a stage point (the window is the stage's size): what the overlay does
    // not take goes on to the GPU stage as a touch.
    void click(double x, double y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(x);
        e.button.y = int(y);
        const bool pressTaken = overlay->handleEvent(e);
        e.type = SDL_MOUSEBUTTONUP;
        const bool releaseTaken = overlay->handleEvent(e);
        if (!pressTaken) touches->touch(0, gpu::TouchPhase::BEGAN, x, y);
        if (!releaseTaken) touches->touch(0, gpu::TouchPhase::ENDED, x, y);
        step(2);
    }

    std::unique_ptr<overlay::GpuOverlay> overlay;
};

}  // namespace

// Each opener of the input screen: typed text and a click at the send button's middle reach the guild's event.
TEST_F(GuildInputTest, AClickOnTheSendButtonSendsTheTypedLine) {
    struct Case {
        const char* name;
        std::function<void()> open;
        std::string event;
    } cases[] = {
        {"chat",
         [this] {
             content().index().guildData(guildView("g"));
             content().index().setNoticeAry({});
             panel->showPanel(IPanelGuild::GUILD_PANEL_INDEX);
             step(20);
             content().index().pressSendChat();
         },
         SocietyModule::EVENT_SEND_CHAT},
        {"declaration",
         [this] {
             panel->showPanel(IPanelGuild::GUILD_PANEL_INFO);
             content().info().showGuildDetail(guildView("g"), "旧公告");
             step(20);
             content().info().pressModifyNotice();
         },
         SocietyModule::EVENT_SUBMIT_NOTICE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        step(10);
        auto in = input();
        ASSERT_TRUE(in && in->field());
        auto send = in->sendButton();
        ASSERT_TRUE(send) << "the input screen has no send button";
        auto skin = send->skinLayer();
        ASSERT_TRUE(skin && skin->stage()) << "the send button is not on the stage";
        in->field()->userInsert("AB");
        ASSERT_TRUE(in->sendEnabled());
        events.got.clear();
        const auto box = skin->getBounds(nullptr);
        click(box.x + box.width / 2, box.y + box.height / 2);
        ASSERT_FALSE(events.got.empty()) << "the click sent nothing";
        EXPECT_EQ(events.got.back()->getId(), c.event);
        EXPECT_EQ(UIMain::instance()->topLayer()->name(), "") << "the input screen has gone";
    }
}
