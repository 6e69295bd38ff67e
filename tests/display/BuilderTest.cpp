/*
 * Checks the builders that put images, slices, window backgrounds, buttons, switches and touch
 * areas onto the top and bottom layers of a layered widget. The fixture loads a small atlas with
 * known region sizes, gives its map to a content object and installs a widget kit that records
 * requests. Image and slice builders look their textures up through that content, while button and
 * switch builders pass their settings to the installed kit, whose records the tests then read. The
 * kit is installed globally, so it has to be installed before a button is built and removed after
 * each test.
 */
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "DisplayFixture.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/panel/UIUtil.h"
#include "display/panel/WidgetKit.h"
#include "support/LogCapture.h"

using namespace vt;

namespace {
// Records what the builders ask of the widget kit; buttons are bare layered widgets.
struct RecordingKit : WidgetKit {
    // The record is copied, so it can be read after the builder has returned. The result has to be
    // a layered widget because the tests read its layer parent and skew through asLayered; tabs
    // and switches get by with a plain sprite.
    gpu::DisplayObjectPtr createSimpleButton(const ButtonRecord& s, GpuLayerDisplayBase*, bool top) override {
        buttonRecords.push_back(s);
        isTop.push_back(top);
        return std::make_shared<GpuLayerDisplayBase>();
    }
    gpu::DisplayObjectPtr createTabButton(const ButtonRecord& s, GpuLayerDisplayBase*) override {
        buttonRecords.push_back(s);
        return gpu::Sprite::create();
    }
    gpu::DisplayObjectPtr createSwitch(GpuContentDisplayBase*, const std::string& on, const std::string& off,
                                       const std::string& icon, const std::string&, GpuLayerDisplayBase*) override {
        // The three names are joined so that one comparison covers them and their order.
        switches.push_back(on + "|" + off + "|" + icon);
        return gpu::Sprite::create();
    }
    std::vector<ButtonRecord> buttonRecords;
    // Filled by simple buttons only, so its positions drift from those of buttonRecords once a tab
    // is made; compare the last entry right after a simple button.
    std::vector<bool> isTop;
    std::vector<std::string> switches;
};

class BuilderTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        // The expected numbers in the tests come from these sizes, for example the 276 by 158
        // background tile, so a change here moves results further down.
        std::vector<test::Region> r = {{"bg_border_arrow", 6, 6}, {"bg_border_y", 4, 30},  {"bg_border_x", 30, 4},
                                       {"common_bg_texture_grid9", 276, 158},        {"top_highlight_bg", 700, 8},
                                       {"bg_top_arrow_grid9", 20, 6},                {"bg_bottom_arrow_grid9", 20, 6},
                                       {"small_quality_1", 4, 4},                    {"small_quality_2", 4, 4},
                                       {"icon", 8, 8},                               {"Dummy", 2, 2}};
        // Slice names are a prefix plus a digit: frame_grid9_0 gives frame_grid9_01 to
        // frame_grid9_09, each 10 by 10. The three-part sets below are 12 by 30.
        for (const char* p : {"bg_grid9_0", "bg_Inner_glow_grid9_0", "frame_grid9_0"})
            for (int i = 1; i <= 9; ++i) r.push_back({p + std::to_string(i), 10, 10});
        for (const char* p : {"bg_shadow_grid9_0", "bar_grid9_0"})
            for (int i = 1; i <= 3; ++i) r.push_back({p + std::to_string(i), 12, 30});
        putAtlas("ui/kit", "kit.png", r);
        TextureMapPtr map;
        loadFolder("ui/kit", &map);
        content = std::make_shared<GpuContentDisplayBase>();
        // The builders refuse a content object that has no map, which is what the bare objects in
        // the tests stand for.
        content->setMapPanelToAtlas(map);
        kit = std::make_shared<RecordingKit>();
        WidgetKit::install(kit);
    }
    void TearDown() override {
        // Clears the global kit before the base fixture goes down, so the next test does not start
        // with this one's recorder.
        WidgetKit::install(nullptr);
        DisplayFixture::TearDown();
    }
    // Images of the window background's bottom (or top) layer with the texture's name, in drawing order.
    static std::vector<gpu::DisplayObject*> named(const gpu::SpritePtr& layer, const std::string& name) {
        std::vector<gpu::DisplayObject*> out;
        // Visits a node before its children and children in list order, which gives the drawing
        // order. The results are raw pointers, valid only while the layer holds the objects.
        std::function<void(gpu::DisplayObject*)> walk = [&](gpu::DisplayObject* o) {
            if (auto* img = dynamic_cast<gpu::Image*>(o)) {
                if (img->name() == name) out.push_back(o);
            }
            if (auto* c = dynamic_cast<gpu::DisplayObjectContainer*>(o))
                for (auto& ch : c->children()) walk(ch.get());
        };
        walk(layer.get());
        return out;
    }
    std::shared_ptr<GpuContentDisplayBase> content;
    std::shared_ptr<RecordingKit> kit;
};
}  // namespace

TEST_F(BuilderTest, GuardedBuildersNeedALoadedMap) {
    auto bare = std::make_shared<GpuContentDisplayBase>();
    auto w = std::make_shared<GpuLayerDisplayBase>();
    EXPECT_FALSE(w->addBottomChild(bare.get(), {.texture = "icon"}));
    EXPECT_FALSE(w->addTopChild(nullptr, {.texture = "icon"}));
    EXPECT_FALSE(w->addUIGrid9(bare.get(), {.texture = "frame_grid9_0", .width = 50, .height = 50}));
    EXPECT_FALSE(w->addUIGrid3(bare.get(), {.texture = "bar_grid9_0", .width = 50, .height = 30}));
    EXPECT_FALSE(w->addCommonBg(bare.get(), {.width = 300, .height = 300}));
    EXPECT_FALSE(w->addDummy(bare.get(), {.width = 10, .height = 10}));
    EXPECT_FALSE(w->addButton(bare.get(), {.icon = "icon", .text = "ok"}));
    EXPECT_FALSE(w->addSwitch(bare.get(), {.icon = "icon", .text = "ok"}));
    EXPECT_TRUE(w->addText({.text = "x", .fontSize = 20}));  // texts are not guarded
    // The kit is installed here, so an empty record shows that the missing map is noticed before
    // the kit is asked.
    EXPECT_TRUE(kit->buttonRecords.empty());
}

TEST_F(BuilderTest, ImagesOnTheirLayers) {
    auto w = std::make_shared<GpuLayerDisplayBase>();
    EXPECT_FALSE(w->addTopChild(content.get(), {.texture = "small_quality_1"}));  // never drawn, though present
    // Only the width is given, so the height stays at the texture's 4.
    auto q = w->addTopChild(content.get(), {.texture = "small_quality_2", .x = 3, .y = 4, .width = 20});
    ASSERT_TRUE(q);
    EXPECT_EQ(q->parent(), w->panelTopLayer().get());
    EXPECT_DOUBLE_EQ(q->width(), 20);
    EXPECT_DOUBLE_EQ(q->height(), 4);
    auto b = w->addBottomChild(content.get(), {.texture = "icon", .x = 1.5, .y = 2, .alpha = 0.3});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->parent(), w->panelBottomLayer().get());
    EXPECT_DOUBLE_EQ(b->x(), 1.5);
    EXPECT_DOUBLE_EQ(b->alpha(), 0.3);
    EXPECT_FALSE(w->addBottomChild(content.get(), {.texture = "missing"}));
}

TEST_F(BuilderTest, SlicesFromTheirPrefix) {
    auto w = std::make_shared<GpuLayerDisplayBase>();
    auto g = w->addUIGrid9(content.get(), {.texture = "frame_grid9_0", .width = 200, .height = 100, .x = 5, .y = 6, .onTop = true});
    ASSERT_TRUE(g);
    EXPECT_EQ(g->parent(), w->panelTopLayer().get());
    ASSERT_EQ(g->numChildren(), 9);
    // Corners keep their 10 pixels, so the middle piece gets 200 - 2 * 10 = 180 by 100 - 2 * 10 =
    // 80, and the last corner starts at 200 - 10 = 190.
    EXPECT_DOUBLE_EQ(g->images()[4]->width(), 180);
    EXPECT_DOUBLE_EQ(g->images()[4]->height(), 80);
    EXPECT_DOUBLE_EQ(g->images()[8]->x(), 190);
    EXPECT_DOUBLE_EQ(g->width(), 200);
    // A horizontal bar stretches only its middle: 100 - 2 * 12 = 76. The height of 999 has no
    // effect, and the bar keeps the 30 of its texture.
    auto t = w->addUIGrid3(content.get(), {.texture = "bar_grid9_0", .width = 100, .height = 999});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->parent(), w->panelBottomLayer().get());
    EXPECT_DOUBLE_EQ(t->images()[1]->width(), 76);
    EXPECT_DOUBLE_EQ(t->height(), 30);
    // Colours: a set paints every piece; none gives the white set.
    g->setColor(ColorUtil::red());
    EXPECT_EQ(g->images()[0]->getVertexColor(3), 0xFF6C00u);
    g->setColor(std::nullopt);
    EXPECT_EQ(g->images()[0]->getVertexColor(0), 0xFFFFF3u);
    g->setVertexColor(0x123456);
    EXPECT_EQ(g->images()[8]->getVertexColor(2), 0x123456u);
}

TEST_F(BuilderTest, CommonBgEdgesHighlightAndTiles) {
    struct Case {
        double w, h, edgeX, edgeY, highlight;
    };
    // The cases sit on both sides of two limits. A side of 300 or 200 gives an edge of side - 31
    // (269, 169), while 301 and more gives 283. The highlight is width - 24 up to 691 (667) and
    // the full 700 at 692.
    for (auto c : {Case{300, 300, 269, 269, 276}, Case{301, 301, 283, 283, 277}, Case{692, 200, 283, 169, 700},
                   Case{691, 200, 283, 169, 667}}) {
        auto w = std::make_shared<GpuLayerDisplayBase>();
        auto b = w->addCommonBg(content.get(), {.width = c.w, .height = c.h});
        ASSERT_TRUE(b);
        auto ys = named(b->panelBottomLayer(), "bg_border_y");
        ASSERT_EQ(ys.size(), 2u);
        EXPECT_DOUBLE_EQ(ys[0]->height(), c.edgeY) << c.h;
        // The second vertical edge is measured through its parent, which must come out at the same
        // length as the first.
        EXPECT_DOUBLE_EQ(ys[1]->parent()->height(), c.edgeY) << c.h;
        auto xs = named(b->panelBottomLayer(), "bg_border_x");
        EXPECT_DOUBLE_EQ(xs[0]->width(), c.edgeX) << c.w;
        auto hl = named(b->panelBottomLayer(), "top_highlight_bg");
        ASSERT_EQ(hl.size(), 1u);
        EXPECT_DOUBLE_EQ(hl[0]->width(), c.highlight) << c.w;
        // The highlight is centred: (300 - 276) / 2 = 12, and at 692 it is wider than the window
        // and starts at (692 - 700) / 2 = -4.
        EXPECT_DOUBLE_EQ(hl[0]->x(), static_cast<int32_t>((c.w - c.highlight) / 2)) << c.w;
        EXPECT_EQ(b->layerParent(), w);
        EXPECT_FALSE(b->panelBottomLayer()->touchable());
    }
}

TEST_F(BuilderTest, CommonBgTilesAreCutNotScaled) {
    auto w = std::make_shared<GpuLayerDisplayBase>();
    // Tiles start 12 pixels in, leaving 577 - 24 = 553 across, which is two tiles of 276 and one
    // pixel over; 182 - 24 = 158 is exactly one row. That makes three tiles.
    auto b = w->addCommonBg(content.get(), {.width = 577, .height = 182});
    auto tiles = named(b->panelBottomLayer(), "common_bg_texture_grid9");
    ASSERT_EQ(tiles.size(), 3u);
    auto* last = static_cast<gpu::Image*>(tiles[2]);
    EXPECT_DOUBLE_EQ(last->width(), 1);
    EXPECT_DOUBLE_EQ(last->x(), 12 + 2 * 276);
    // The one-pixel tile shows 1/276 of the texture's width. Had it been scaled, this coordinate
    // would be 1 and the whole pattern would be squeezed into the pixel.
    EXPECT_NEAR(last->getTexCoords(1).x, 1.0 / 276, 1e-9);
    EXPECT_DOUBLE_EQ(last->getTexCoords(3).y, 1);
    EXPECT_DOUBLE_EQ(tiles[0]->alpha(), 0.2);
}

TEST_F(BuilderTest, CommonBgLayersAndStrips) {
    auto w = std::make_shared<GpuLayerDisplayBase>();
    // By default both arrow strips go to the top layer, two images each.
    auto top = w->addCommonBg(content.get(), {.width = 400, .height = 300});
    EXPECT_EQ(named(top->panelTopLayer(), "bg_top_arrow_grid9").size(), 2u);
    EXPECT_EQ(named(top->panelTopLayer(), "bg_bottom_arrow_grid9").size(), 2u);
    EXPECT_EQ(named(top->panelBottomLayer(), "bg_bottom_arrow_grid9").size(), 0u);
    // With onTop false the bottom strip moves to the bottom layer, and showTopBg false leaves the
    // top strip out altogether, so the top layer stays empty.
    auto low = w->addCommonBg(content.get(), {.width = 400, .height = 300, .x = 7, .y = 8, .onTop = false, .showTopBg = false});
    EXPECT_EQ(low->panelTopLayer()->numChildren(), 0);
    EXPECT_EQ(named(low->panelBottomLayer(), "bg_top_arrow_grid9").size(), 0u);
    EXPECT_EQ(named(low->panelBottomLayer(), "bg_bottom_arrow_grid9").size(), 2u);
    EXPECT_DOUBLE_EQ(low->x(), 7);
    // The image's parent is the strip, and its position and size are what is checked: 400 - 20 =
    // 380 wide, at 300 - 16 = 284.
    auto strip = named(low->panelBottomLayer(), "bg_bottom_arrow_grid9")[0]->parent();
    EXPECT_DOUBLE_EQ(strip->width(), 380);
    EXPECT_DOUBLE_EQ(strip->y(), 284);
}

TEST_F(BuilderTest, ButtonFamilyRecords) {
    auto w = std::make_shared<GpuLayerDisplayBase>();
    auto b = w->addButton(content.get(), {.icon = "icon", .text = "OK", .x = 10, .y = 20});
    ASSERT_TRUE(b);
    // This refers into the recorder's vector, and the next button may move its storage, so it must
    // not be read after another builder call; later checks call back() again.
    auto& s = kit->buttonRecords.back();
    EXPECT_EQ(s.width, 0);
    EXPECT_EQ(s.height, 84);
    EXPECT_TRUE(s.btnIcon);
    EXPECT_EQ(s.btnCommonStr, "button_common_grid9_0");
    EXPECT_TRUE(kit->isTop.back());
    EXPECT_EQ(GpuLayerDisplayBase::asLayered(b)->layerParent(), w);
    EXPECT_DOUBLE_EQ(GpuLayerDisplayBase::asLayered(b)->x(), 10);

    // A height of 0 that is passed explicitly reaches the kit as 0; the 84 above applies only when
    // no height is given.
    w->addButton(content.get(), {.height = 0, .add = false});
    EXPECT_EQ(kit->buttonRecords.back().height, 0);
    EXPECT_FALSE(kit->buttonRecords.back().btnIcon);

    // An icon missing from the atlas does not stop the button: it is requested with an empty icon.
    // Cash buttons also ask for the top flag to be off, unlike plain and red ones.
    w->addCashButton(content.get(), {.icon = "missing", .text = "buy"});
    EXPECT_FALSE(kit->isTop.back());
    EXPECT_EQ(kit->buttonRecords.back().btnHighlightStr, "button_highlight_yellow_grid9_0");
    EXPECT_FALSE(kit->buttonRecords.back().btnIcon);
    w->addRedButton(content.get(), {.icon = "icon", .text = "x"});
    EXPECT_TRUE(kit->isTop.back());

    // No size and no disabled texture are given, so 107 by 97 and the disabled name below are the
    // builder's own defaults. The icon offsets end up as the position of the icon image.
    auto g = w->addGraphicalButton(content.get(), {.icon = "icon",
                                                  .x = 5,
                                                  .y = 6,
                                                  .common = "button_graphical_common_grid9_0",
                                                  .highlight = "button_graphical_highlight_grid9_0",
                                                  .iconOffsetX = 3,
                                                  .iconOffsetY = 4});
    auto& gs = kit->buttonRecords.back();
    EXPECT_EQ(gs.width, 107);
    EXPECT_EQ(gs.height, 97);
    EXPECT_FALSE(gs.bgIsBroadwise);
    EXPECT_TRUE(gs.isGraphical);
    EXPECT_EQ(gs.btnDisabledStr, "button_graphical_disabled_grid9_0");
    EXPECT_DOUBLE_EQ(gs.btnIcon->x(), 3);
    EXPECT_DOUBLE_EQ(GpuLayerDisplayBase::asLayered(g)->skewX(), 0.15);

    auto tab = w->addTabButton(content.get(), {.icon = "icon", .text = "tab", .x = 1, .y = 2});
    EXPECT_EQ(kit->buttonRecords.back().width, 172);
    EXPECT_EQ(kit->buttonRecords.back().height, 80);
    EXPECT_EQ(tab->parent(), w->panelTopLayer().get());
    // The skew is set on whatever the kit returns, here a bare sprite, so it comes from the
    // builder and not from the kit.
    EXPECT_DOUBLE_EQ(tab->skewX(), 0.15);

    auto sw = w->addSwitch(content.get(), {.icon = "icon", .text = "on", .x = 3, .y = 4});
    // Unlike buttons, a switch gets the icon's name rather than a ready image, and texture names
    // without the slice suffix.
    EXPECT_EQ(kit->switches.back(), "button_graphical_common|button_graphical_disabled|icon");
    EXPECT_EQ(sw->parent(), w->panelTopLayer().get());
}

TEST_F(BuilderTest, BeforeTheKitIsInstalledNoBuilderBuildsAndEachSaysSo) {
    WidgetKit::install(nullptr);
    test::LogCapture log;
    auto w = std::make_shared<GpuLayerDisplayBase>();
    // Child counts are taken beforehand so that a builder which failed but still attached
    // something would show up.
    const int before = w->numChildren(), topBefore = w->panelTopLayer()->numChildren();
    const std::vector<std::pair<const char*, std::function<gpu::DisplayObjectPtr()>>> builders = {
        {"addButton", [&] { return w->addButton(content.get(), {.icon = "icon", .text = "OK"}); }},
        {"addCashButton", [&] { return w->addCashButton(content.get(), {.text = "buy"}); }},
        {"addRedButton", [&] { return w->addRedButton(content.get(), {.text = "x"}); }},
        {"addGraphicalButton", [&] { return w->addGraphicalButton(content.get(), {.icon = "icon"}); }},
        {"addTabButton", [&] { return w->addTabButton(content.get(), {.text = "tab"}); }},
        {"addSwitch", [&] { return w->addSwitch(content.get(), {.icon = "icon", .text = "on"}); }},
    };
    for (const auto& [name, build] : builders) {
        // Cleared for each builder, so the count of one belongs to this call alone; the switch
        // logs the same message as the buttons.
        log.clear();
        EXPECT_EQ(build(), nullptr) << name;
        EXPECT_EQ(log.count("控件库尚未安装，无法创建按钮"), 1u) << name;
    }
    EXPECT_EQ(w->numChildren(), before);
    EXPECT_EQ(w->panelTopLayer()->numChildren(), topBefore);
    // The fixture still holds the recorder after it was uninstalled, so its lists can show that no
    // builder kept using it.
    EXPECT_TRUE(kit->buttonRecords.empty() && kit->switches.empty()) << "the uninstalled kit was still asked";
}

TEST_F(BuilderTest, DummyAreaOnTheTopLayer) {
    auto w = std::make_shared<GpuLayerDisplayBase>();
    // The callback does nothing; its mere presence is what gives the area a dispatcher, as the
    // second area without one shows.
    auto d = w->addDummy(content.get(), {.x = 10, .y = 20, .width = 50, .height = 40, .onClick = DummyFn([] {}), .name = "spot"});
    ASSERT_TRUE(d);
    EXPECT_EQ(d->parent(), w->panelTopLayer().get());
    EXPECT_DOUBLE_EQ(d->width(), 50);
    EXPECT_EQ(d->name(), "spot");
    EXPECT_TRUE(d->dispatcher());
    auto still = w->addDummy(content.get(), {.width = 5, .height = 5});
    EXPECT_FALSE(still->dispatcher());  // no callback: no touch
}

TEST_F(BuilderTest, UIUtilLookups) {
    EXPECT_TRUE(UIUtil::getImage(content.get(), "icon"));
    // Each lookup that cannot be met returns null instead of throwing: an unknown name, content
    // without a map, an empty prefix, and a null atlas.
    EXPECT_FALSE(UIUtil::getImage(content.get(), "missing"));
    auto bare = std::make_shared<GpuContentDisplayBase>();
    EXPECT_FALSE(UIUtil::getImage(bare.get(), "icon"));
    EXPECT_FALSE(UIUtil::getUIGrid3(content.get(), "", 10, 10));
    EXPECT_FALSE(UIUtil::getAtlasUIGrid9(nullptr, "frame_grid9_0", 10, 10));
    auto g = UIUtil::getUIGrid9(content.get(), "frame_grid9_0", 200, 100);
    ASSERT_TRUE(g);
    EXPECT_DOUBLE_EQ(g->images()[4]->x(), 10);
    // The last argument selects the vertical form, where the end pieces keep their 30 pixels of
    // height and the middle gets 100 - 2 * 30 = 40.
    auto v = UIUtil::getAtlasUIGrid3(content->mapPanelToAtlas(), "bar_grid9_0", 5, 100, false);
    ASSERT_TRUE(v);
    EXPECT_DOUBLE_EQ(v->images()[1]->height(), 40);
}
