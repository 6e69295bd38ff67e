// The trinket frame's two detail cards on the generated sample content (its atlases and bitmap font, so that
// texts and buttons have the boxes the player sees): the worn trinket's card and the bag trinket's page each
// carry their two buttons inside the card, under its rolled-attribute rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/EquipContent.h"
#include "features/equip/ui/PanelEquip.h"
#include "features/equip/ui/TrinketBagContent.h"
#include "features/equip/ui/TrinketCard.h"
#include "features/equip/ui/TrinketContent.h"
#include "features/equip/ui/TrinketDetailContent.h"
#include "support/SampleScreens.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/scroll/ScrollPanel.h"

namespace vt::test {
namespace {

// One text found in the tree. The field pointer does not own its object and serves as identity, so
// that a button's caption can be told from another text with the same words. The box must be in
// the same space as the card boxes made with localToGlobal, because the two are compared directly.
struct Drawn {
    const UITextField* field;
    std::string text;
    gpu::Rectangle box;
};

// Takes a as the top left corner and z as the bottom right: (10, 20) and (110, 70) give 10,20
// 100x50. Corners in the other order would give a negative size.
gpu::Rectangle between(const gpu::Point& a, const gpu::Point& z) { return {a.x, a.y, z.x - a.x, z.y - a.y}; }

// The texts a tree shows, and the frames of the cards' attribute rows (40 narrower than the card).
void shown(const gpu::DisplayObject& o, std::vector<Drawn>& texts, std::vector<gpu::Rectangle>& rows) {
    // Returning here skips the whole subtree, so texts under a hidden parent are not collected.
    // Alpha is tested on each object alone and is not multiplied down the tree.
    if (!o.visible() || o.alpha() <= 0.01) return;
    if (auto* t = dynamic_cast<const UITextField*>(&o)) {
        if (t->text() && !t->text()->empty()) texts.push_back({t, *t->text(), t->getBounds(nullptr)});
        return;
    }
    // The frame as laid out, whether or not the sample art has its pieces.
    if (auto* g = dynamic_cast<const UIGrid9Manager*>(&o); g && g->sizeW() == TrinketCard::WIDTH - 40)
        rows.push_back(between(g->localToGlobal({0, 0}), g->localToGlobal({double(g->sizeW()), double(g->sizeH())})));
    // A matching frame does not end the walk as a text does; its own children are visited too.
    if (auto* c = dynamic_cast<const gpu::DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i) shown(*c->getChildAt(i), texts, rows);
}

// Assigns a box to a card by its centre, so a text that sticks out over the card's edge still
// counts as on it. For a card from x 0 to 100, a text at 60 and 50 wide has its middle at 85 and
// belongs; at 90 the middle is 115 and it does not.
bool holdsMiddle(const gpu::Rectangle& r, const gpu::Rectangle& b) {
    const double x = b.x + b.width / 2, y = b.y + b.height / 2;
    return x > r.x && x < r.right() && y > r.y && y < r.bottom();
}
// Touching counts: a text flush on a button's edge reads as cut by it.
bool meet(const gpu::Rectangle& a, const gpu::Rectangle& b) {
    // An empty first box meets nothing. The comparisons include equality: a text ending at y 100
    // and a button starting at y 100 meet if they also overlap or touch in x.
    return a.width > 0 && a.height > 0 && a.x <= b.right() && b.x <= a.right() && a.y <= b.bottom() && b.y <= a.bottom();
}
std::string str(const gpu::Rectangle& r) {
    return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + "x" + std::to_string(int(r.height));
}

AttributeValue rolled(int32_t type, double value) {
    AttributeValue a;
    a.type = type;
    a.value = value;
    return a;
}

// Five rolled attributes, the most the sample design tables roll (quality 5); the last one's value is its own.
TrinketUiDataPtr fiveRows(const std::string& id, int32_t wearLevel) {
    auto t = std::make_shared<TrinketUiData>();
    t->id = id;
    t->dataId = "r004";
    t->name = "饰品" + id;
    t->type = 0;
    t->quality = 5;
    t->strengthenLv = 1;
    t->limitWearLevel = wearLevel;
    t->attributes = {{3, 40}};
    // The test finds the last row by its text "+555", so this value must differ from the others
    // and from the base attribute's 40.
    t->randomAttributes = {rolled(3, 11), rolled(4, 12), rolled(3, 13), rolled(4, 14), rolled(2, 555)};
    return t;
}

// Loads the common textures and takes the equip panel from the UI root; each test fills the panel
// itself.
class TrinketDetailLayoutTest : public SampleScreens {
protected:
    void SetUp() override {
        SampleScreens::SetUp();
        BaseModule::resetForTests();
        UIMain::resetForTests();
        // The screens are installed after the resets and before getPanel asks for the panel by its
        // id.
        EquipScreens::install();
        UIMain::instance()->setSize(1280, 720);
        bool loaded = false;
        UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { loaded = true; }));
        // The wait is bounded, so textures that never finish loading fail the assertion below
        // instead of hanging the run.
        for (int i = 0; i < 20 && !loaded; ++i) step();
        ASSERT_TRUE(loaded);
        panel = std::dynamic_pointer_cast<PanelEquip>(UIMain::instance()->getPanel(EquipModule::PANEL_ID));
        ASSERT_TRUE(panel);
    }
    void TearDown() override {
        // The fixture's own reference goes first, before the singletons that the panel was made
        // from are reset.
        panel.reset();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        SampleScreens::TearDown();
    }
    TrinketContent& frame() { return *panel->equipContent()->trinket(); }
    void settle() {
        // Runs frames until the cards stop moving, since boxes measured in the middle of a move
        // would not be the final ones. A failed assertion here leaves only this helper; the
        // calling test goes on.
        for (int i = 0; i < 40 && frame().moving(); ++i) step();
        ASSERT_FALSE(frame().moving());
    }
    std::shared_ptr<PanelEquip> panel;
};

// Every text of either card, the last rolled row's and the empty sixth row's among them, stands clear of that
// card's two buttons on every UI height, and the bag's too-low-level warning clear of the rows and the buttons.
TEST_F(TrinketDetailLayoutTest, TheCardsRowsStandClearOfTheirButtons) {
    auto hero = std::make_shared<HeroUiData>();
    hero->id = "a";
    hero->dataId = "d_a";
    hero->name = "英雄a";
    // The level is one below the bag trinket's wear level of 21, which is what brings up the
    // warning; the worn trinket needs only level 1.
    hero->level = 20;
    hero->trinkets = std::vector<TrinketUiDataPtr>{fiveRows("w0", 1), nullptr, nullptr, nullptr};
    panel->setSize(1280, 720);
    stage->addChild(panel);
    panel->showHeroSelectList({hero}, EquipModule::TAB_TRINKET);
    panel->loadTextuer();
    for (int i = 0; i < 20 && !panel->equipContent()->textureComplete(); ++i) step();
    ASSERT_TRUE(panel->equipContent()->textureComplete());
    step(5);
    panel->showHeroData(hero, EquipModule::TAB_TRINKET);
    panel->showTrinketsBag({fiveRows("hi", 21)}, 0, 50);
    settle();
    step(20);
    // Opens the detail page of the only trinket in the bag, so the bag must have been filled and
    // settled before.
    panel->guideClickTrinketItem(0);
    settle();
    step(10);
    const auto& bag = *frame().bagDetail();
    const auto& worn = *frame().detail();
    // These states are required first, because the loops below would find nothing to compare, and
    // so pass, if a card were not showing.
    ASSERT_TRUE(frame().bagDetailShowing());
    ASSERT_TRUE(bag.warningShown());
    ASSERT_EQ(worn.btnType(), TrinketDetailContent::TYPE_TACK_POLISH);
    const std::string warningText = StringTableManager::instance().getValue("UI_TRINKET_EQUIP_HERO_LEVEL");
    for (const auto& [w, h] : {std::pair{1280.0, 720.0}, {1280.0, 854.0}, {1600.0, 900.0}}) {
        SCOPED_TRACE(h);
        panel->setSize(w, h);
        // The boxes are collected right after setSize with no frame run between, so the check
        // relies on the layout being done within that call.
        std::vector<Drawn> all;
        std::vector<gpu::Rectangle> frames;
        shown(*panel, all, frames);
        // The buttons' own labels stand on them.
        std::erase_if(all, [&](const Drawn& d) {
            for (const auto* b : {bag.wearButton().get(), bag.sellButton().get(), worn.firstButton().get(), worn.secondButton().get()})
                if (b && b->caption().get() == d.field) return true;
            return false;
        });
        struct Card {
            const char* name;
            gpu::Rectangle box;
            std::vector<const UISimpleButton*> buttons;
        };
        const auto& page = *bag.view();
        const auto& card = *worn.panelBottomLayer();
        // Both boxes are converted again for each size, as the cards may stand elsewhere on the
        // screen after a resize.
        const Card cards[] = {
            {"the bag trinket's page",
             between(page.localToGlobal({0, 0}), page.localToGlobal({TrinketBagDetailContent::PAGE_W, TrinketBagDetailContent::PAGE_H})),
             {bag.wearButton().get(), bag.sellButton().get()}},
            {"the worn trinket's card", between(card.localToGlobal({0, 0}), card.localToGlobal({TrinketCard::WIDTH, TrinketCard::HEIGHT})),
             {worn.firstButton().get(), worn.secondButton().get()}},
        };
        for (const auto& c : cards) {
            SCOPED_TRACE(c.name);
            std::vector<Drawn> on;
            for (const auto& d : all)
                if (holdsMiddle(c.box, d.box)) on.push_back(d);
            const auto count = [&](const std::string& t) { return std::count_if(on.begin(), on.end(), [&](const Drawn& d) { return d.text == t; }); };
            // Exactly one match proves that the card's rows are drawn and that its box really
            // covers them; a wrong box would leave the list without this text.
            ASSERT_EQ(count("+555"), 1) << "the last rolled row";
            ASSERT_EQ(count(StringTableManager::instance().getValue("UI_TRINKET_PROP_EMPTY")), 1) << "the empty sixth row";
            const auto rows = std::count_if(frames.begin(), frames.end(), [&](const gpu::Rectangle& r) { return holdsMiddle(c.box, r); });
            ASSERT_EQ(rows, 1 + TrinketCard::ROWS) << "the base row's and the rolled rows' frames";
            for (const auto* b : c.buttons) {
                ASSERT_TRUE(b);
                // Measures the button's skin, not the button object. The minimum height rules out
                // an empty skin, against which the overlap checks would mean little.
                const auto skin = b->skinLayer()->getBounds(nullptr);
                ASSERT_GT(skin.height, 40) << "the button's skin";
                for (const auto& d : on)
                    EXPECT_FALSE(meet(d.box, skin)) << "\"" << d.text << "\" at " << str(d.box) << " meets the button at " << str(skin);
                // The frames list covers the whole panel, so rows lying on the other card are
                // filtered out by their middle.
                for (const auto& r : frames)
                    if (holdsMiddle(c.box, r)) {
                        EXPECT_FALSE(meet(r, skin)) << "a row's frame at " << str(r) << " meets the button at " << str(skin);
                    }
            }
        }
        const auto warning = std::find_if(all.begin(), all.end(), [&](const Drawn& d) { return d.text == warningText; });
        ASSERT_NE(warning, all.end());
        for (const auto& d : all)
            if (&d != &*warning) {
                EXPECT_FALSE(meet(d.box, warning->box)) << "the warning at " << str(warning->box) << " meets \"" << d.text << "\"";
            }
    }
    // Takes the panel off the stage before TearDown drops the reference and resets the UI root.
    panel->removeFromParent();
}

}  // namespace
}  // namespace vt::test
