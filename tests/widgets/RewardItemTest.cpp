// The reward row: a small card with the granted amount at (15, 15), or only the empty frame for an entry that
// is not a reward; each fill replaces what the last one showed.
#include <gtest/gtest.h>

#include <functional>

#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/text/UITextField.h"
#include "widgets/WidgetFixture.h"
#include "widgets/cards/RewardItem.h"

using namespace vt;

namespace {

// Fixture with one row inside a staged content root. Tests fill this same row, often several
// times, so leftovers of an earlier fill show up in texts() and frames().
class RewardItemTest : public test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        std::vector<test::Region> host = {{"Dummy", 2, 2}, {"white_grid9", 4, 4}};
        for (int q = 1; q <= 6; ++q) host.push_back({"small_quality_" + std::to_string(q), 8, 8});
        for (int i = 1; i <= 9; ++i) host.push_back({"item_grid9_0" + std::to_string(i), 4, 4});
        putAtlas("ui/host", "host.png", host);
        putAtlas("art_assets/item", "item.png", {{"potion", 40, 40}, {"item_default", 20, 20}});
        std::vector<test::Region> glyphs;
        // Codes 43 to 90 include the digits 48 to 57, which the amounts are written with.
        for (int ch = 43; ch <= 90; ++ch) glyphs.push_back({std::to_string(ch), 10, 20});
        putAtlas("ui_assets/font", "font.png", glyphs);
        // The font arrives through a callback, so frames are run until it is there, five at most.
        bool font = false;
        UITextFieldTextureManager::instance().loadTextures(Fn<void()>([&] { font = true; }));
        for (int i = 0; i < 5 && !font; ++i) step();
        TextureMapPtr map;
        loadFolder("ui/host", &map);
        content = std::make_shared<GpuContentDisplayBase>();
        content->setMapPanelToAtlas(map);
        stage->addChild(content);
        row = std::make_shared<RewardItem>();
        row->setContent(content.get());
        content->addChild(row);
    }
    void TearDown() override {
        // The row was given the content as a raw pointer, so the test's hold on the row is dropped
        // first.
        row.reset();
        content.reset();
        WidgetFixture::TearDown();
    }
    // The first number is the granted amount and goes to designAmount, the second is the owned
    // amount and goes to curAmount; swapping them would defeat the checks on the shown text.
    static RewardUiDataPtr reward(double granted, double owned) {
        auto r = std::make_shared<RewardUiData>();
        r->type = 601;
        r->designAmount = granted;
        r->curAmount = owned;
        r->smallResID = "potion";
        r->quality = 2;
        return r;
    }
    // The texts shown anywhere in the row's layers.
    std::vector<std::string> texts() const {
        // The walk does not look at visibility, so a text that is merely hidden is still counted.
        // An empty result therefore means the texts have left the layer tree.
        std::vector<std::string> out;
        // A std::function, since the lambda has to call itself by name for the children.
        std::function<void(const gpu::DisplayObjectPtr&)> walk = [&](const gpu::DisplayObjectPtr& o) {
            if (auto t = std::dynamic_pointer_cast<UITextField>(o); t && t->text()) out.push_back(*t->text());
            if (auto s = std::dynamic_pointer_cast<gpu::Sprite>(o))
                for (const auto& ch : s->children()) walk(ch);
        };
        walk(row->textLayer());
        return out;
    }
    // The empty frames (9-slices) on the row's own bottom layer.
    std::vector<std::shared_ptr<UIGrid9Manager>> frames() const {
        std::vector<std::shared_ptr<UIGrid9Manager>> out;
        for (const auto& ch : row->panelBottomLayer()->children())
            if (auto g = std::dynamic_pointer_cast<UIGrid9Manager>(ch)) out.push_back(g);
        return out;
    }
    std::shared_ptr<GpuContentDisplayBase> content;
    std::shared_ptr<RewardItem> row;
};

}  // namespace

// Both a null entry and a plain list entry count as not a reward. The second pass reuses the row,
// so finding one frame again also shows that frames do not pile up. The row keeps the entry it was
// given, even a null one.
TEST_F(RewardItemTest, AnEntryThatIsNotARewardShowsOnlyTheEmptyFrame) {
    for (const ListItemDataPtr& entry : {ListItemDataPtr(), std::make_shared<ListItemData>()}) {
        row->initData(entry);
        auto f = frames();
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0]->sizeW(), 98);
        EXPECT_EQ(f[0]->sizeH(), 98);
        EXPECT_DOUBLE_EQ(f[0]->x(), 12);
        EXPECT_DOUBLE_EQ(f[0]->y(), 12);
        EXPECT_TRUE(texts().empty());
        EXPECT_EQ(row->data(), entry);
    }
}

TEST_F(RewardItemTest, ARewardShowsItsGrantedAmountOnACardAt15x15) {
    // Granted 7 and owned 123 differ, so showing the wrong field cannot pass unnoticed.
    row->initData(reward(7, 123));
    ASSERT_TRUE(row->card());
    EXPECT_DOUBLE_EQ(row->card()->x(), 15);
    EXPECT_DOUBLE_EQ(row->card()->y(), 15);
    EXPECT_EQ(row->card()->layerParent().get(), row.get());
    EXPECT_EQ(texts(), std::vector<std::string>{"7"});  // the granted amount, never the owned one
    EXPECT_TRUE(frames().empty());
}

// The row keeps a single card for its lifetime here: an empty fill takes it off the row, and the
// next reward puts the same object back.
TEST_F(RewardItemTest, EachFillReplacesWhatTheLastOneShowed) {
    row->initData(reward(7, 0));
    auto card = row->card();
    row->initData(nullptr);  // a pooled row taken for an empty cell: the card goes
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(frames().size(), 1u);
    row->initData(reward(9, 0));  // and back: the frame goes, the one card shows the new amount once
    EXPECT_EQ(row->card(), card);
    EXPECT_EQ(card->layerParent().get(), row.get());
    EXPECT_EQ(texts(), std::vector<std::string>{"9"});
    EXPECT_TRUE(frames().empty());
    // A reward straight after a reward, with no empty fill between: the old amount must be
    // replaced, not joined by a second text.
    row->initData(reward(11, 0));
    EXPECT_EQ(texts(), std::vector<std::string>{"11"});
}
