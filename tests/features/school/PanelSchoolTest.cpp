// The school screen headless on small atlases: values kept until the build, the map's bounds, markers by state
// (countdown colours, badges, grey, taps, overlap), the wobble's cycle, the dialogs' choices and refusals, and
// a read-back frame of the map with its markers.
#include <gtest/gtest.h>

#include <cmath>

#include "app/main/BaseModule.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "display/DisplayFixture.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/school/ui/PanelSchool.h"
#include "features/school/ui/School.h"
#include "features/school/ui/SchoolDialogs.h"
#include "features/school/ui/SchoolEventPanel.h"
#include "features/school/ui/SchoolGameMultiLayerMc.h"
#include "support/HeadlessGl.h"
#include "support/MessageRecorder.h"
#include "support/Pixels.h"
#include "widgets/buttons/UIWidgetKit.h"

using namespace vt;
using namespace vt::test;

namespace {

// Gives the ordinary marker card a colour of its own, so the frame read back in
// TheMapAndItsMarkersAreDrawn can tell the card from the black stage. That test expects the upper
// three bytes as red, green and blue, so change both together.
constexpr uint32_t MARKER_BLUE = 0x2040FFFF;

// Builds a record in map coordinates, not screen coordinates. The tests use state 0 for open, 1
// for completed and 2 for missed.
SchoolEventUiDataPtr record(const std::string& id, int32_t x, int32_t y, int32_t state = 0, bool special = false,
                            double secondsLeft = 3600) {
    auto r = std::make_shared<SchoolEventUiData>();
    r->id = id;
    r->x = x;
    r->y = y;
    r->state = state;
    r->isSpecial = special;
    // Server time counts in milliseconds, so the default 3600 seconds puts the end 3,600,000 ms
    // ahead. The end is fixed when the record is made, so advancing the clock afterwards shortens
    // the countdown.
    r->endTime = Utility::getServerTime() + secondsLeft * 1000;
    r->star = 2;
    return r;
}

// Prepares a loaded but unbuilt panel for each test. Tests choose when to call build(), which lets
// them set values on either side of it, and then drive frames with step() and time with the clock.
class PanelSchoolTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        BaseModule::resetForTests();
        UIMain::resetForTests();
        UIWidgetKit::install();
        PanelSchool::install();
        // Expected numbers depend on this size: with a 1280 by 720 view the map point can go no
        // further than (1280, 720).
        UIMain::instance()->setSize(1280, 720);
        std::vector<Region> common = {{"Dummy", 4, 4, 0}, {"white_grid9", 4, 4}, {"item_default", 8, 8}};
        for (const char* g : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0",
                              "button_common_red_grid9_0", "button_highlight_red_grid9_0", "button_disabled_red_grid9_0"})
            for (int i = 1; i <= 3; ++i) common.push_back({g + std::to_string(i), 4, 4});
        for (int i = 1; i <= 9; ++i) common.push_back({"item_grid9_0" + std::to_string(i), 4, 4});
        putAtlas("ui_assets/commonRes", "common.png", common);
        // The two card backgrounds have a size that matters, 154 by 179, because positions and
        // pixels are checked against it. The other regions need only exist under their names.
        std::vector<Region> school = {{"school_event_bg", 154, 179, MARKER_BLUE}, {"school_event_special_bg", 154, 179},
                                      {"event_quality_1", 8, 8},    {"btn_tips", 8, 8},
                                      {"btn_special_tips", 8, 8},   {"school_star", 8, 8},
                                      {"event_state_completed", 8, 8}, {"event_state_miss", 8, 8},
                                      {"dialog_bg", 8, 8},          {"time_bg", 8, 8}};
        for (int i = 1; i <= 3; ++i)
            for (const char* p : {"game_type_", "red", "blue"}) school.push_back({p + std::to_string(i), 8, 8});
        for (const char* v : {"WIN", "DRAW", "LOSE"}) school.push_back({v, 8, 8});
        putAtlas(IPanelSchool::FOLDER, "school.png", school);
        bool loaded = false;
        // Loading finishes through a callback, so frames are stepped until it fires, with 20 as
        // the limit to keep a failed load from hanging the test. If the assertion after the loop
        // fails, gtest skips the test body.
        UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { loaded = true; }));
        for (int i = 0; i < 20 && !loaded; ++i) step();
        ASSERT_TRUE(loaded);
        panel = std::dynamic_pointer_cast<PanelSchool>(UIMain::instance()->getPanel(IPanelSchool::ID));
        ASSERT_TRUE(panel);
        // The recorder is subscribed to every event the panel lists, which is what gives an empty
        // names() its meaning: none of those events was raised, not just the expected one.
        for (const auto& e : panel->eventList()) panel->addCallback(e, &events);
    }
    // The panel was given the address of events, so the test's reference and the UIMain instance
    // are let go here, while that member still exists. The base fixture goes last, the reverse of
    // SetUp.
    void TearDown() override {
        panel.reset();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        WidgetKit::install(nullptr);
        DisplayFixture::TearDown();
    }
    // Starts the build and steps up to 20 frames until the content reports it is done. The two
    // extra frames let work that follows the build settle before a test looks at it.
    void build() {
        panel->loadTextuer();
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
        step(2);
    }
    SchoolContent& content() { return *panel->schoolContent(); }
    // Looks the marker up afresh on each call, so it follows a new list given to initEventData.
    // The index is the place in markers(), and at() throws when it is out of range.
    SchoolEventPanel& marker(size_t i) { return *content().school()->markers().at(i); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& m : events.got) out.push_back(m->getId());
        return out;
    }
    // Null when nothing was recorded or when the newest message is not a SchoolEvent, so tests
    // assert it before reading its fields.
    std::shared_ptr<SchoolEvent> last() const {
        return events.got.empty() ? nullptr : std::dynamic_pointer_cast<SchoolEvent>(events.got.back());
    }
    static std::vector<RewardUiDataPtr> rewards(int n) {
        std::vector<RewardUiDataPtr> out;
        for (int i = 0; i < n; ++i) {
            auto r = std::make_shared<RewardUiData>();
            r->type = 601;
            r->id = r->rewardDataID = "i" + std::to_string(i);
            out.push_back(r);
        }
        return out;
    }
    static BattleDialogUiDataPtr line() {
        auto l = std::make_shared<BattleDialogUiData>();
        l->name = "Speaker";
        l->str = "...";
        return l;
    }

    std::shared_ptr<PanelSchool> panel;
    MessageRecorder events;
};

TEST(SchoolMapTest, TheMapPointStaysInsideTheMap) {
    // The wanted points fit a limit of 2560 - w by 1440 - h, with 0 as the lower bound: a 1920 by
    // 1080 view stops at (640, 360), and a view of 2560 by 1440 can only stand at (0, 0). The
    // third case starts from (1860, -320), so x is cut down to 1280 and y raised to 0.
    struct Case {
        int32_t x, y, w, h, wantX, wantY;
    } cases[] = {{2000, 1000, 1280, 720, 1280, 720}, {-50, 30, 1280, 720, 0, 30}, {2500 - 640, 100 - 420, 1280, 720, 1280, 0},
                 {100, 100, 2560, 1440, 0, 0}, {700, 800, 1920, 1080, 640, 360}};
    for (const auto& c : cases)
        EXPECT_EQ(SchoolContent::clampPoint(c.x, c.y, c.w, c.h), std::make_pair(c.wantX, c.wantY)) << c.x << "," << c.y;
}

TEST(SchoolMapTest, TheWobbleTurnsAndGrowsThenRestsForTheRestOfItsCycle) {
    double rotation = 0, scale = 1;
    std::vector<double> rotations, scales;
    for (int32_t f = 0; f < SchoolEventPanel::WOBBLE_CYCLE; ++f) {
        // rotation and scale carry over from one call to the next, so the frames have to be fed in
        // order from 0.
        SchoolEventPanel::wobbleStep(f, rotation, scale);
        rotations.push_back(rotation);
        scales.push_back(scale);
    }
    // Four steps of 0.0325 over frames 0 to 3 add up to 0.13. The sum is compared with a
    // tolerance; from frame 4 the scale is expected to be exactly 1.13.
    EXPECT_NEAR(scales[3], 1.13, 1e-9);
    EXPECT_EQ(scales[4], 1.13);
    EXPECT_EQ(rotations[8], -4);
    EXPECT_EQ(rotations[12], 6);
    EXPECT_EQ(rotations[15], 0);
    // By frame 15 three steps have been taken back, leaving 1.0325, so the scale must land on
    // exactly 1 at frame 16 and not drift on from one cycle to the next.
    EXPECT_NEAR(scales[15], 1.13 - 3 * 0.0325, 1e-9);
    for (int32_t f = 16; f < SchoolEventPanel::WOBBLE_CYCLE; ++f) {
        EXPECT_EQ(rotations[size_t(f)], 0) << f;
        EXPECT_EQ(scales[size_t(f)], 1) << f;
    }
}

TEST_F(PanelSchoolTest, ValuesGivenBeforeTheBuildAreAppliedByIt) {
    // Five ordinary records and one special one, with completed and missed states among the
    // ordinary ones: the count of 5 below shows that those are counted too.
    panel->initEventData({record("a", 300, 400, 0), record("b", 500, 400, 1), record("c", 700, 400, 2),
                          record("d", 900, 400, 0), record("e", 1100, 400, 0), record("s", 1300, 400, 0, true)});
    panel->setBgPoint(2000, 1000);
    // 3,723,000 ms is 1 hour, 2 minutes and 3 seconds, hence 01:02:03.
    panel->refreshTime(Utility::getServerTime() + 3'723'000);
    EXPECT_FALSE(content().built());
    build();
    EXPECT_EQ(content().school()->markers().size(), 6u);
    EXPECT_EQ(content().mapPoint(), std::make_pair(1280, 720));
    ASSERT_TRUE(content().commonCount()->text());
    EXPECT_NE(content().commonCount()->text()->find("5"), std::string::npos) << *content().commonCount()->text();
    EXPECT_NE(content().specialCount()->text()->find("1"), std::string::npos);
    EXPECT_EQ(content().refreshText()->text(), std::optional<std::string>("01:02:03"));
    // Uses up exactly the time that was left; the 40 frames after it show that the text stops at
    // zero instead of running below it.
    clock->advance(3'723'000);
    step(40);
    EXPECT_EQ(content().refreshText()->text(), std::optional<std::string>("00:00:00")) << "and it stays";
}

TEST_F(PanelSchoolTest, MarkersByStateCountdownColoursAndTaps) {
    build();
    // The text is hours and minutes, rounded up: 541 seconds is just over nine minutes and reads
    // 00:10, 540 is nine exactly and reads 00:09 in red, and 3599 rounds up to a full hour.
    struct Case {
        double secondsLeft;
        const char* text;
        bool red;
    } cases[] = {{541, "00:10", false}, {540, "00:09", true}, {3599, "01:00", false}};
    for (const auto& c : cases) {
        panel->initEventData({record("a", 2500, 100, 0, false, c.secondsLeft)});
        step(2);
        const auto& t = marker(0).countdownText();
        EXPECT_EQ(t->text(), std::optional<std::string>(c.text)) << c.secondsLeft;
        EXPECT_EQ(t->color() == ColorUtil::red(), c.red) << c.secondsLeft;
    }
    // The countdown stands at the anchor, the middle of the card's foot: under the card, not across its edge.
    ASSERT_TRUE(marker(0).background());
    const auto card = marker(0).background()->getBounds(nullptr), time = marker(0).countdownText()->getBounds(nullptr);
    EXPECT_GE(time.y, card.y + card.height) << "the card ends at the anchor";
    EXPECT_NEAR(time.x + time.width / 2, card.x + card.width / 2, 2) << "centred on the anchor";
    // A tap on the open marker at (2500, 100) moves the map to (1280, 0) and raises the click.
    marker(0).tap();
    // The same result as the third clampPoint case, reached here through a tap.
    EXPECT_EQ(content().mapPoint(), std::make_pair(1280, 0));
    ASSERT_TRUE(last());
    EXPECT_EQ(last()->getId(), IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_CLICK);
    EXPECT_EQ(last()->eventData->id, "a");

    // Kept in a variable because the last check compares pointers: the marker must still hold this
    // very record. The shared id "a" is what lets refreshEvent find the marker.
    auto done = record("a", 2500, 100, 1);
    panel->refreshEvent(done);
    EXPECT_TRUE(marker(0).badge());
    EXPECT_FALSE(marker(0).touchArea()) << "a completed marker takes no tap";
    EXPECT_EQ(marker(0).countdownText()->text().value_or(""), "");
    // Twenty frames go past the delay of 10 before a wobble starts, so a false result means that a
    // completed marker does not wobble, not that it is still waiting.
    step(20);
    EXPECT_FALSE(marker(0).wobbling());
    EXPECT_EQ(marker(0).rotation(), 0);

    panel->refreshEvent(record("nobody", 0, 0, 2));
    EXPECT_EQ(marker(0).record(), done) << "an unknown id changes nothing";
}

TEST_F(PanelSchoolTest, AnOpenMarkerWobblesAndAMissedOneIsGreyWithARedZero) {
    build();
    panel->initEventData({record("a", 600, 600, 0, false, 2)});
    step(9);
    EXPECT_FALSE(marker(0).wobbling()) << "it starts 10 frames after it is drawn";
    step(6);
    EXPECT_TRUE(marker(0).wobbling());
    clock->advance(2000);
    step(40);
    // Comparing the whole list proves that the end is raised once, although 40 frames ran after
    // the countdown reached zero.
    EXPECT_EQ(names(), std::vector<std::string>{IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_COUNTDOWN_END});
    auto missed = last()->eventData;
    // The end of the countdown only raises the event; the test then plays the receiver, setting
    // the missed state and handing the record back through refreshEvent.
    missed->state = 2;
    panel->refreshEvent(missed);
    EXPECT_EQ(marker(0).countdownText()->text(), std::optional<std::string>("00:00"));
    EXPECT_TRUE(marker(0).countdownText()->color() == ColorUtil::red());
    ASSERT_TRUE(marker(0).background());
    EXPECT_EQ(marker(0).background()->getVertexColor(0), SchoolEventPanel::MISSED_TINT);
    EXPECT_EQ(marker(0).badge()->getVertexColor(0), 0xFFFFFFu) << "the badge is not tinted";
    EXPECT_FALSE(marker(0).wobbling());
    // The marker had been wobbling, so its scale has to be put back to 1 when the wobble stops, or
    // it would stay enlarged.
    EXPECT_EQ(marker(0).scaleX(), 1);
}

TEST_F(PanelSchoolTest, TheSpecialMarkerOverANormalOneTakesTheTap) {
    build();
    // Both records share one map point, and the special one is given second, which makes it
    // marker(1).
    panel->initEventData({record("n", 800, 500), record("s", 800, 500, 0, true)});
    step(2);
    auto engine = headlessEngine(1280, 720);
    engine->stage().addChild(panel);
    step(2);
    // Touch the shared point through the stage: the later marker's area lies above.
    auto* hit = engine->stage().hitTest({800.0 - content().mapPoint().first, 500.0 - 40 - content().mapPoint().second}, true);
    // The touched point is 40 above the anchor, since the card stands on it, and the map point is
    // subtracted to turn map coordinates into stage ones. The hit may be a child of the touch
    // area, so the walk goes up through its parents. If nothing was hit it returns false, and the
    // check on the special marker fails.
    auto under = [&](const gpu::DisplayObject* area) {
        for (auto* o = hit; o; o = o->parent())
            if (o == area) return true;
        return false;
    };
    EXPECT_TRUE(under(marker(1).touchArea().get()));
    EXPECT_FALSE(under(marker(0).touchArea().get()));
}

TEST_F(PanelSchoolTest, ADialogueBoxChoiceIsRaisedAfterTheStoryHides) {
    build();
    auto r = record("a", 600, 600);
    panel->showEventDialogItem(r, {"one", "two", "three"}, line(), rewards(7));
    auto* d = content().dialogDialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(content().openDialog(), d);
    EXPECT_TRUE(content().touchArea()->visible());
    EXPECT_EQ(d->previewCards(), 5u) << "at most five rewards";
    EXPECT_EQ(d->x(), 435);

    d->pressBox(1);
    EXPECT_EQ(d->boxBackground(1)->x(), 21) << "pressed one pixel right";
    d->leaveBox(1);
    EXPECT_EQ(d->boxBackground(1)->x(), 20);
    EXPECT_EQ(d->chosen(), -1) << "a touch that left chooses nothing";
    EXPECT_EQ(content().openDialog(), d);

    // The story dialogue has no box on screen here (no dialogue art), so nothing fades: the choice ends the
    // dialog at once, as the end of the fade would.
    d->pressBox(3);
    d->releaseBox(3);
    ASSERT_TRUE(last());
    EXPECT_EQ(last()->getId(), IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_DIALOG_CLICK);
    // Boxes are numbered from 1, and the chosen number travels in gameType.
    EXPECT_EQ(last()->gameType, 3);
    EXPECT_EQ(last()->eventData, r);
    EXPECT_FALSE(content().openDialog());
    EXPECT_TRUE(content().touchable());
    EXPECT_FALSE(content().touchArea()->visible());
}

TEST_F(PanelSchoolTest, ARefusalOrATapBesideTheDialogRaisesNothing) {
    build();
    auto r = record("p", 600, 600);
    auto cost = rewards(1)[0];
    cost->name = "精金";
    cost->curAmount = 3;
    panel->showEventCostItem(r, cost, line(), "上交道具", "拒绝上交", {});
    content().costDialog()->clickRefuse();
    EXPECT_TRUE(names().empty());
    EXPECT_FALSE(content().openDialog());

    // The refusal closed the dialog, so it is shown again to try the second way out, a tap beside
    // it.
    panel->showEventCostItem(r, cost, line(), "上交道具", "拒绝上交", {});
    content().onOutsideTap();
    EXPECT_FALSE(content().touchArea()->visible());
    EXPECT_FALSE(content().openDialog());
    EXPECT_TRUE(names().empty());
    EXPECT_TRUE(content().touchable()) << "the map can be dragged again";

    // Opening another dialog takes the first down without its event.
    panel->showEventCostItem(r, cost, line(), "上交道具", "拒绝上交", {});
    panel->showEventGameItem(r, line(), {});
    EXPECT_EQ(content().openDialog(), content().gameDialog());
    // The game dialog takes a release without a press before it, and the box number again arrives
    // in gameType.
    content().gameDialog()->releaseBox(2);
    EXPECT_EQ(names(), std::vector<std::string>{IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_GAME_CLICK});
    EXPECT_EQ(last()->gameType, 2);
    // Stands in for a fade that ends after the choice has already been raised; the choice must not
    // be raised a second time.
    content().onStoryHidden();
    EXPECT_EQ(names().size(), 1u) << "a later end of the story raises nothing more";
}

TEST_F(PanelSchoolTest, TheMapAndItsMarkersAreDrawn) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().setColor(0x000000);
    panel->initEventData({record("a", 400, 400)});
    // With the map at (0, 0), map and screen coordinates are the same, so the record's position
    // can be used directly to pick pixels.
    panel->setBgPoint(0, 0);
    engine->stage().addChild(panel);
    build();
    step(3);
    engine->renderer().renderStage(engine->stage());
    auto bmp = engine->renderer().readBackBuffer();
    // A card of 154 by 179, centred on and ending at (400, 400), covers x 323 to 477 and y 221 to
    // 400. (400, 300) therefore lies inside it, and (300, 300) is 23 pixels left of its edge.
    EXPECT_TRUE(near(at(bmp, 400, 400 - 100), {0x20, 0x40, 0xFF}, 12)) << "inside the marker's background";
    EXPECT_TRUE(near(at(bmp, 400 - 100, 400 - 100), {0, 0, 0}, 8)) << "beside it";
}

TEST_F(PanelSchoolTest, TheMoviesHoldersAreFoundByPlaceAndNameAndEachShowingReplacesTheirContent) {
    build();
    auto mc = SchoolGameMultiLayerMc::createPath(&content());
    // The layers as the movie builds them: place 3 holds a layer of another name and gets no holder.
    for (const char* name : {"bg", "vs", "c1", "other", "b1", "r2", "flash", "LOSE"})
        mc->createNormalLayer(name, XmlNode{}, nullptr, nullptr, 1, nullptr);
    using H = SchoolGameMultiLayerMc;
    // Places count from 0, so "c1" is at 2 and "other" at 3. The speaker's card finds the wrong
    // name at its place and has no holder, while the other four are found.
    EXPECT_TRUE(mc->holder(H::PLAYER_CARD));
    EXPECT_FALSE(mc->holder(H::SPEAKER_CARD));
    EXPECT_TRUE(mc->holder(H::OTHER_HAND));
    EXPECT_TRUE(mc->holder(H::PLAYER_HAND));
    EXPECT_TRUE(mc->holder(H::VERDICT));
    ASSERT_EQ(mc->layers().size(), 8u);
    EXPECT_EQ(mc->layers()[2]->aniContent(), mc->holder(H::PLAYER_CARD));
    // Shown twice on the same movie, and with the speaker's holder absent, so a missing holder has
    // to be passed over. Content that was added without removing the first game's would leave two
    // children in a holder.
    mc->showGameResult(IPanelSchool::GAME_TYPE_WIN, "p", "s", 1, 2);
    mc->showGameResult(IPanelSchool::GAME_TYPE_LOSE, "p", "s", 3, 3);
    for (auto h : {H::PLAYER_CARD, H::OTHER_HAND, H::PLAYER_HAND, H::VERDICT})
        EXPECT_EQ(mc->holder(h)->numChildren(), 1) << "the second game's content only, holder " << h;
}

}  // namespace
