// The development build's GM console in the program, driven through the window's events as a player drives it:
// the corner tap opens it, the line is typed into its field and sent with Enter. "guide offSave" keeps the
// tutorial off across a restart of the program on the same storage folder, and a server line reaches the local
// zone server (started the development way, every account a GM), whose grant lands on the stored player and on
// the one the client shows.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ZoneServer.h"
#include "battle/flow/FightModule.h"
#include "core/base/CoreConstant.h"
#include "features/home/ui/PanelHome.h"
#include "features/system/DebugMessagePanel.h"
#include "features/tutorial/GuideModule.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "support/RoadFixture.h"
#include "vantor/Program.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {
namespace {

class DevConsoleRoadTest : public test::RoadFixture {
protected:
    void SetUp() override {
        devMode_ = CoreConstant::DEVELOPMENT_MODE;
        CoreConstant::DEVELOPMENT_MODE = true;
        RoadFixture::SetUp();
    }
    void TearDown() override {
        RoadFixture::TearDown();
        DebugMessagePanel::resetForTests();
        CoreConstant::DEVELOPMENT_MODE = devMode_;
    }
    void tuneZone(zone::ZoneServerOptions& o) override { o.gmEveryAccount = true; }

    static ProgramOptions windowOptions() {
        ProgramOptions o = options();
        o.width = 960;
        o.height = 640;
        o.watchWindow = true;  // the overlay hears the window's events by SDL's event watch, as in the program
        return o;
    }
    // A process starting again: the console, the settings store and the tutorial switch are made anew from the
    // storage folder, which stays.
    void restartClient() {
        DebugMessagePanel::resetForTests();
        freshClient();
        GuideModule::resetSwitchForTests();
    }

    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void tapAt(Program& p, double x, double y) override {
        int w = 0, h = 0;
        p.engine().context().windowSize(w, h);
        const auto& st = p.engine().stage();
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.clicks = 1;
        e.button.x = int(std::lround(x * w / st.stageWidth()));
        e.button.y = int(std::lround(y * h / st.stageHeight()));
        ASSERT_NO_FATAL_FAILURE(push(e));
        frames(p, 4);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        ASSERT_NO_FATAL_FAILURE(push(e));
        frame(p);
    }
    // Opens the console by its corner, taps its field, types the line and presses Enter.
    void typeLine(Program& p, const std::string& line) {
        auto& console = DebugMessagePanel::instance();
        if (!console->logViewOpen()) {
            ASSERT_NO_FATAL_FAILURE(tapAt(p, 8, 8));
        }
        ASSERT_TRUE(console->logViewOpen()) << "the corner tap did not open the console";
        const auto field = console->commandLine()->getBounds(nullptr);
        ASSERT_NO_FATAL_FAILURE(tapAt(p, field.x + 10, field.y + field.height / 2));
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        for (size_t at = 0; at < line.size(); at += sizeof(text.text.text) - 1) {
            const std::string piece = line.substr(at, sizeof(text.text.text) - 1);
            std::fill(std::begin(text.text.text), std::end(text.text.text), '\0');
            std::copy(piece.begin(), piece.end(), text.text.text);
            ASSERT_NO_FATAL_FAILURE(push(text));
        }
        frame(p);
        ASSERT_EQ(console->commandLine()->text(), line);
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event key{};
            key.type = type;
            key.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            key.key.keysym.sym = SDLK_RETURN;
            ASSERT_NO_FATAL_FAILURE(push(key));
            frame(p);
        }
    }
    static bool consoleShows(const std::string& text) {
        for (const auto& l : DebugMessagePanel::instance()->lines())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    bool devMode_ = false;
};

}  // namespace

TEST_F(DevConsoleRoadTest, GuideOffSaveHoldsAcrossARestartAndAServerLineGrantsOnTheZone) {
    freshClient();
    GuideModule::resetSwitchForTests();  // as a first start reads it: nothing stored
    {
        Program program(windowOptions());
        ASSERT_NO_FATAL_FAILURE(reachCover(program));
        ASSERT_FALSE(GuideModule::guideDisable()) << "the sample's tutorial is on before the line";
        ASSERT_NO_FATAL_FAILURE(typeLine(program, "guide offSave"));
        EXPECT_TRUE(consoleShows("change guide to offSave"));
        EXPECT_TRUE(GuideModule::guideDisable());
    }

    restartClient();
    Program again(windowOptions());
    EXPECT_TRUE(GuideModule::guideDisable()) << "the restarted program does not read the stored choice";
    ASSERT_NO_FATAL_FAILURE(reachCover(again));
    ASSERT_NO_FATAL_FAILURE(loginAsGuest(again));
    ASSERT_NO_FATAL_FAILURE(reachCreatePlayer(again));
    auto confirm = std::dynamic_pointer_cast<UISimpleButton>(create->createContent()->openingMovie()->confirmButton);
    ASSERT_TRUE(confirm);
    tap(again, *confirm->skinLayer());
    ASSERT_TRUE(until(again, [&] { return FightModule::instance()->isFighting() || onPanel(PanelHome::ID); }, 2500));
    EXPECT_FALSE(FightModule::instance()->isFighting()) << "the tutorial's first battle came back";
    ASSERT_TRUE(onPanel(PanelHome::ID));
    account = server->store().find("guest_" + TalvLocalPlatformManager::deviceId());
    ASSERT_TRUE(account && account->user);
    frames(again, 60);
    EXPECT_FALSE(account->user->guideStep.count("step_n00")) << "a tutorial step was saved";

    // A line that is no client command goes to the zone server; its grant is answered once it is stored.
    const double shown = UserManager::instance().user->money(), kept = account->user->money;
    ASSERT_NO_FATAL_FAILURE(typeLine(again, "addreward 100 x 1000"));
    ASSERT_TRUE(until(again, [&] { return consoleShows("[GM COMMAND] command:addreward 100 x 1000 result:"); }, 300))
        << "no answer from the zone server";
    EXPECT_TRUE(consoleShows("granted"));
    EXPECT_EQ(server->store().find(account->loginId)->user->money, kept + 1000);
    EXPECT_EQ(UserManager::instance().user->money(), shown + 1000);
    EXPECT_EQ(DebugMessagePanel::instance()->commandLine()->text(), "addreward 100 x 1000") << "the field keeps the line";
}

}  // namespace vt
