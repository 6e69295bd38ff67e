// A small screen built with the builders inside a panel's content root, drawn by the headless renderer and
// checked by its pixels and draw calls.
#include <gtest/gtest.h>

#include "display/DisplayFixture.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "platform/gpu/Engine.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

using namespace vt;

namespace {
using test::Rgb;
using test::at;
using test::near;

struct DemoPanel : GpuDisplayBase {
    DemoPanel() {
        auto c = std::make_shared<GpuContentDisplayBase>();
        c->setTexturePath("ui_assets/panel/demo");
        c->registerTextuerLoadedComplete(Fn<void()>(this, &DemoPanel::build));
        setContent(c);
    }
    void build() {
        auto* c = content.get();
        frame = c->addUIGrid9(c, {.texture = "frame_grid9_0", .width = 200, .height = 100, .x = 10, .y = 10});
        button = c->addButton(c, {.icon = "icon", .text = "AB", .x = 20, .y = 120, .width = 120, .height = 40});
        c->addText({.text = "AB", .fontSize = 24, .color = ColorUtil::pureYellow(), .x = 240, .y = 20});
    }
    void show() override {
        ++shows;
        panelFadeIn();
    }
    std::shared_ptr<UIGrid9Manager> frame;
    gpu::DisplayObjectPtr button;
    int shows = 0;
};

class ScreenRenderTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        engine = test::headlessEngine(320, 180);
        engine->stage().setColor(0x000000);
        UIWidgetKit::install();
        std::vector<test::Region> r = {{"Dummy", 2, 2}, {"icon", 16, 16, 0x00FF00FF}};
        for (int i = 1; i <= 9; ++i) r.push_back({"frame_grid9_0" + std::to_string(i), 10, 10, 0xFF0000FF});
        for (const char* p : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0"})
            for (int i = 1; i <= 3; ++i) r.push_back({p + std::to_string(i), 12, 40, 0x0000FFFF});
        putAtlas("ui_assets/panel/demo", "demo.png", r);
        putAtlas("ui_assets/font", "font.png", {{"65", 10, 20}, {"66", 10, 20}});
        bool font = false;
        UITextFieldTextureManager::instance().loadTextures(Fn<void()>([&] { font = true; }));
        for (int i = 0; i < 5 && !font; ++i) step();
        ASSERT_TRUE(font);
    }
    void TearDown() override {
        WidgetKit::install(nullptr);
        engine.reset();
        DisplayFixture::TearDown();
    }
    // A content root on the stage with the atlas of those regions loaded.
    std::shared_ptr<GpuContentDisplayBase> stagedContent(const std::string& name, const std::vector<test::Region>& r) {
        putAtlas("ui_assets/panel/" + name, name + ".png", r);
        TextureMapPtr map;
        loadFolder("ui_assets/panel/" + name, &map);
        auto c = std::make_shared<GpuContentDisplayBase>();
        c->setMapPanelToAtlas(map);
        engine->stage().addChild(c);
        return c;
    }
    image::Bitmap frameBitmap() {
        engine->renderer().renderStage(engine->stage());
        return engine->renderer().readBackBuffer();
    }
    std::unique_ptr<gpu::Engine> engine;
};
}  // namespace

TEST_F(ScreenRenderTest, BuiltScreenShowsItsPiecesInBatches) {
    auto panel = std::make_shared<DemoPanel>();
    engine->stage().addChild(panel);
    EXPECT_EQ(panel->shows, 0);
    step(3);
    ASSERT_EQ(panel->shows, 1);
    ASSERT_TRUE(panel->frame);
    ASSERT_TRUE(panel->button);
    auto bmp = frameBitmap();
    EXPECT_TRUE(near(at(bmp, 15, 15), {255, 0, 0}));     // frame corner
    EXPECT_TRUE(near(at(bmp, 110, 60), {255, 0, 0}));    // stretched centre
    EXPECT_TRUE(near(at(bmp, 212, 60), {0, 0, 0}));      // just right of the frame
    EXPECT_TRUE(near(at(bmp, 25, 125), {0, 0, 255}));    // button skin
    EXPECT_TRUE(near(at(bmp, 66, 140), {0, 255, 0}));    // its icon, icon and caption centred together
    EXPECT_TRUE(near(at(bmp, 85, 140), {255, 255, 250}, 6)); // caption glyph, 7 px right of the icon, in the white set, on the text layer
    EXPECT_TRUE(near(at(bmp, 244, 32), {255, 255, 0}));  // yellow text
    EXPECT_TRUE(near(at(bmp, 300, 170), {0, 0, 0}));
    // The frame (bottom layer) and the button with its icon (top layer) come from one atlas with only empty
    // layers between them, so they make one run; the glyphs of both texts (text layer) the second.
    EXPECT_EQ(engine->renderer().drawCalls(), 2);
}

TEST_F(ScreenRenderTest, AVipLockedButtonShowsItsRibbonOverItsSkin) {
    // The badge's ribbon in magenta, its label in white; the button's skin lies on the top layer.
    std::vector<test::Region> r = {{"vip_open_bg_grid9", 20, 30, 0xFF00FFFF}, {"vip_open_right_grid9", 30, 30, 0xFF00FFFF},
                                   {"vip_open_txt_zh-CN", 60, 10, 0xFFFFFFFF}, {"vip_open_txt_en", 60, 10, 0xFFFFFFFF}};
    for (const char* p : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0"})
        for (int i = 1; i <= 3; ++i) r.push_back({p + std::to_string(i), 12, 40, 0x0000FFFF});
    putAtlas("ui_assets/panel/vip", "vip.png", r);
    TextureMapPtr map;
    loadFolder("ui_assets/panel/vip", &map);
    auto c = std::make_shared<GpuContentDisplayBase>();
    c->setMapPanelToAtlas(map);
    engine->stage().addChild(c);
    auto b = std::dynamic_pointer_cast<UISimpleButton>(c->addButton(c.get(), {.x = 0, .y = 100, .width = 200, .height = 60}));
    ASSERT_TRUE(b);
    b->setVipOpen(3, true);
    step();

    auto bmp = frameBitmap();
    EXPECT_TRUE(near(at(bmp, 150, 120), {0, 0, 255}));   // the skin beside the badge
    EXPECT_TRUE(near(at(bmp, 40, 127), {255, 0, 255}));  // the ribbon, under the label and over the skin
    EXPECT_TRUE(near(at(bmp, 40, 111), {255, 255, 255})); // the label, over the ribbon
    EXPECT_FALSE(b->enabled());
}

namespace {
// A row of one coloured bar from the screen's atlas, drawn when it learns its index: red for even entries,
// green for odd ones.
struct BarRow : ListItem {
    void setIndex(int32_t i) override {
        ListItem::setIndex(i);
        removeChildren();
        addBottomChild(_content, {.texture = i % 2 ? "green" : "red"});
    }
};
}  // namespace

TEST_F(ScreenRenderTest, AListScreenShowsTheRowsInItsWindowOnly) {
    auto c = stagedContent("list", {{"red", 200, 40, 0xFF0000FF}, {"green", 200, 40, 0x00FF00FF}});
    auto data = std::make_shared<ListItemDataList>();
    for (int i = 0; i < 10; ++i) data->push_back(std::make_shared<ListItemData>());
    auto list = std::make_shared<ListPanel>(data, ListItemClass::of<BarRow>("BarRow"), nullptr, c.get(), 200, 50);
    list->isGlobalTimer = false;
    auto view = ScrollPanel::create(list, gpu::Sprite::create(), 200, 120, 0, false);
    view->setX(10);
    view->setY(10);
    c->addChild(view);
    list->showList();

    auto bmp = frameBitmap();
    EXPECT_TRUE(near(at(bmp, 100, 30), {255, 0, 0}));   // row 0
    EXPECT_TRUE(near(at(bmp, 100, 55), {0, 0, 0}));     // the 10 px gap under its bar
    EXPECT_TRUE(near(at(bmp, 100, 80), {0, 255, 0}));   // row 1
    EXPECT_TRUE(near(at(bmp, 100, 125), {255, 0, 0}));  // row 2, cut by the window at 130
    EXPECT_TRUE(near(at(bmp, 100, 140), {0, 0, 0}));
    EXPECT_TRUE(near(at(bmp, 215, 30), {0, 0, 0}));     // right of the window
    EXPECT_EQ(engine->renderer().drawCalls(), 1);       // every row's bar from one atlas in one layer

    list->setY(-50);  // scrolled by one row: row 1 on top
    bmp = frameBitmap();
    EXPECT_TRUE(near(at(bmp, 100, 30), {0, 255, 0}));
    EXPECT_TRUE(near(at(bmp, 100, 80), {255, 0, 0}));
    EXPECT_TRUE(near(at(bmp, 100, 125), {0, 255, 0}));
    view->dispose();
    list->dispose();
}

// A body that is a plain layered widget (cards stacked by hand, no list): its pieces show in the window and
// follow the scroll, as a list's rows do.
TEST_F(ScreenRenderTest, ALayeredBodyShowsInItsWindowAndScrolls) {
    auto c = stagedContent("stack", {{"red", 200, 40, 0xFF0000FF}, {"green", 200, 40, 0x00FF00FF}});
    auto stack = std::make_shared<GpuLayerDisplayBase>();
    for (int i = 0; i < 4; ++i) {
        auto card = std::make_shared<GpuLayerDisplayBase>();
        card->addBottomChild(c.get(), {.texture = i % 2 ? "green" : "red"});
        card->setY(50 * i);
        stack->addChild(card);
    }
    auto view = ScrollPanel::create(stack, gpu::Sprite::create(), 200, 120, 1, false);
    view->setX(10);
    view->setY(10);
    c->addChild(view);
    step();

    auto bmp = frameBitmap();
    EXPECT_TRUE(near(at(bmp, 100, 30), {255, 0, 0}));   // card 0
    EXPECT_TRUE(near(at(bmp, 100, 80), {0, 255, 0}));   // card 1
    EXPECT_TRUE(near(at(bmp, 100, 140), {0, 0, 0}));    // card 2 is cut by the window at 130
    stack->setY(-50);
    bmp = frameBitmap();
    EXPECT_TRUE(near(at(bmp, 100, 30), {0, 255, 0})) << "scrolled by one card";
    view->dispose();
    stack->dispose();
}
