#include <gtest/gtest.h>

#include "display/DisplayFixture.h"
#include "display/GpuContentDisplayBase.h"
#include "display/UIGrid3Manager.h"
#include "display/UIGrid9Manager.h"
#include "widgets/UISimpleButton.h"
#include "widgets/UISwitch.h"
#include "widgets/UITabButton.h"
#include "widgets/UIWidgetKit.h"

using namespace vt;

namespace {
class WidgetKitTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        std::vector<test::Region> r = {{"skin", 30, 20}, {"icon", 8, 8}, {"button_graphical_texture", 10, 10},
                                       {"button_graphical_common", 40, 40}, {"button_graphical_disabled", 40, 40}};
        for (int i = 1; i <= 9; ++i) r.push_back({"tab_grid9_0" + std::to_string(i), 10, 10});
        for (int i = 1; i <= 3; ++i) r.push_back({"btn_grid9_0" + std::to_string(i), 12, 40});
        putAtlas("ui/w", "w.png", r);
        TextureMapPtr map;
        loadFolder("ui/w", &map);
        content = std::make_shared<GpuContentDisplayBase>();
        content->setMapPanelToAtlas(map);
        UIWidgetKit::install();
    }
    void TearDown() override {
        WidgetKit::install(nullptr);
        DisplayFixture::TearDown();
    }
    std::shared_ptr<GpuContentDisplayBase> content;
};
}  // namespace

TEST_F(WidgetKitTest, ButtonSkinsOnTheChosenLayer) {
    auto b = std::static_pointer_cast<UISimpleButton>(
        content->addButton(content.get(), {.icon = "icon",
                                           .text = "AB",
                                           .width = 100,
                                           .height = 40,
                                           .common = "btn_grid9_0",
                                           .highlight = "btn_grid9_0",
                                           .disabled = "skin"}));
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->skinsOnTop());
    auto slice = std::dynamic_pointer_cast<UIGrid3Manager>(b->commonSkin());
    ASSERT_TRUE(slice);  // "grid9" names a three-slice of the record's size
    EXPECT_DOUBLE_EQ(slice->width(), 100);
    EXPECT_TRUE(std::dynamic_pointer_cast<gpu::Image>(b->disabledSkin()));  // any other name: one image
    EXPECT_FALSE(b->highlightSkin()->visible());
    EXPECT_EQ(b->commonSkin()->parent(), b->panelTopLayer().get());
    EXPECT_EQ(b->icon()->parent(), b->panelTopLayer().get());
    ASSERT_TRUE(b->caption());
    EXPECT_EQ(b->caption()->parent(), b->textLayer().get());
    // Merged into the content: the skins draw through the content's top layer.
    EXPECT_EQ(b->panelTopLayer()->parent(), content->panelTopLayer().get());

    auto low = std::static_pointer_cast<UISimpleButton>(
        content->addCashButton(content.get(), {.width = 100,
                                               .height = 40,
                                               .common = "skin",
                                               .highlight = "skin",
                                               .disabled = "skin",
                                               .onTop = false}));
    EXPECT_EQ(low->commonSkin()->parent(), low->panelBottomLayer().get());
    EXPECT_FALSE(low->caption());
}

TEST_F(WidgetKitTest, GraphicalButtonAddsTheMirroredOverlay) {
    auto g = std::static_pointer_cast<UISimpleButton>(
        content->addGraphicalButton(content.get(), {.icon = "icon",
                                                    .common = "skin",
                                                    .highlight = "skin",
                                                    .iconOffsetX = 5,
                                                    .iconOffsetY = 6}));
    int overlays = 0;
    for (auto& ch : g->panelTopLayer()->children()) {
        auto img = std::dynamic_pointer_cast<gpu::Image>(ch);
        if (img && img != g->icon() && img->width() == 10) ++overlays;
    }
    EXPECT_EQ(overlays, 2);
    EXPECT_DOUBLE_EQ(g->icon()->x(), 5);
    EXPECT_DOUBLE_EQ(g->panelTopLayer()->skewX(), 0.15);
}

TEST_F(WidgetKitTest, TabAndSwitchArePlainContainers) {
    auto tab = std::dynamic_pointer_cast<UITabButton>(content->addTabButton(
        content.get(), {.icon = "icon",
                        .text = "AB",
                        .width = 172,
                        .height = 80,
                        .common = "tab_grid9_0",
                        .highlight = "tab_grid9_0",
                        .disabled = "tab_grid9_0"}));
    ASSERT_TRUE(tab);
    auto nine = std::dynamic_pointer_cast<UIGrid9Manager>(tab->commonSkin());
    ASSERT_TRUE(nine);
    EXPECT_DOUBLE_EQ(nine->width(), 172);
    EXPECT_DOUBLE_EQ(nine->height(), 80);
    auto sw = std::dynamic_pointer_cast<UISwitch>(content->addSwitch(content.get(), {.icon = "icon", .text = "AB", .x = 1, .y = 2}));
    ASSERT_TRUE(sw);
    EXPECT_TRUE(sw->onSkin());
    EXPECT_FALSE(sw->offSkin()->visible());
    EXPECT_EQ(sw->caption()->fontSize(), 20);
    EXPECT_EQ(sw->caption()->color(), ColorUtil::yellow());
}
