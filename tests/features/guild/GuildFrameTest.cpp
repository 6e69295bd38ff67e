// The guild screen's frame, headless: a sub-view switch fades the new view in and lets it join the frame at the
// fade's end, the view already shown stays as it is, and the top bar's back leads from the other guilds to the
// details, from the information view, patrol and bounty to the home view, without a request. The top bar under
// the screen takes the guild's layout (its back button alone, drawn beside the title) and its back steps back;
// the applicant-level dialog slides in on the information view's animation layer, takes digits only, takes the
// taps meant for the view beneath while it shows and closes as the first step back. The information view's tab
// pictures move their highlight with the tap; the home's patrol plate takes the tap, its chat button stands
// bottom right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/base/UiConstant.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/classic/UI2DTextField.h"
#include "display/panel/LayerSprite.h"
#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "display/texture/UITextFieldTextureManager.h"
#include "features/guild/SocietyModule.h"
#include "features/guild/ui/GuildBounty.h"
#include "features/guild/ui/GuildIndex.h"
#include "features/guild/ui/GuildInfo.h"
#include "features/guild/ui/GuildListItems.h"
#include "features/guild/ui/GuildModifyApplyLimitLevel.h"
#include "features/guild/ui/GuildPatrol.h"
#include "features/guild/ui/GuildSearch.h"
#include "features/guild/ui/PanelGuild.h"
#include "model/view/UserInfoUiData.h"
#include "screens/base/SharedScreens.h"
#include "screens/top/PanelTop.h"
#include "support/DrawnPictures.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/ShortMotions.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UITabButton.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

const Rgb BAND{64, 64, 160};
const Rgb BACK_ICON{255, 160, 32};
const Rgb TITLE{32, 255, 32};

class GuildFrameTest : public ScreenFixture<PanelGuild> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        GuildScreens::install();
        std::vector<Region> common = {{"Dummy", 4, 4, 0x00000000},
                                            {"black_grid9", 8, 8, 0x6B6BFFFF},
                                            {"btn_back_graphic_icon", 60, 60, 0xFFA020FF},
                                            {"guild_title_txt", 40, 20, 0x20FF20FF},
                                            {"guild_jion_txt", 60, 30, 0xFF2020FF},
                                            {"guild_creat_txt", 60, 30, 0x20A0FFFF},
                                            {"btn_tips", 24, 24, 0xFF2020FF},
                                            {"cash_icon", 40, 40, 0x20E0E0FF},
                                            {"bonus_activity_txt_bg", 16, 12, 0xA020A0FF},
                                            {"guild_icon", 40, 40, 0xE08020FF},
                                            {"guild_xlicon", 60, 60, 0x20E080FF},
                                            {"guild_info_txt", 60, 30, 0xFF8080FF},
                                            {"guild_member_txt", 62, 30, 0x80FF80FF},
                                            {"guild_apply_list_txt", 64, 30, 0x8080FFFF}};
        for (const char* g : {"tab_bg_grid9_0", "tab_select_bg_grid9_0", "tab_bg_disabled_grid9_0"})
            for (int i = 1; i <= 9; ++i) common.push_back({g + std::to_string(i), 8, 8, 0x303030FF});
        for (int i = 1; i <= 9; ++i) common.push_back({"white_grid9_0" + std::to_string(i), 8, 8, 0xC0C0C0FF});
        for (int i = 1; i <= 3; ++i) common.push_back({"white_line_grid9_0" + std::to_string(i), 8, 2, 0xE0E0E0FF});
        for (int i = 1; i <= 9; ++i) common.push_back({GuildSearch::INPUT_FRAME + std::to_string(i), 8, 8, 0x2060E0FF});
        // The windows' body nearly black, so that the rows' bands over it keep their colour.
        for (int i = 1; i <= 9; ++i) common.push_back({"bg_grid9_0" + std::to_string(i), 8, 8, 0x141414FF});
        // Plain buttons grey, red ones red.
        for (int i = 1; i <= 3; ++i) {
            // As tall as the real art's plain button (84), so that a column of them shows how they stack.
            common.push_back({"button_common_grid9_0" + std::to_string(i), 8, 84, 0x808080FF});
            common.push_back({"button_common_red_grid9_0" + std::to_string(i), 8, 8, 0xE02020FF});
            common.push_back({"button_common_yellow_grid9_0" + std::to_string(i), 8, 8, 0xE0E020FF});
        }
        // The graphical button's skin takes its touches (its icon does not).
        for (int i = 1; i <= 9; ++i) {
            common.push_back({"black_grid9" + std::to_string(i), 8, 8, 0x6B6BFFFF});
            common.push_back({"button_graphical_common_grid9_0" + std::to_string(i), 12, 12, 0x404040FF});
        }
        ASSERT_NO_FATAL_FAILURE(openPanel(IPanelGuild::ID, common));
        engine = headlessEngine(1280, 720);
        engine->stage().setColor(0x000000);
        // The top bar below the screen, as the UI root puts it, in the home's layout until the guild shows.
        top = std::make_shared<PanelTop>();
        top->setSize(1280, 720);
        engine->stage().addChild(top);
        top->loadTextuer();
        step(3);
        top->setType(PanelTop::TYPE_ALL_NONE);
        top->showAni();
        step(30);
        panel->addTop(top.get(), true);
        engine->stage().addChild(panel);
        panel->loadTextuer();
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
        events.got.clear();
    }
    void TearDown() override {
        UIXmlInfoManager::instance().mapCommonInfo.clear();
        panel->removeFromParent();
        top->removeFromParent();
        top->dispose();
        top.reset();
        engine.reset();
        ScreenFixture::TearDown();
    }
    GuildContent& content() { return *panel->guildContent(); }
    void back() {
        content().pressBack();
        step(10);
    }
    image::Bitmap draw() {
        engine->renderer().renderStage(engine->stage());
        return engine->renderer().readBackBuffer();
    }
    // A finger down and up at a stage point.
    void tapAt(double x, double y) {
        auto& t = engine->touchProcessor();
        t.touch(0, gpu::TouchPhase::BEGAN, x, y);
        step(2);
        t.touch(0, gpu::TouchPhase::ENDED, x, y);
        step(10);
    }
    // The font of the classic fields: digits and two letters, so that what is typed is read back.
    void loadFont() {
        std::vector<Region> glyphs;
        // The name checks' ideographs too: 一 二 三 四 五 六 七 八.
        for (int c : {48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 97, 120, 19968, 20108, 19977, 22235, 20116, 20845, 19971,
                      20843})
            glyphs.push_back({std::to_string(c), 10, 20});
        putAtlas("ui_assets/font", "font.png", glyphs);
        bool done = false;
        UITextFieldTextureManager::instance().loadTextures(Fn<void()>([&] { done = true; }));
        for (int i = 0; i < 5 && !done; ++i) step();
        ASSERT_TRUE(done);
    }
    gpu::Rectangle backBox() {
        auto back = top->topContent()->button(TopContent::BACK);
        return back ? back->skinLayer()->getBounds(nullptr) : gpu::Rectangle{};
    }
    // Where the back button's icon is drawn inside the button's box (empty when it is not).
    gpu::Rectangle backIconDrawn(const image::Bitmap& shot) {
        const auto r = backBox();
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x)
                if (near(at(shot, x, y), BACK_ICON, 8)) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        return x1 < 0 ? gpu::Rectangle{} : gpu::Rectangle{double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
    }
    // The bar's back button, drawn, pressed as its release does (the bar calls what the screen registered).
    void pressTopBack() {
        ASSERT_GT(backIconDrawn(draw()).width, 20) << "the top bar's back button is not drawn";
        top->topContent()->clickBack();
        step(10);
    }
    std::unique_ptr<gpu::Engine> engine;
    std::shared_ptr<PanelTop> top;
};

std::vector<GuildApplyUiDataPtr> applicants(int n) {
    std::vector<GuildApplyUiDataPtr> out;
    for (int i = 0; i < n; ++i) {
        auto a = std::make_shared<GuildApplyUiData>();
        a->id = "p" + std::to_string(i);
        a->name = "申请" + std::to_string(i);
        a->level = 10;
        out.push_back(a);
    }
    return out;
}

std::vector<GuildUiDataPtr> guilds(int n) {
    std::vector<GuildUiDataPtr> out;
    for (int i = 0; i < n; ++i) {
        auto g = std::make_shared<GuildUiData>();
        g->id = "g" + std::to_string(i);
        out.push_back(g);
    }
    return out;
}

}  // namespace

// Each tab shows its picture upright over a plain tab, no label over it; the current tab's picture is tinted
// yellow, the other's white, and the tint follows a touch; the rule runs under the row.
TEST_F(GuildFrameTest, TheJoinAndCreateTabsDrawTheirPicturesUprightAndTintTheCurrentOne) {
    content().showPanel(IPanelGuild::GUILD_PANEL_SEARCH);
    step(30);
    auto group = content().tabGroup();
    ASSERT_TRUE(group);
    ASSERT_EQ(group->tabs().size(), 2u);
    ASSERT_EQ(group->icons().size(), 2u);
    const double widths[] = {60, 60};
    for (size_t i = 0; i < 2; ++i) {
        const auto& tab = group->tabs()[i];
        EXPECT_FALSE(tab->caption()) << "tab " << i;
        EXPECT_FALSE(tab->icon()) << "tab " << i << ": the picture is not slanted with the tab";
        const auto& icon = group->icons()[i];
        ASSERT_TRUE(icon) << "tab " << i;
        EXPECT_DOUBLE_EQ(icon->width(), widths[i]) << "tab " << i;
        EXPECT_DOUBLE_EQ(icon->skewX(), 0) << "tab " << i;
    }
    EXPECT_EQ(group->icons()[0]->color(), ColorUtil::yellow()[0]);
    EXPECT_EQ(group->icons()[1]->color(), ColorUtil::white()[0]);
    const auto rules = test::named(test::widgetPictures(*group), "white_line_grid9_0");
    ASSERT_EQ(rules.size(), 1u) << "the rule under the tabs";
    EXPECT_DOUBLE_EQ(rules[0].box.height, 2);
    group->setCurTab(IPanelGuild::GUILD_PANEL_CREAT);
    EXPECT_EQ(group->icons()[0]->color(), ColorUtil::white()[0]);
    EXPECT_EQ(group->icons()[1]->color(), ColorUtil::yellow()[0]);
}

// The typing fields live on the overlay and draw nothing on the stage: each stands on a frame that shows where
// to type.
TEST_F(GuildFrameTest, TheSearchAndNameFieldsStandOnTheirInputFrames) {
    struct Case {
        int32_t view;
        std::function<std::shared_ptr<UI2DTextField>()> field;
    };
    const Case cases[] = {{IPanelGuild::GUILD_PANEL_SEARCH, [&] { return content().search().field(); }},
                          {IPanelGuild::GUILD_PANEL_CREAT, [&] { return content().creat().field(); }}};
    content().search().setSearchList(guilds(3));
    for (const auto& c : cases) {
        panel->showPanel(c.view);
        step(30);
        const auto f = c.field();
        ASSERT_TRUE(f) << "view " << c.view;
        const auto shot = draw();
        // The frame's colour, a little darkened where the window's translucent parts lie over it.
        const auto under = at(shot, int(f->x()) + 20, int(f->y()) + 17);
        EXPECT_TRUE(near(under, {0x20, 0x60, 0xE0}, 48))
            << "view " << c.view << ": no frame under the field: " << int(under.r) << "," << int(under.g) << "," << int(under.b);
    }
}

// The frame's background holder stands on the UI root's background layer from the load on and leaves it with the
// way back home; disposing the screen empties the holder.
TEST_F(GuildFrameTest, TheBackgroundHolderJoinsTheUiBackgroundAtLoadAndLeavesItOnTheWayHome) {
    const auto& layer = UIMain::instance()->bgLayer();
    const auto holder = content().backgroundHolder();
    ASSERT_TRUE(layer && holder);
    EXPECT_EQ(holder->parent(), layer.get());
    content().showPanel(IPanelGuild::GUILD_PANEL_SEARCH);
    step(30);
    back();
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_EQ(holder->parent(), nullptr);
    holder->addChild(gpu::Sprite::create());
    panel->clearPanel();
    EXPECT_EQ(holder->numChildren(), 0);
}

TEST_F(GuildFrameTest, ASwitchFadesTheViewInAndItJoinsTheFrameAtTheEndTheShownOneStaysPut) {
    installShortMotions();  // the panel fade-in lasts six frames
    content().search().setSearchList(guilds(3));
    panel->showPanel(IPanelGuild::GUILD_PANEL_SEARCH);
    EXPECT_FALSE(content().viewShown()) << "the new view fades in first";
    step(2);
    EXPECT_FALSE(content().viewShown()) << "half-way";
    const int rowX = GuildSearch::SEARCH_LIST_X + 400, rowY = GuildSearch::SEARCH_LIST_Y + 50;
    step(8);
    EXPECT_TRUE(content().viewShown()) << "in the frame once the fade has ended";
    step(2);
    EXPECT_TRUE(near(at(draw(), rowX, rowY), BAND, 8)) << "its rows in place";

    panel->showPanel(IPanelGuild::GUILD_PANEL_SEARCH);
    EXPECT_TRUE(content().viewShown()) << "the view shown already plays no fade";

    // A redraw during the fade hands it to the new view, which still joins at the end.
    panel->showPanel(IPanelGuild::GUILD_PANEL_PATROL);
    step(2);
    content().patrol().setVipLevel(1, 0.1);
    content().patrol().showHeroList({}, {});
    EXPECT_FALSE(content().viewShown());
    step(10);
    EXPECT_TRUE(content().viewShown());
}

TEST_F(GuildFrameTest, BackFromTheOtherGuildsShowsTheDetailsThenTheHomeAndPatrolAndBountyLeadHome) {
    struct Case {
        int from;
        bool others;
        std::vector<int> after;  // the view shown after each back
        const char* what;
    };
    const Case cases[] = {
        {IPanelGuild::GUILD_PANEL_INFO, true, {IPanelGuild::GUILD_PANEL_INFO, IPanelGuild::GUILD_PANEL_INDEX},
         "the other guilds: first the details, then home"},
        {IPanelGuild::GUILD_PANEL_INFO, false, {IPanelGuild::GUILD_PANEL_INDEX}, "the details lead home"},
        {IPanelGuild::GUILD_PANEL_PATROL, false, {IPanelGuild::GUILD_PANEL_INDEX}, "patrol leads home"},
        {IPanelGuild::GUILD_PANEL_BOUNTY, false, {IPanelGuild::GUILD_PANEL_INDEX}, "bounty leads home"}};
    for (const auto& c : cases) {
        panel->showPanel(IPanelGuild::GUILD_PANEL_INDEX);
        panel->showPanel(c.from);
        if (c.others) content().info().showOtherGuildList(guilds(2));
        else if (c.from == IPanelGuild::GUILD_PANEL_INFO) content().info().showGuildDetail(guilds(1)[0], "");
        step(10);
        events.got.clear();
        for (size_t i = 0; i < c.after.size(); ++i) {
            back();
            EXPECT_EQ(panel->shownPanel(), c.after[i]) << c.what << ", back " << i + 1;
        }
        if (c.others) {
            EXPECT_EQ(content().info().infoTab(), 0) << c.what << ": the details";
        }
        EXPECT_TRUE(events.got.empty()) << c.what << ": nothing is asked of the server";
    }
}

// The information view's tab row is the pictures of the tabs the player's position has; a tap moves the
// highlight at once and asks the module, and the view shown stays until the answer.
TEST_F(GuildFrameTest, TheInformationTabsArePicturesWhoseHighlightMovesWithTheTap) {
    // The three pictures are 60, 62 and 64 wide: a tab's icon tells by its width which one it is.
    struct Case {
        int32_t post;
        std::vector<double> pictures;
    };
    const Case cases[] = {{GuildMembersUiData::GUILD_MEMBERS, {60, 62}},
                          {GuildMembersUiData::GUILD_ELDERS, {60, 62, 64}},
                          {GuildMembersUiData::GUILD_MASTER, {60, 62, 64}}};
    for (const auto& c : cases) {
        panel->showPanel(IPanelGuild::GUILD_PANEL_INFO);
        auto self = std::make_shared<GuildMembersUiData>();
        self->guildPost = c.post;
        content().info().mySelfData(self);
        content().info().showGuildDetail(guilds(1)[0], "");
        step(10);
        auto tabs = content().info().infoTabs();
        ASSERT_TRUE(tabs) << "position " << c.post;
        ASSERT_EQ(tabs->tabs().size(), c.pictures.size()) << "position " << c.post;
        for (size_t i = 0; i < c.pictures.size(); ++i) {
            ASSERT_TRUE(tabs->icons()[i]) << "position " << c.post << ", tab " << i;
            EXPECT_DOUBLE_EQ(tabs->icons()[i]->width(), c.pictures[i]) << "position " << c.post << ", tab " << i;
            EXPECT_FALSE(tabs->tabs()[i]->caption()) << "no label over the picture";
        }
        EXPECT_EQ(tabs->curParam.value_or(-1), GuildInfo::TAB_DETAIL);
        const double rowW = UITabGroup::tabX(c.pictures.size() - 1, GuildInfo::TAB_W) + GuildInfo::TAB_W;
        EXPECT_DOUBLE_EQ(tabs->x(), std::trunc((1280 - rowW) / 2) + 35) << "centred, 35 to the right";
        const auto r = tabs->tabs()[1]->getBounds(nullptr);
        events.got.clear();
        tapAt(r.x + r.width / 2, r.y + r.height / 2);
        ASSERT_EQ(events.got.size(), 1u) << "position " << c.post;
        EXPECT_EQ(events.got[0]->getId(), SocietyModule::EVENT_INFO_MEMBERS_TAB);
        EXPECT_EQ(content().info().infoTabs()->curParam.value_or(-1), GuildInfo::TAB_MEMBERS) << "the highlight moved";
        EXPECT_EQ(content().info().infoTab(), GuildInfo::TAB_DETAIL) << "the details stay until the answer";
        content().info().showGuildMembers({});
        EXPECT_EQ(content().info().infoTabs()->curParam.value_or(-1), GuildInfo::TAB_MEMBERS) << "the answer keeps it";
    }
}

// The members tab: the column heads below the tab row, the list above the button row, the buttons on the screen.
TEST_F(GuildFrameTest, TheMembersHeadsListAndButtonsStandOneBelowTheOther) {
    SharedScreens::install();
    auto self = std::make_shared<GuildMembersUiData>();
    self->userData = std::make_shared<UserInfoUiData>();
    self->userData->id = "0";
    self->guildPost = GuildMembersUiData::GUILD_MASTER;
    content().info().mySelfData(self);
    panel->showPanel(IPanelGuild::GUILD_PANEL_INFO);
    content().info().showGuildMembers({self});
    step(30);
    auto& info = content().info();
    ASSERT_TRUE(info.infoTabs());
    double tabsBottom = 0;
    for (const auto& t : info.infoTabs()->tabs()) {
        const auto b = t->getBounds(nullptr);
        tabsBottom = std::max(tabsBottom, b.y + b.height);
    }
    ASSERT_GT(tabsBottom, 0);
    int heads = 0;
    ASSERT_TRUE(info.body());
    for (const auto& child : info.body()->textLayer()->children())
        if (auto* t = dynamic_cast<UITextField*>(child.get()); t && t->text() == std::optional<std::string>("总贡献值")) {
            const auto b = t->getBounds(nullptr);
            EXPECT_GE(b.y, tabsBottom) << "the column head stands on the tab row";
            EXPECT_LE(b.y + b.height, GuildInfo::MEMBER_LIST_Y) << "the column head reaches into the list";
            ++heads;
        }
    EXPECT_EQ(heads, 1);
    for (int i = 0; i < 3; ++i) {
        auto b = info.memberButton(i);
        ASSERT_TRUE(b && b->commonSkin()) << i;
        const auto skin = b->commonSkin()->getBounds(nullptr);
        EXPECT_GE(skin.x, GuildInfo::MEMBER_LIST_X + GuildMembersItem::WIDTH) << i << ": over the list";
        EXPECT_LE(skin.x + skin.width, 1280) << i << ": beyond the screen's edge";
        EXPECT_LE(skin.y + skin.height, 720) << i << ": below the screen";
        if (i > 0) {
            const auto above = info.memberButton(i - 1)->commonSkin()->getBounds(nullptr);
            EXPECT_GE(skin.y, above.y + above.height) << i << ": over the button above it";
        }
    }
}

// The activity column's bounty and shop buttons: their skins apart, each its own tap, each label centred on
// its skin (the skin is the art's height, whatever height a caller asks).
TEST_F(GuildFrameTest, TheBountyAndShopButtonsStandApartEachWithItsTapAndCentredLabel) {
    SharedScreens::install();
    panel->showPanel(IPanelGuild::GUILD_PANEL_INDEX);
    step(30);
    auto& home = content().index();
    ASSERT_TRUE(home.bountyButton() && home.shopButton());
    ASSERT_TRUE(home.bountyButton()->commonSkin() && home.shopButton()->commonSkin());
    const auto bounty = home.bountyButton()->commonSkin()->getBounds(nullptr);
    const auto shop = home.shopButton()->commonSkin()->getBounds(nullptr);
    ASSERT_GT(bounty.height, 80);
    EXPECT_LE(bounty.y + bounty.height, shop.y) << "the shop's skin starts inside the bounty's";
    const std::pair<std::shared_ptr<UISimpleButton>, const char*> buttons[] = {
        {home.bountyButton(), SocietyModule::EVENT_BOUNTY}, {home.shopButton(), SocietyModule::EVENT_SHOP}};
    for (const auto& [b, event] : buttons) {
        const auto skin = b->commonSkin()->getBounds(nullptr);
        // Low on the skin, where the other button's skin lay over it.
        events.got.clear();
        tapAt(skin.x + skin.width / 2, skin.y + skin.height - 6);
        ASSERT_EQ(events.got.size(), 1u) << event;
        EXPECT_EQ(events.got[0]->getId(), event);
        ASSERT_TRUE(b->caption());
        const auto label = b->caption()->getBounds(nullptr);
        // The kit sets a label a little low on its skin, never above the middle.
        const double mid = label.y + label.height / 2, skinMid = skin.y + skin.height / 2;
        EXPECT_GE(mid, skinMid) << event << ": the label stands high on its skin";
        EXPECT_LE(mid, skinMid + 8) << event << ": the label stands low on its skin";
    }
}

// The home's patrol entry is its picture and caption on a plate that takes the tap over its whole area; the
// chat button stands at the bottom right, beside the board.
TEST_F(GuildFrameTest, ThePatrolPlateTakesTheTapAndTheChatButtonStandsBottomRight) {
    SharedScreens::install();
    panel->showPanel(IPanelGuild::GUILD_PANEL_INDEX);
    step(30);
    const auto shot = draw();
    EXPECT_TRUE(near(at(shot, GuildIndex::PATROL_X + 40, GuildIndex::PATROL_Y + 40), {32, 224, 128}, 8)) << "the patrol picture";
    const std::pair<double, double> spots[] = {{GuildIndex::PATROL_X + 20, GuildIndex::PATROL_Y + GuildIndex::PATROL_H - 10},
                                               {GuildIndex::PATROL_X + GuildIndex::PATROL_W - 10, GuildIndex::PATROL_Y + 10}};
    for (auto [x, y] : spots) {
        events.got.clear();
        tapAt(x, y);
        ASSERT_EQ(events.got.size(), 1u) << x << "," << y;
        EXPECT_EQ(events.got[0]->getId(), SocietyModule::EVENT_PATROL) << x << "," << y;
    }
    events.got.clear();
    auto chat = content().index().chatButton();
    ASSERT_TRUE(chat && chat->commonSkin());
    const auto skin = chat->commonSkin()->getBounds(nullptr);
    const double cx = skin.x + skin.width / 2, cy = skin.y + skin.height / 2;
    EXPECT_GT(cx, GuildIndex::BOARD_X + 720) << "right of the board";
    EXPECT_GT(cy, 720 * 0.75) << "at the bottom";
    tapAt(cx, cy);
    EXPECT_EQ(UIMain::instance()->topLayer()->name(), UiConstant::PANEL_INPUT) << "the chat's input screen";
    EXPECT_TRUE(events.got.empty());
}

// The activity column is a window of its own left of the board's: its caption, the patrol entry and the
// bounty button inside it, the shop button under it.
TEST_F(GuildFrameTest, TheActivityColumnIsAWindowHoldingThePatrolAndBountyWithTheShopUnderIt) {
    panel->showPanel(IPanelGuild::GUILD_PANEL_INDEX);
    step(30);
    auto& home = content().index();
    ASSERT_TRUE(home.activityWindow());
    const auto window = home.activityWindow()->panelBottomLayer()->getBounds(nullptr);
    EXPECT_LE(window.x + window.width, GuildIndex::BOARD_X) << "left of the board's window";
    const auto inside = [&](const gpu::Rectangle& r) {
        return r.x >= window.x && r.y >= window.y && r.x + r.width <= window.x + window.width && r.y + r.height <= window.y + window.height;
    };
    const auto caption = drawnText(*panel, StringTableManager::instance().getValue("UI_GUILD_INDEX_ACTIVITY_TXT"));
    ASSERT_TRUE(caption);
    EXPECT_TRUE(inside(caption->box)) << "the caption";
    EXPECT_TRUE(inside({double(GuildIndex::PATROL_X), double(GuildIndex::PATROL_Y), double(GuildIndex::PATROL_W), double(GuildIndex::PATROL_H)}))
        << "the patrol entry";
    ASSERT_TRUE(home.bountyButton() && home.shopButton());
    EXPECT_TRUE(inside(home.bountyButton()->commonSkin()->getBounds(nullptr))) << "the bounty button";
    EXPECT_GE(home.shopButton()->commonSkin()->getBounds(nullptr).y, window.y + window.height) << "the shop under the column";
}

TEST_F(GuildFrameTest, TheTopBarKeepsOnlyItsBackButtonBesideTheTitleAndItsBackStepsBack) {
    EXPECT_EQ(top->type(), PanelTop::TYPE_NONE) << "the guild's layout of the bar";
    struct Case {
        int from;
        bool others;
        int shownAfter, tabAfter;
        const char* what;
    };
    const Case cases[] = {
        {IPanelGuild::GUILD_PANEL_PATROL, false, IPanelGuild::GUILD_PANEL_INDEX, -1, "patrol leads home"},
        {IPanelGuild::GUILD_PANEL_BOUNTY, false, IPanelGuild::GUILD_PANEL_INDEX, -1, "bounty leads home"},
        {IPanelGuild::GUILD_PANEL_INFO, true, IPanelGuild::GUILD_PANEL_INFO, 0, "the other guilds lead to the details"},
        {IPanelGuild::GUILD_PANEL_INFO, false, IPanelGuild::GUILD_PANEL_INDEX, -1, "the details lead home"}};
    for (const auto& c : cases) {
        panel->showPanel(IPanelGuild::GUILD_PANEL_INDEX);
        panel->showPanel(c.from);
        if (c.others) content().info().showOtherGuildList(guilds(2));
        else if (c.from == IPanelGuild::GUILD_PANEL_INFO) content().info().showGuildDetail(guilds(1)[0], "");
        step(10);
        const auto shot = draw();
        // The back button drawn, not covered by the screen, and the title at its place.
        EXPECT_GT(backIconDrawn(shot).width, 20) << c.what << ": the back button";
        if (c.from == IPanelGuild::GUILD_PANEL_INFO) {
            EXPECT_TRUE(near(at(shot, 20 + 5, 15 + 5), TITLE, 8)) << c.what << ": the title";
        }
        ASSERT_NO_FATAL_FAILURE(pressTopBack());
        EXPECT_EQ(panel->shownPanel(), c.shownAfter) << c.what;
        if (c.tabAfter >= 0) {
            EXPECT_EQ(content().info().infoTab(), c.tabAfter) << c.what;
        }
    }
}

TEST_F(GuildFrameTest, TheLevelDialogSlidesInTakesDigitsOnlyAndRaisesTheLevelOnConfirm) {
    ASSERT_NO_FATAL_FAILURE(loadFont());
    panel->showPanel(IPanelGuild::GUILD_PANEL_INFO);
    content().info().showGuildApplyList(applicants(2));
    step(10);
    const auto* overlay = GpuMain::layer2d().get();
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing + 1));
        content().info().openApplyLevel();
        auto dialog = content().info().applyLevelDialog();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(content().info().applyLevelHolder());
        ASSERT_EQ(content().info().applyLevelHolder()->parent(), content().info().aniLayer().get())
            << "the dialog on the information view's animation layer";
        EXPECT_TRUE(content().aniLayer()->touchable());
        EXPECT_TRUE(content().info().aniLayer()->touchable());
        const auto& window = dialog->window();
        const double rest = GuildModifyApplyLimitLevel::REST_X;
        EXPECT_EQ(window->x(), rest + GuildModifyApplyLimitLevel::SLIDE_FROM) << "the window starts to the right";
        ASSERT_TRUE(dialog->field());
        EXPECT_EQ(dialog->field()->text(), "") << "each showing starts empty";
        EXPECT_FALSE(dialog->confirmButton()->enabled());
        EXPECT_FALSE(dialog->field()->parent()) << "no typing while the window moves";
        step(3);
        EXPECT_GT(window->x(), rest);
        EXPECT_LT(window->x(), rest + GuildModifyApplyLimitLevel::SLIDE_FROM);
        step(2 * GuildModifyApplyLimitLevel::SLIDE_FRAMES + 2);
        EXPECT_EQ(window->x(), rest) << "at rest after the slide";
        EXPECT_EQ(dialog->field()->parent(), overlay) << "the field on the overlay once at rest";
        // A redraw of the view beneath (a new level) keeps the open dialog's field.
        content().info().guildApplyLevel(30);
        EXPECT_EQ(dialog->field()->parent(), overlay);
        // The darkened screen covers the view; the window stands at its place.
        const auto shot = draw();
        EXPECT_FALSE(near(at(shot, 40, 700), {0, 0, 0}, 8)) << "the darkened cover";
        EXPECT_FALSE(near(at(shot, 40, 700), {0x6B, 0x6B, 0xFF}, 8)) << "the cover is see-through";
        dialog->field()->userInsert("a");
        EXPECT_EQ(dialog->field()->text(), "");
        EXPECT_FALSE(dialog->confirmButton()->enabled()) << "a letter is not taken";
        dialog->field()->userInsert("4");
        dialog->field()->userInsert("x");
        dialog->field()->userInsert("2");
        EXPECT_EQ(dialog->field()->text(), "42");
        EXPECT_TRUE(dialog->confirmButton()->enabled());
        events.got.clear();
        if (showing == 0) {
            dialog->pressConfirm();
            ASSERT_EQ(events.got.size(), 1u);
            auto e = std::dynamic_pointer_cast<GuildModifyApplyLevelEvent>(events.got[0]);
            ASSERT_TRUE(e);
            EXPECT_EQ(e->getId(), SocietyModule::EVENT_MODIFY_APPLY_LEVEL);
            EXPECT_EQ(e->applyLevel, 42);
        } else {
            dialog->pressClose();
            EXPECT_TRUE(events.got.empty()) << "close sends nothing";
            EXPECT_FALSE(content().aniLayer()->touchable());
            EXPECT_FALSE(content().info().aniLayer()->touchable());
        }
        EXPECT_FALSE(content().info().applyLevelOpen());
        EXPECT_TRUE(near(at(draw(), 40, 700), {0, 0, 0}, 8)) << "the cover is gone";
        EXPECT_EQ(overlay->numChildren(), 0) << "closing empties the overlay";
        EXPECT_EQ(panel->shownPanel(), IPanelGuild::GUILD_PANEL_INFO);
        EXPECT_EQ(content().info().infoTab(), 2) << "the applicants stay";
    }
}

// The dialog stands on the information view's animation layer, which takes touches only while the dialog shows:
// the view's buttons answer taps before and after, the cover takes them while it is open, and the dialog's own
// buttons answer through both animation layers.
TEST_F(GuildFrameTest, TheLevelDialogTakesTapsOnTheAnimationLayersWhileOpenAndTheViewBeneathDoesNot) {
    ASSERT_NO_FATAL_FAILURE(loadFont());
    panel->showPanel(IPanelGuild::GUILD_PANEL_INFO);
    content().info().showGuildApplyList(applicants(2));
    step(10);
    // Stage points at 1280 x 720: the applicants' refuse-all and change-level buttons, the dialog's confirm
    // and close (the test's button skins are 8 high).
    const double refuseAll[2] = {250, 624}, changeLevel[2] = {530, 624};
    const double confirm[2] = {GuildModifyApplyLimitLevel::REST_X + 292, GuildModifyApplyLimitLevel::REST_Y + 214};
    const double close[2] = {GuildModifyApplyLimitLevel::REST_X + GuildModifyApplyLimitLevel::WINDOW_W - 35,
                             GuildModifyApplyLimitLevel::REST_Y + 35};
    const auto layersTouchable = [&] {
        return std::pair{content().aniLayer()->touchable(), content().info().aniLayer()->touchable()};
    };
    const auto tapped = [&](const double (&p)[2]) {
        events.got.clear();
        tapAt(p[0], p[1]);
        std::vector<std::string> ids;
        for (const auto& e : events.got) ids.push_back(e->getId());
        return ids;
    };
    const auto openByTap = [&] {
        tapAt(changeLevel[0], changeLevel[1]);
        step(2 * GuildModifyApplyLimitLevel::SLIDE_FRAMES + 2);
        ASSERT_TRUE(content().info().applyLevelOpen()) << "the change-level button opens the dialog";
        EXPECT_EQ(layersTouchable(), std::pair(true, true));
    };
    const std::vector<std::string> refused = {SocietyModule::EVENT_ALL_REFUSE_APPLY};

    EXPECT_EQ(layersTouchable(), std::pair(false, false)) << "no dialog: neither layer takes touches";
    EXPECT_EQ(tapped(refuseAll), refused) << "the view's button answers";

    ASSERT_NO_FATAL_FAILURE(openByTap());
    EXPECT_TRUE(tapped(refuseAll).empty()) << "the cover takes the tap meant for the view";
    EXPECT_TRUE(content().info().applyLevelOpen());
    content().info().applyLevelDialog()->field()->userInsert("35");
    const auto sent = tapped(confirm);
    ASSERT_EQ(sent.size(), 1u) << "the dialog's confirm answers its tap";
    EXPECT_EQ(sent[0], SocietyModule::EVENT_MODIFY_APPLY_LEVEL);
    EXPECT_FALSE(content().info().applyLevelOpen());

    ASSERT_NO_FATAL_FAILURE(openByTap());
    EXPECT_TRUE(tapped(close).empty()) << "close sends nothing";
    EXPECT_FALSE(content().info().applyLevelOpen());
    EXPECT_EQ(layersTouchable(), std::pair(false, false)) << "the close button switches both layers off";
    EXPECT_EQ(tapped(refuseAll), refused) << "the view answers again";
}

// Without the information view the frame's own animation layer alone is switched; the view is not made for it.
// A view made at another UI size keeps the dialog on the whole UI: its cover from the corner, its window at the
// centred design area's rest place.
TEST_F(GuildFrameTest, TheAnimationLayersSwitchWithoutMakingTheInformationViewAndTheDialogSitsOnTheWholeUi) {
    ASSERT_FALSE(content().hasPanel(IPanelGuild::GUILD_PANEL_INFO));
    content().aniLayerTouchable(true);
    EXPECT_TRUE(content().aniLayer()->touchable());
    EXPECT_FALSE(content().hasPanel(IPanelGuild::GUILD_PANEL_INFO));
    content().aniLayerTouchable(false);
    EXPECT_FALSE(content().aniLayer()->touchable());

    content().setSize(1400, 800);
    panel->showPanel(IPanelGuild::GUILD_PANEL_INFO);
    content().info().showGuildApplyList(applicants(1));
    step(10);
    // Left of the centred design area: nothing of the view is drawn there.
    EXPECT_TRUE(near(at(draw(), 30, 700), {0, 0, 0}, 8));
    content().info().openApplyLevel();
    step(2 * GuildModifyApplyLimitLevel::SLIDE_FRAMES + 2);
    const auto window = content().info().applyLevelDialog()->window()->panelBottomLayer()->getBounds(nullptr);
    EXPECT_EQ(window.x, 60 + GuildModifyApplyLimitLevel::REST_X);
    EXPECT_EQ(window.y, 40 + GuildModifyApplyLimitLevel::REST_Y);
    const auto shot = draw();
    EXPECT_FALSE(near(at(shot, 30, 700), {0, 0, 0}, 8)) << "the cover starts at the UI's corner";
}

TEST_F(GuildFrameTest, BackWhileTheLevelDialogIsOpenClosesItAndTheApplicantsStay) {
    panel->showPanel(IPanelGuild::GUILD_PANEL_INFO);
    content().info().showGuildApplyList(applicants(3));
    step(10);
    content().info().openApplyLevel();
    step(2 * GuildModifyApplyLimitLevel::SLIDE_FRAMES + 2);
    events.got.clear();
    // The dialog's cover darkens the bar as well; the bar's back step is called as its release calls it.
    EXPECT_TRUE(backIconDrawn(draw()).width == 0) << "the cover lies over the bar";
    top->topContent()->clickBack();
    step(10);
    EXPECT_FALSE(content().info().applyLevelOpen());
    EXPECT_TRUE(near(at(draw(), 40, 700), {0, 0, 0}, 8)) << "the cover is gone";
    EXPECT_EQ(panel->shownPanel(), IPanelGuild::GUILD_PANEL_INFO);
    EXPECT_EQ(content().info().infoTab(), 2);
    EXPECT_EQ(content().info().applyView().rows().size(), 3u);
    EXPECT_TRUE(events.got.empty()) << "nothing is sent";
    ASSERT_NO_FATAL_FAILURE(pressTopBack());
    EXPECT_EQ(panel->shownPanel(), IPanelGuild::GUILD_PANEL_INDEX) << "the next back leaves for the home view";
}

// A refresh of the view shown redraws what changed inside the same view: the view, its field with the typed
// text, its lists and the texts that did not change stay the very objects they were; only the fields whose
// record changed show their new text.
TEST_F(GuildFrameTest, ARefreshOfTheShownViewKeepsItsObjectsAndTypedTextAndRedrawsWhatChanged) {
    installShortMotions();
    ASSERT_NO_FATAL_FAILURE(loadFont());
    top->setCash(300);
    const auto* overlay = GpuMain::layer2d().get();
    auto guild = std::make_shared<GuildUiData>();
    guild->id = "g";
    guild->name = "12";
    guild->level = 3;
    guild->guildMasterName = "34";
    guild->guildMembersCurNum = 5;
    guild->guildMembersMaxNum = 20;
    auto later = std::make_shared<GuildUiData>(*guild);
    later->guildMembersCurNum = 6;
    later->level = 4;
    const auto drawn = [](const std::shared_ptr<UITextField>& t) { return t ? t->text().value_or("") : "<none>"; };
    const auto glyphs = [](const std::shared_ptr<UITextField>& t) {
        return t ? t->glyphImages() : std::vector<gpu::ImagePtr>{};
    };
    struct Case {
        const char* what;
        int view;
        std::function<void()> open, refresh, check;
    };
    std::vector<gpu::ImagePtr> kept;
    std::shared_ptr<ListPanel> list;
    const Case cases[] = {
        {"a new guild list", IPanelGuild::GUILD_PANEL_SEARCH, [&] { content().search().setSearchList(guilds(12)); },
         [&] { content().search().setSearchList(guilds(3)); },
         [&] {
             ASSERT_TRUE(content().search().searchView().list());
             EXPECT_EQ(content().search().searchView().list()->totalItemLength(), 3) << "the new rows";
             EXPECT_TRUE(content().search().searchView().holder()->parent()) << "in the list area of the same view";
         }},
        {"the creation cost", IPanelGuild::GUILD_PANEL_CREAT, [] {}, [&] { content().creat().needCash(200); },
         [&] {
             EXPECT_NE(drawn(content().creat().createCost()).find("200"), std::string::npos);
             ASSERT_TRUE(content().creat().createButton());
             EXPECT_TRUE(content().creat().createButton()->enabled()) << "300 cash shown, 200 asked";
             content().creat().needCash(500);
             EXPECT_FALSE(content().creat().createButton()->enabled()) << "500 asked";
         }},
        {"the home's guild and dot", IPanelGuild::GUILD_PANEL_INDEX,
         [&] {
             content().index().guildData(guild);
             content().index().setNoticeAry({});
         },
         [&] {
             kept = glyphs(content().index().homeName());
             content().index().guildData(later);
             content().index().infoTipsVisible(true);
         },
         [&] {
             EXPECT_EQ(drawn(content().index().homeName()), "12");
             EXPECT_EQ(drawn(content().index().homeLevel()), "4");
             EXPECT_NE(glyphs(content().index().homeName()), kept) << "the name drawn anew";
             ASSERT_TRUE(content().index().homeTips());
             EXPECT_TRUE(content().index().homeTips()->visible());
             content().index().guildData(nullptr);
             EXPECT_EQ(drawn(content().index().homeName()), "12") << "none leaves the name and level";
             EXPECT_EQ(drawn(content().index().homeLevel()), "4");
         }},
        {"the details and the notice", IPanelGuild::GUILD_PANEL_INFO, [&] { content().info().showGuildDetail(guild, "1"); },
         [&] {
             kept = glyphs(content().info().detailRow(1));
             content().info().guildNotice("2");
             content().info().showGuildDetail(later, "2");
             step(10);
         },
         [&] {
             EXPECT_EQ(drawn(content().info().noticeText()), "2");
             EXPECT_NE(drawn(content().info().detailRow(2)).find("6/20"), std::string::npos) << "the members";
             EXPECT_FALSE(kept.empty());
             EXPECT_EQ(glyphs(content().info().detailRow(1)), kept) << "the unchanged leader row is not drawn again";
         }},
        {"the applicant level", IPanelGuild::GUILD_PANEL_INFO, [&] { content().info().showGuildApplyList(applicants(2)); },
         [&] {
             list = content().info().applyView().list();
             content().info().guildApplyLevel(30);
         },
         [&] {
             EXPECT_NE(drawn(content().info().applyLevelText()).find("30"), std::string::npos);
             EXPECT_EQ(content().info().applyView().list(), list) << "the applicants' list and its scroll stay";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        panel->showPanel(IPanelGuild::GUILD_PANEL_INDEX);
        panel->showPanel(c.view);
        c.open();
        step(12);
        ASSERT_TRUE(content().viewShown());
        const auto view = content().shownView();
        const auto field = content().field();
        const auto cost = content().creat().createCost();
        const auto title = content().index().homeName();
        const auto notice = content().info().noticeText();
        const auto level = content().info().applyLevelText();
        if (field) field->setText("42");
        c.refresh();
        EXPECT_EQ(content().shownView(), view) << "the same view";
        EXPECT_EQ(content().field(), field) << "the same field";
        if (field) {
            EXPECT_EQ(field->text(), "42") << "with the text typed";
            EXPECT_EQ(field->parent(), overlay);
        }
        EXPECT_EQ(content().creat().createCost(), cost);
        EXPECT_EQ(content().index().homeName(), title);
        EXPECT_EQ(content().info().noticeText(), notice);
        EXPECT_EQ(content().info().applyLevelText(), level);
        c.check();
    }
}

// The create view's button follows the cash while it fades in and the name typed from the fade's end on.
TEST_F(GuildFrameTest, TheCreateButtonFollowsTheCashDuringTheFadeAndTheNameFromItsEnd) {
    installShortMotions();
    ASSERT_NO_FATAL_FAILURE(loadFont());
    top->setCash(300);
    panel->showPanel(IPanelGuild::GUILD_PANEL_CREAT);
    content().creat().needCash(200);
    ASSERT_TRUE(content().creat().createButton());
    EXPECT_TRUE(content().creat().createButton()->enabled()) << "enough cash, during the fade";
    step(12);
    ASSERT_TRUE(content().viewShown());
    EXPECT_FALSE(content().creat().createButton()->enabled()) << "no name, once the fade has ended";
    content().field()->userInsert("a");
    EXPECT_TRUE(content().creat().createButton()->enabled()) << "a name, whatever the cash";
    top->setCash(0);
    panel->showPanel(IPanelGuild::GUILD_PANEL_INDEX);
    panel->showPanel(IPanelGuild::GUILD_PANEL_CREAT);
    content().creat().needCash(200);
    EXPECT_FALSE(content().creat().createButton()->enabled()) << "too little cash, during the fade";
    step(12);
    EXPECT_TRUE(content().creat().createButton()->enabled()) << "the name kept, once the fade has ended";
}

// The name field takes characters while one more, as wide as the first, stays within 12 units (an ideograph
// counting 2); a paste past that stays whole, and the field then refuses more until the name is shortened.
TEST_F(GuildFrameTest, TheNameFieldStopsAtItsWidthAndKeepsAPastedNameWhole) {
    installShortMotions();
    ASSERT_NO_FATAL_FAILURE(loadFont());
    panel->showPanel(IPanelGuild::GUILD_PANEL_CREAT);
    step(12);
    ASSERT_TRUE(content().viewShown());
    struct Case {
        std::vector<std::string> edits;  // each one edit: a key typed or a text pasted
        std::string kept;
        const char* what;
    };
    const std::string twelve(12, 'a');
    const Case cases[] = {
        {std::vector<std::string>(13, "a"), twelve, "12 letters, the 13th refused"},
        {{"一", "二", "三", "四", "五", "六", "七"}, "一二三四五六", "6 ideographs, the 7th refused"},
        {{"a", "一", "二", "三", "四", "五", "六", "七"}, "a一二三四五六", "a letter first: width 13"},
        {{"一", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a"}, "一aaaaaaaaa", "an ideograph first: width 11"},
        {{"z", "a", "z", "a"}, "aa", "characters the font lacks are not counted"},
        {{"一二三四五六七八"}, "一二三四五六七八", "a paste stays whole"},
        {{"a", "一二三四五六七八", "a", "一"}, "a一二三四五六七八", "and nothing more is taken after it"},
    };
    // An empty name, the view entered anew (the entry runs the rule).
    const auto emptyName = [&] {
        if (content().field()) content().field()->setText("");
        panel->showPanel(IPanelGuild::GUILD_PANEL_INDEX);
        panel->showPanel(IPanelGuild::GUILD_PANEL_CREAT);
        step(12);
        return content().field();
    };
    for (const auto& c : cases) {
        auto field = emptyName();
        ASSERT_TRUE(field);
        for (const auto& e : c.edits) field->userInsert(e);
        EXPECT_EQ(field->text(), c.kept) << c.what;
        EXPECT_TRUE(content().creat().createButton()->enabled()) << c.what;
        events.got.clear();
        content().creat().pressCreate();
        auto create = events.got.empty() ? nullptr : std::dynamic_pointer_cast<GuildCreatEvent>(events.got.back());
        ASSERT_TRUE(create) << c.what;
        EXPECT_EQ(create->guildName, c.kept) << c.what << ": the name sent whole";
    }
    // Shortened below the width, the name takes characters again.
    auto field = emptyName();
    ASSERT_TRUE(field);
    field->userInsert("一二三四五六七八");
    for (int i = 0; i < 3; ++i) field->userBackspace();
    EXPECT_EQ(field->text(), "一二三四五") << "shortened";
    EXPECT_TRUE(field->userInsert("六"));
    EXPECT_FALSE(field->userInsert("a")) << "full again";
    EXPECT_EQ(field->text(), "一二三四五六");
}

// A view number that names no view takes the shown view, its field and the tabs off; the title strip stays alone.
TEST_F(GuildFrameTest, AViewNumberOutsideTheSixTakesTheShownViewOffAndLeavesTheTitleStripAlone) {
    installShortMotions();
    content().search().setSearchList(guilds(3));
    const int rowX = GuildSearch::SEARCH_LIST_X + 400, rowY = GuildSearch::SEARCH_LIST_Y + 50;
    for (int unknown : {IPanelGuild::GUILD_PANEL_BOUNTY + 1, -1}) {
        panel->showPanel(IPanelGuild::GUILD_PANEL_SEARCH);
        step(12);
        ASSERT_TRUE(near(at(draw(), rowX, rowY), BAND, 8)) << "the search rows drawn";
        ASSERT_TRUE(content().field());
        const auto* overlay = GpuMain::layer2d().get();
        ASSERT_EQ(content().field()->parent(), overlay);
        const auto field = content().field();

        panel->showPanel(unknown);
        step(12);
        EXPECT_EQ(panel->shownPanel(), unknown);
        EXPECT_FALSE(content().shownView()) << unknown << ": no view";
        EXPECT_NE(field->parent(), overlay) << unknown << ": the search field has gone";
        EXPECT_FALSE(content().tabGroup()->visible()) << unknown << ": no tabs";
        const auto shot = draw();
        EXPECT_FALSE(near(at(shot, rowX, rowY), BAND, 8)) << unknown << ": the rows have gone";
        EXPECT_TRUE(near(at(shot, 20 + 5, 15 + 5), TITLE, 8)) << unknown << ": the title stays";
    }
}

// Leaving the guild and refusing every applicant are red buttons (as kicking out is); the others are plain.
TEST_F(GuildFrameTest, TheLeaveAndRefuseAllButtonsAreRedTheOthersPlain) {
    installShortMotions();
    const Rgb PLAIN{128, 128, 128}, RED{224, 32, 32};
    auto self = std::make_shared<GuildMembersUiData>();
    self->userData = std::make_shared<UserInfoUiData>();
    self->userData->id = "me";
    self->guildPost = GuildMembersUiData::GUILD_MASTER;
    panel->showPanel(IPanelGuild::GUILD_PANEL_INDEX);
    panel->showPanel(IPanelGuild::GUILD_PANEL_INFO);
    content().info().mySelfData(self);
    struct Button {
        int x, y;  // the button's left edge and top
        bool red;
        const char* what;
    };
    struct Case {
        std::function<void()> show;
        std::vector<Button> buttons;
    };
    const Case cases[] = {
        {[&] { content().info().showGuildDetail(guilds(1)[0], ""); },
         {{200, 620, true, "leave"}, {440, 620, false, "view other guilds"}, {870, 546, false, "modify the notice"}}},
        {[&] { content().info().showGuildApplyList(applicants(1)); },
         {{140, 620, true, "refuse all"}, {420, 620, false, "change the level"}}},
    };
    for (const auto& c : cases) {
        c.show();
        step(12);
        const auto shot = draw();
        for (const auto& b : c.buttons)
            EXPECT_TRUE(near(at(shot, b.x + 6, b.y + 6), b.red ? RED : PLAIN, 40)) << b.what;
    }
}

// The notice stands in a window of its own, wrapped to it and scrolled: a long one never runs over the buttons
// below, and the scroll bar shows only while the notice is taller than the window.
TEST_F(GuildFrameTest, TheNoticeScrollsInItsWindowAndALongOneStaysAboveTheButtons) {
    installShortMotions();
    ASSERT_NO_FATAL_FAILURE(loadFont());
    std::string tall;
    for (int i = 0; i < 12; ++i) tall += "1111\n";
    panel->showPanel(IPanelGuild::GUILD_PANEL_INDEX);
    panel->showPanel(IPanelGuild::GUILD_PANEL_INFO);
    struct Case {
        std::function<void()> give;
        bool bar;
        const char* what;
    };
    const Case cases[] = {
        {[&] { content().info().showGuildDetail(guilds(1)[0], "1"); }, false, "a short notice"},
        {[&] { content().info().guildNotice(tall); }, true, "a long notice given afterwards"},
        {[&] { content().info().guildNotice("11"); }, false, "short again"},
        {[&] { content().info().showGuildDetail(guilds(1)[0], tall); }, true, "a long notice with the details"},
    };
    for (const auto& c : cases) {
        c.give();
        step(12);
        const auto& scroll = content().info().noticeScroll();
        ASSERT_TRUE(scroll) << c.what;
        ASSERT_TRUE(content().info().noticeText()) << c.what;
        EXPECT_EQ(content().info().noticeText()->width() <= GuildInfo::NOTICE_WRAP_W + 1, true) << c.what;
        ASSERT_TRUE(scroll->bar()) << c.what;
        EXPECT_EQ(scroll->bar()->visible(), c.bar) << c.what << ": the scroll bar";
        const auto window = scroll->getBounds(nullptr);
        EXPECT_EQ(window.height, GuildInfo::NOTICE_VIEW_H) << c.what;
        // Nothing of the notice below its window, above the leave button.
        const auto shot = draw();
        int lit = 0;
        for (int y = int(window.y + window.height) + 2; y < 618; ++y)
            for (int x = int(window.x); x < int(window.x + GuildInfo::NOTICE_VIEW_W); ++x)
                if (near(at(shot, x, y), Rgb{255, 255, 255}, 40)) ++lit;
        EXPECT_EQ(lit, 0) << c.what << ": drawn below the window";
        int inside = 0;
        for (int y = int(window.y); y < int(window.y + window.height); ++y)
            for (int x = int(window.x); x < int(window.x + GuildInfo::NOTICE_VIEW_W); ++x)
                if (near(at(shot, x, y), Rgb{255, 255, 255}, 40)) ++inside;
        EXPECT_GT(inside, 0) << c.what << ": drawn in its window";
    }
}

// Creating a guild costs cash: the create button wears the cash skin, with the cash icon beside the cost.
TEST_F(GuildFrameTest, TheCreateButtonIsACashButtonWithTheCashIconBesideTheCost) {
    installShortMotions();
    ASSERT_NO_FATAL_FAILURE(loadFont());
    panel->showPanel(IPanelGuild::GUILD_PANEL_CREAT);
    content().creat().needCash(200);
    step(12);
    ASSERT_TRUE(content().field());
    content().field()->userInsert("a");  // usable: its normal skin shows
    ASSERT_TRUE(content().creat().createCost());
    EXPECT_NE(content().creat().createCost()->text().value_or("").find("200"), std::string::npos);
    const auto shot = draw();
    const int x = GuildCreat::CREATE_X, y = GuildCreat::CREATE_Y;
    EXPECT_TRUE(near(at(shot, x + 6, y + 6), Rgb{224, 224, 32}, 40)) << "the cash skin";
    EXPECT_TRUE(near(at(shot, x + 18, y - 46 + 18), Rgb{32, 224, 224}, 40)) << "the cash icon at 90 percent";
    EXPECT_FALSE(near(at(shot, x + 38, y - 46 + 38), Rgb{32, 224, 224}, 40)) << "not at its full size";
}

// The title strip: its background at the strip's corner, the title picture inset on it at (20, 15).
TEST_F(GuildFrameTest, TheTitlePictureStandsInsetOnItsBackgroundStrip) {
    installShortMotions();
    for (int view : {IPanelGuild::GUILD_PANEL_SEARCH, IPanelGuild::GUILD_PANEL_INDEX}) {
        panel->showPanel(view);
        step(12);
        const auto shot = draw();
        EXPECT_TRUE(near(at(shot, 5, 5), Rgb{160, 32, 160}, 8)) << view << ": the strip's background at the corner";
        EXPECT_TRUE(near(at(shot, 20 + 5, 15 + 5), TITLE, 8)) << view << ": the title at (20, 15)";
    }
}

// On a screen larger than 1280 x 720 the title strip stays at the screen's top-left corner.
TEST_F(GuildFrameTest, OnALargerScreenTheTitleStripStaysAtTheCorner) {
    content().setSize(1400, 800);
    panel->showPanel(IPanelGuild::GUILD_PANEL_PATROL);
    step(2);
    ASSERT_TRUE(content().titleStrip());
    EXPECT_DOUBLE_EQ(content().titleStrip()->x(), 0);
    EXPECT_DOUBLE_EQ(content().titleStrip()->y(), 0);
}

// The search text runs from the left of its field; the new guild's name stands centred in its field.
TEST_F(GuildFrameTest, TheSearchFieldIsLeftAlignedAndTheNameFieldCentred) {
    installShortMotions();
    const std::pair<int, const char*> fields[] = {{IPanelGuild::GUILD_PANEL_SEARCH, "left"},
                                                  {IPanelGuild::GUILD_PANEL_CREAT, "center"}};
    for (const auto& [view, align] : fields) {
        panel->showPanel(view);
        step(12);
        ASSERT_TRUE(content().field()) << view;
        EXPECT_EQ(content().field()->defaultTextFormat().align.value_or(""), align) << view;
        EXPECT_EQ(content().field()->defaultTextFormat().size.value_or(0), 24) << view;
    }
}

// The details show the guild's emblem with its level as a large slanted figure, the name on its own; a new
// record changes the figure in place.
TEST_F(GuildFrameTest, TheDetailsShowTheEmblemWithTheLevelAsALargeSlantedFigure) {
    installShortMotions();
    auto guild = guilds(1)[0];
    guild->name = "12";
    guild->level = 4;
    panel->showPanel(IPanelGuild::GUILD_PANEL_INDEX);
    panel->showPanel(IPanelGuild::GUILD_PANEL_INFO);
    content().info().showGuildDetail(guild, "");
    step(12);
    EXPECT_TRUE(near(at(draw(), GuildInfo::EMBLEM_X + 20, GuildInfo::EMBLEM_Y + 20), Rgb{224, 128, 32}, 8))
        << "the emblem";
    const auto figure = content().info().levelFigure();
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->text().value_or(""), "4");
    EXPECT_NE(figure->skewX(), 0) << "slanted";
    ASSERT_TRUE(content().info().detailRow(0));
    EXPECT_EQ(content().info().detailRow(0)->text().value_or(""), "12") << "the name alone";
    auto later = std::make_shared<GuildUiData>(*guild);
    later->level = 5;
    content().info().showGuildDetail(later, "");
    step(12);
    EXPECT_EQ(content().info().levelFigure(), figure) << "changed in place";
    EXPECT_EQ(figure->text().value_or(""), "5");
}

// The home's header: the emblem over the left end of a dark slanted plate, the level on the emblem as a figure
// and the guild's name in yellow after it.
TEST_F(GuildFrameTest, TheHomeHeaderShowsTheEmblemTheLevelFigureAndTheYellowNameOnADarkSlantedPlate) {
    auto guild = guilds(1)[0];
    guild->name = "12";
    guild->level = 4;
    panel->showPanel(IPanelGuild::GUILD_PANEL_INDEX);
    content().index().guildData(guild);
    step(12);
    auto& home = content().index();
    const auto shot = draw();
    constexpr int32_t X = GuildIndex::HEADER_X, Y = GuildIndex::HEADER_Y;
    EXPECT_TRUE(near(at(shot, X + 6, Y), Rgb{224, 128, 32}, 8)) << "the emblem";
    EXPECT_TRUE(near(at(shot, X + GuildIndex::PLATE_W - 20, Y + GuildIndex::PLATE_H / 2), Rgb{64, 64, 153}, 10)) << "the plate, dark";
    ASSERT_TRUE(home.homePlate());
    EXPECT_EQ(home.homePlate()->name(), "black_grid9");
    EXPECT_NE(home.homePlate()->skewX(), 0) << "slanted";
    ASSERT_TRUE(home.homeEmblem());
    EXPECT_EQ(home.homeEmblem()->name(), "guild_icon");
    const auto emblem = home.homeEmblem()->getBounds(nullptr);
    struct Want {
        std::shared_ptr<UITextField> field;
        std::string text;
        ColorSet color;
    } wants[] = {{home.homeLevel(), "4", ColorUtil::white()}, {home.homeName(), "12", ColorUtil::yellow()}};
    for (const auto& w : wants) {
        ASSERT_TRUE(w.field) << w.text;
        EXPECT_EQ(w.field->text().value_or(""), w.text);
        EXPECT_EQ(w.field->color(), w.color) << w.text;
    }
    const auto level = home.homeLevel()->getBounds(nullptr), name = home.homeName()->getBounds(nullptr);
    EXPECT_GE(level.x, emblem.x);
    EXPECT_LE(level.x + level.width, emblem.x + emblem.width) << "the level stands on the emblem";
    EXPECT_GE(name.x, emblem.x + emblem.width) << "the name after the emblem";
}

// The search list and the other guilds stand in a 970 x 570 window, a dark strip under their column heads.
TEST_F(GuildFrameTest, TheGuildListsStandInTheirWindowWithADarkStripUnderTheHeads) {
    installShortMotions();
    const Rgb BODY{16, 16, 16};  // the body at 0.8 over the black stage
    struct Case {
        std::function<void()> show;
        int listX, listY;
        const char* what;
    };
    const Case cases[] = {
        {[&] { panel->showPanel(IPanelGuild::GUILD_PANEL_SEARCH); }, GuildSearch::SEARCH_LIST_X,
         GuildSearch::SEARCH_LIST_Y, "the search list"},
        {[&] {
             panel->showPanel(IPanelGuild::GUILD_PANEL_INDEX);
             panel->showPanel(IPanelGuild::GUILD_PANEL_INFO);
             content().info().showOtherGuildList(guilds(2));
         },
         GuildInfo::OTHER_LIST_X, GuildInfo::OTHER_LIST_Y, "the other guilds"},
    };
    for (const auto& c : cases) {
        c.show();
        step(12);
        const auto shot = draw();
        const int right = GuildSearch::GUILD_WINDOW_X + GuildSearch::GUILD_WINDOW_W;
        const int bottom = GuildSearch::GUILD_WINDOW_Y + GuildSearch::GUILD_WINDOW_H;
        EXPECT_TRUE(near(at(shot, right - 60, GuildSearch::GUILD_WINDOW_Y + 30), BODY, 4)) << c.what << ": the window";
        EXPECT_TRUE(near(at(shot, right - 60, bottom - 60), BODY, 4)) << c.what << ": the window";
        EXPECT_TRUE(near(at(shot, right + 12, bottom - 12), Rgb{0, 0, 0}, 2)) << c.what << ": nothing beside it";
        EXPECT_FALSE(near(at(shot, c.listX + 120, c.listY - 8), BODY, 4)) << c.what << ": the strip under the heads";
    }
}

TEST_F(GuildFrameTest, TheBountyRequestViewStandsInTwoWindowsTheGridsAndTheSelectedRows) {
    installShortMotions();
    const Rgb BODY{16, 16, 16};  // the body at 0.8 over the black stage
    panel->showPanel(IPanelGuild::GUILD_PANEL_BOUNTY);
    step(12);
    const auto shot = draw();
    using B = GuildBounty;
    const int foot = B::WINDOW_Y + B::WINDOW_H - 40;
    EXPECT_TRUE(near(at(shot, B::LEFT_WINDOW_X + 40, foot), BODY, 4)) << "the grid's window";
    EXPECT_TRUE(near(at(shot, B::RIGHT_WINDOW_X + B::RIGHT_WINDOW_W - 40, foot), BODY, 4)) << "the selected row's";
    EXPECT_TRUE(near(at(shot, (B::LEFT_WINDOW_X + B::LEFT_WINDOW_W + B::RIGHT_WINDOW_X) / 2, foot), Rgb{0, 0, 0}, 2))
        << "a gap between the two";
    EXPECT_TRUE(near(at(shot, B::RIGHT_WINDOW_X + B::RIGHT_WINDOW_W + 20, foot), Rgb{0, 0, 0}, 2)) << "nothing beside";
}
