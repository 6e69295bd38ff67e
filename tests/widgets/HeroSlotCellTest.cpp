// The hero slot cells of the formation list and the formation slots, as the player sees them: background or
// selection frame, the in-slot mark at each cell's corner, and the dead look or the red band of the life left.
#include <gtest/gtest.h>

#include <functional>

#include "display/panel/GpuContentDisplayBase.h"
#include "support/DrawnPictures.h"
#include "widgets/WidgetFixture.h"
#include "widgets/cards/HeroSlotItem.h"
#include "widgets/cards/HeroSlotSmallItem.h"

using namespace vt;
using namespace vt::test;

namespace {

// Runs the list cell and the small cell through the same checks. Tests build a cell with list() or
// small(), drive it through the functions in Cell, then compare the pictures it draws and the
// state its parts report.
class HeroSlotCellTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        std::vector<Region> host = {{"Dummy", 4, 4}, {"select_hero", 48, 48}, {"dead_icon", 40, 40}};
        // The nine pieces of a frame are named 01 to 09. The tests look a frame up by the stem
        // ending in "_0" and get one entry for the whole of it, not nine.
        for (const char* g : {"white_grid9_0", "blue_selected_grid9_0"})
            for (int i = 1; i <= 9; ++i) host.push_back({g + std::to_string(i), 4, 4});
        putAtlas("ui/host", "host.png", host);
        TextureMapPtr map;
        loadFolder("ui/host", &map);
        content = std::make_shared<GpuContentDisplayBase>();
        content->setMapPanelToAtlas(map);
        stage->addChild(content);
    }
    void TearDown() override {
        // Released before the base fixture is taken down, the reverse of the order in SetUp.
        content.reset();
        WidgetFixture::TearDown();
    }

    // Both cells behind one face: build, the three state calls, and what they draw.
    struct Cell {
        // The functions below capture the same widget by shared pointer, so any one of them keeps
        // it alive.
        std::shared_ptr<GpuLayerDisplayBase> widget;
        std::function<void(const std::shared_ptr<HeroUiData>&)> init;
        std::function<void(bool)> select, inSlot;
        std::function<void()> hide;
        std::function<const HeroSlotCell&()> parts;
    };
    // Builds a new cell on every call. Cells stay on the shared content until the test ends, so a
    // loop piles them up; measurements are therefore taken inside a cell.
    Cell list() {
        auto w = std::make_shared<HeroSlotItem>();
        w->setContent(content.get());
        content->addChild(w);
        return {w, [w](const std::shared_ptr<HeroUiData>& r) { w->initData(r); },
                [w](bool v) { w->setSelect(v); },  [w](bool v) { w->setHeroInSlot(v); },
                [w] { w->hideInSlot(); },          [w]() -> const HeroSlotCell& { return w->cell(); }};
    }
    // This kind receives its content through create, where the list cell gets it from setContent;
    // after that the two are driven alike.
    Cell small() {
        auto w = HeroSlotSmallItem::create(content.get());
        content->addChild(w);
        return {w, [w](const std::shared_ptr<HeroUiData>& r) { w->initData(r); },
                [w](bool v) { w->setSelect(v); },  [w](bool v) { w->setHeroInSlot(v); },
                [w] { w->hideInSlot(); },          [w]() -> const HeroSlotCell& { return w->cell(); }};
    }
    // The default life of -1 gives no red band, as the plain case shows.
    static std::shared_ptr<HeroUiData> hero(bool inSlot = false, bool dead = false, double lastHp = -1) {
        auto h = std::make_shared<HeroUiData>();
        h->id = "7";
        h->inSlot = inSlot;
        h->dead = dead;
        h->lastHp = lastHp;
        return h;
    }
    // Measured in the cell's own bottom layer, so the result does not depend on where the cell
    // stands on the stage.
    static gpu::Rectangle box(const gpu::DisplayObject& o, const Cell& cell) {
        return o.getBounds(cell.widget->panelBottomLayer().get());
    }

    std::shared_ptr<GpuContentDisplayBase> content;
};

}  // namespace

TEST_F(HeroSlotCellTest, EachCellDrawsItsPartsAtTheirPlaces) {
    // The two kinds differ in the height of the touch area and in the corner of the mark; the
    // other expected numbers are shared.
    struct Kind {
        const char* name;
        bool small;
        double touchH, markX, markY;
    } kinds[] = {{"list", false, 135, 0, 5}, {"small", true, 120, 65, 0}};
    // The red height is the life's share of the 121-high card, cut to whole pixels: 0.5 gives 60,
    // not 60.5. Death overrides the share and covers all 121, while a life of 0 without death
    // shows no red.
    struct Case {
        const char* name;
        // Built once and handed to both kinds, so the second kind relies on the first having left
        // the records as they were.
        std::shared_ptr<HeroUiData> record;
        bool inSlot;
        double redH;  // 0: no red overlay
        bool deadIcon;
    } cases[] = {
        {"no record", nullptr, false, 0, false},
        {"plain", hero(), false, 0, false},
        {"in slot", hero(true), true, 0, false},
        {"half life", hero(false, false, 0.5), false, 60, false},
        {"no life left yet alive", hero(false, false, 0), false, 0, false},
        {"dead whatever its life", hero(false, true, 0.5), false, 121, true},
    };
    for (const auto& k : kinds)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(k.name) + ": " + c.name);
            auto cell = k.small ? small() : list();
            cell.init(c.record);
            const auto pictures = widgetPictures(*cell.widget);
            const auto bg = named(pictures, "white_grid9_0");
            // An assertion that stops the test, since bg[0] is read next; the in-slot frame takes
            // the background's place.
            ASSERT_EQ(bg.size(), c.inSlot ? 0u : 1u);
            if (!c.inSlot) {
                EXPECT_EQ(bg[0].box, gpu::Rectangle(0, 0, 141, 163));
                EXPECT_DOUBLE_EQ(bg[0].alpha, 0.25);
            }
            const auto frame = named(pictures, "blue_selected_grid9_0");
            ASSERT_EQ(frame.size(), c.inSlot ? 1u : 0u);
            if (c.inSlot) {
                // The frame is 5 wider and 6 higher than the 141 by 163 background it replaces.
                EXPECT_DOUBLE_EQ(frame[0].box.width, 146);
                EXPECT_DOUBLE_EQ(frame[0].box.height, 169);
            }
            const auto mark = named(pictures, "select_hero");
            ASSERT_EQ(mark.size(), c.inSlot ? 1u : 0u);
            if (c.inSlot) {
                EXPECT_DOUBLE_EQ(mark[0].box.x, k.markX);
                EXPECT_DOUBLE_EQ(mark[0].box.y, k.markY);
            }
            const auto icon = named(pictures, "dead_icon");
            ASSERT_EQ(icon.size(), c.deadIcon ? 1u : 0u);
            if (c.deadIcon) {
                EXPECT_EQ(icon[0].box, gpu::Rectangle(10, 10, 40, 40));
            }
            const auto& parts = cell.parts();
            if (c.redH > 0) {
                ASSERT_TRUE(parts.redOverlay());
                // Half a life gives y = 131 - 60 = 71 and height 60; for a dead hero it is y = 10
                // and height 121.
                EXPECT_EQ(box(*parts.redOverlay(), cell), gpu::Rectangle(10, 131 - c.redH, 121, c.redH))
                    << "over the card (121 at 10, 10), ending at its bottom";
                EXPECT_DOUBLE_EQ(parts.redOverlay()->alpha(), 0.5);
                EXPECT_EQ(parts.redOverlay()->color(), 0xFF0000u);
            } else {
                // A cell without red has no overlay object, not a hidden one, so callers of
                // redOverlay() have to expect null.
                EXPECT_FALSE(parts.redOverlay());
            }
            if (!c.record) {
                EXPECT_EQ(pictures.size(), 1u) << "an empty cell is its background alone";
                continue;
            }
            ASSERT_TRUE(parts.touchArea());
            EXPECT_DOUBLE_EQ(parts.touchArea()->width(), 110);
            EXPECT_DOUBLE_EQ(parts.touchArea()->height(), k.touchH);
            // Lying lowest, the touch area can be covered by what is drawn above it; the check on
            // the top layer makes sure that layer does not catch the touches.
            EXPECT_EQ(cell.widget->panelBottomLayer()->getChildAt(0), parts.touchArea()) << "the lowest element";
            EXPECT_FALSE(cell.widget->panelTopLayer()->touchable()) << "marks and overlays take no touches";
        }
}

TEST_F(HeroSlotCellTest, TheStateCallsWriteTheRecordAndSwapFrameAndBackground) {
    for (bool isSmall : {false, true}) {
        auto cell = isSmall ? small() : list();
        // The test and the cell share this record, so what the state calls write can be read here
        // directly.
        auto rec = hero();
        cell.init(rec);
        cell.select(true);
        EXPECT_TRUE(rec->select);
        // Frame and background exclude each other: whatever shows one has to hide the other.
        EXPECT_TRUE(cell.parts().frameShown());
        EXPECT_FALSE(cell.parts().backgroundShown());
        EXPECT_FALSE(cell.parts().markShown()) << "selecting is not placing";
        cell.select(false);
        EXPECT_FALSE(rec->select);
        EXPECT_FALSE(cell.parts().frameShown());
        EXPECT_TRUE(cell.parts().backgroundShown());

        // A formation slot's cell: in the slot by its record, but neither mark nor frame on screen.
        cell.inSlot(true);
        EXPECT_TRUE(cell.parts().markShown());
        cell.hide();
        // Hiding changes the screen and not the record; the rebuild below depends on the flag
        // still being set.
        EXPECT_TRUE(rec->inSlot);
        EXPECT_FALSE(cell.parts().markShown());
        EXPECT_FALSE(cell.parts().frameShown());
        EXPECT_TRUE(cell.parts().backgroundShown());
        // Checks the drawn pictures as well, not just the state the cell reports.
        EXPECT_TRUE(named(widgetPictures(*cell.widget), "select_hero").empty());

        // A row rebuilt from the same record shows the mark and the frame again.
        cell.init(rec);
        EXPECT_TRUE(cell.parts().markShown());
        EXPECT_TRUE(cell.parts().frameShown());
        EXPECT_EQ(named(widgetPictures(*cell.widget), "select_hero").size(), 1u) << "one mark, not two";
        // Taking the hero out clears the record too, so a later rebuild from it would start
        // unmarked.
        cell.inSlot(false);
        EXPECT_FALSE(rec->inSlot);
        EXPECT_FALSE(cell.parts().markShown());
        EXPECT_TRUE(cell.parts().backgroundShown());
    }
}
