// The common confirm dialog: the geometry of its three forms, their buttons and callbacks, the cost lines, the
// build from the common atlas before the screen's folder arrives, and a headless render checked by pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/base/UiConstant.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "display/DisplayFixture.h"
#include "display/text/TextEscape.h"
#include "display/text/UITextField.h"
#include "platform/gpu/Engine.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchProcessor.h"
#include "platform/runtime/Screen.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/cards/ShareSmallUICard.h"

using namespace vt;

namespace {

RewardUiDataPtr reward(int32_t type, const std::string& name, double amount) {
    auto r = std::make_shared<RewardUiData>();
    r->type = type;
    r->name = name;
    r->designAmount = amount;
    return r;
}

std::vector<RewardUiDataPtr> rewards(int n) {
    std::vector<RewardUiDataPtr> out;
    for (int i = 0; i < n; ++i) out.push_back(reward(601, "item" + std::to_string(i), i + 1));
    return out;
}

}  // namespace

TEST(ConfirmGeometry, PlainFormCentresShortMessagesAndGrowsByTheExcess) {
    struct Case {
        double textH;
        bool title;
        double textY, growth, frameH, buttonsY;
    };
    const Case cases[] = {
        {0, false, 130, 0, 310, 225},     // empty text: the minimum dialog
        {30, false, 115, 0, 310, 225},    // centred in the 150 px area 55 below the top
        {30, true, 135, 0, 310, 225},     // a title moves it 20 px down
        {150, false, 55, 0, 310, 225},    // exactly fills the area
        {210, false, 55, 60, 370, 285},   // 60 px over: the dialog grows by 60
        {210, true, 75, 60, 370, 285},
    };
    for (const auto& c : cases) {
        const auto g = ConfirmTips::geometry(c.textH, c.title);
        EXPECT_DOUBLE_EQ(g.textY, c.textY) << c.textH << " " << c.title;
        EXPECT_DOUBLE_EQ(g.growth, c.growth) << c.textH;
        EXPECT_DOUBLE_EQ(g.frameH, c.frameH) << c.textH;
        EXPECT_DOUBLE_EQ(g.buttonsY, c.buttonsY) << c.textH;
    }
    EXPECT_DOUBLE_EQ(confirmDialogTop(720, 0), 180);
    EXPECT_DOUBLE_EQ(confirmDialogTop(720, 60), 150);  // up by half of the growth, so it stays centred
}

TEST(ConfirmGeometry, ButtonRowFollowsTheCallbacksGiven) {
    using S = ConfirmTips::Slot;
    auto same = [](const std::vector<S>& got, const std::vector<S>& want) {
        if (got.size() != want.size()) return false;
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i].confirm != want[i].confirm || got[i].x != want[i].x || got[i].width != want[i].width) return false;
        return true;
    };
    EXPECT_TRUE(same(ConfirmTips::slots(true, true), {{true, 22, 230}, {false, 257, 230}}));  // confirm left
    EXPECT_TRUE(same(ConfirmTips::slots(true, false), {{true, 22, 465}}));
    EXPECT_TRUE(same(ConfirmTips::slots(false, true), {{false, 22, 465}}));
    EXPECT_TRUE(same(ConfirmTips::slots(false, false), {{true, 22, 465}}));  // one closing button
}

TEST(ConfirmGeometry, RewardGridOfSixPerRow) {
    struct Case {
        size_t n;
        int32_t rows;
        double growth, frameH, buttonY;
        size_t probe;  // a card whose cell is checked
        double x, y;
    };
    const Case cases[] = {
        {1, 1, 0, 320, 235, 0, 305, 105},       // one card centred: 55 + (600 - 100) / 2
        {3, 1, 0, 320, 235, 0, 205, 105},       // three centred
        {6, 1, 0, 320, 235, 5, 555, 105},       // a full row from the margin
        {7, 2, 100, 420, 335, 6, 55, 205},      // seven: six and one, both from the left margin
        {7, 2, 100, 420, 335, 0, 55, 105},
        {12, 2, 100, 420, 335, 11, 555, 205},
        {13, 3, 200, 520, 435, 12, 55, 305},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfirmReward::rows(c.n), c.rows) << c.n;
        const auto g = ConfirmReward::geometry(c.n);
        EXPECT_DOUBLE_EQ(g.growth, c.growth) << c.n;
        EXPECT_DOUBLE_EQ(g.frameH, c.frameH) << c.n;
        EXPECT_DOUBLE_EQ(g.buttonY, c.buttonY) << c.n;
        const auto [x, y] = ConfirmReward::cell(c.probe, c.n);
        EXPECT_DOUBLE_EQ(x, c.x) << c.n << " card " << c.probe;
        EXPECT_DOUBLE_EQ(y, c.y) << c.n << " card " << c.probe;
    }
    EXPECT_DOUBLE_EQ(confirmDialogTop(720, ConfirmReward::geometry(7).growth), 130);  // up by 50 per extra row
}

TEST(ConfirmGeometry, PurchaseFormGrowsByItsCostLines) {
    struct Case {
        double linesH, growth, frameH, buttonsY;
    };
    const Case cases[] = {{30, 0, 320, 235}, {60, 30, 350, 265}, {90, 60, 380, 295}};
    for (const auto& c : cases) {
        const auto g = ConfirmConsume::geometry(c.linesH);
        EXPECT_DOUBLE_EQ(g.growth, c.growth) << c.linesH;
        EXPECT_DOUBLE_EQ(g.frameH, c.frameH) << c.linesH;
        EXPECT_DOUBLE_EQ(g.buttonsY, c.buttonsY) << c.linesH;
    }
}

TEST(ConfirmCostLines, MoneyAndCashShowTheAmountItemsTheirNameInYellow) {
    StringTableManager::resetForTests();
    struct Case {
        int32_t type;
        std::string name;
        double amount;
        std::string line;  // after unescaping the name
    };
    const Case cases[] = {
        {100, "金币", 1200, "1200"},
        {200, "钻石", 50, "50"},
        {601, "药水", 3, "<yellow>药水</yellow> 3 个"},
        // A name holding a token or markup stays as written: "$num" is not filled, "<red>" opens nothing.
        {601, "$num", 3, "<yellow>$num</yellow> 3 个"},
        {601, "<red>x</red>", 2, "<yellow><red>x</red></yellow> 2 个"},
    };
    for (const auto& c : cases) {
        const std::string line = ConfirmConsume::costLine(*reward(c.type, c.name, c.amount));
        EXPECT_EQ(TextEscape::unescape(line), c.line) << c.name;
        // The only markup left is the default text's own.
        EXPECT_EQ(line.find("<red>"), std::string::npos) << c.name;
    }
}

namespace {

// Raised events and callbacks in the order they came.
struct Trail : ICallback {
    void callback(const MessagePtr& m) override { got.push_back("event:" + m->getId()); }
    ConfirmForm::ConfirmFn fn(const std::string& name) {
        return ConfirmForm::ConfirmFn([this, name](const amf::Value& v) {
            got.push_back(name + (v.isUndefined() ? std::string() : ":" + v.toString("?")));
        });
    }
    std::vector<std::string> got;
};

constexpr uint32_t kRed = 0xFF0000FF, kBlue = 0x0000FFFF, kGreen = 0x00FF00FF, kBlack = 0x000000FF,
                   kWhite = 0xFFFFFFFF, kYellow = 0xFFFF00FF;

class CommonConfirmTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        StringTableManager::resetForTests();
        UIWidgetKit::install();
        folder = UiConstant::UI_URL_BASE + "/commonRes";
        std::vector<test::Region> r = {{"money_icon", 30, 30, kYellow}, {"cash_icon", 30, 30, kYellow},
                                       {"reward_title", 120, 40, kWhite}, {"small_frame", 98, 98, kWhite}};
        // Pieces large enough that the stretched middles are flat, not filtered against their neighbours.
        auto grid = [&](const std::string& name, int n, uint32_t rgba, int w = 24, int h = 24) {
            for (int i = 1; i <= n; ++i) r.push_back({name + std::to_string(i), w, h, rgba});
        };
        grid("bg_grid9_0", 9, kRed);
        // The band, the veil and the plain form's rule are single images, as in the common folder's art.
        r.push_back({"black_grid9", 16, 16, kBlack});
        r.push_back({"confirm_bg_grid9", 64, 80, kGreen});
        r.push_back({"line_grid9_x", 435, 4, kWhite});
        for (const char* b : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0"})
            grid(b, 3, kBlue, 24, 84);
        for (const char* b : {"button_common_red_grid9_0", "button_highlight_red_grid9_0"}) grid(b, 3, kYellow, 24, 84);
        grid("line_grid9_x_0", 3, kWhite, 8, 4);
        putAtlas(folder, "common.png", r);
        std::vector<test::Region> glyphs;
        for (int c = 32; c <= 126; ++c) glyphs.push_back({std::to_string(c), 10, 20});
        for (const char* g : {"确", "定", "取", "消", "需", "花", "费", "个"})
            glyphs.push_back({std::to_string(int(UITextLayout::toUtf16(g)[0])), 20, 20});
        putAtlas("ui_assets/font", "font.png", glyphs);
        bool font = false;
        UITextFieldTextureManager::instance().loadTextures(Fn<void()>([&] { font = true; }));
        for (int i = 0; i < 5 && !font; ++i) step();
        ASSERT_TRUE(font);
        panel = std::make_shared<PanelCommonConfirm>();
        panel->setSize(1280, 720);
        panel->addCallback(PanelCommonConfirm::PANEL_COMMON_CONFIRM_HIDE_PANEL, &trail);
    }
    void TearDown() override {
        panel->dispose();
        UIMain::resetForTests();
        WidgetKit::install(nullptr);
        StringTableManager::resetForTests();
        DisplayFixture::TearDown();
    }
    // The screen's folder, arrived.
    void load() {
        panel->loadTextuer();
        for (int i = 0; i < 10 && !panel->confirmContent()->folderArrived(); ++i) step();
        ASSERT_TRUE(panel->confirmContent()->folderArrived());
    }
    CommonConfirmContent& content() { return *panel->confirmContent(); }
    static std::string label(const std::shared_ptr<UISimpleButton>& b) {
        return b && b->caption() ? b->caption()->text().value_or("") : "";
    }

    std::string folder;
    std::shared_ptr<PanelCommonConfirm> panel;
    Trail trail;
};

}  // namespace

TEST_F(CommonConfirmTest, BothCallbacksGiveConfirmLeftAndCancelRightEachClosingFirst) {
    load();
    panel->showTipsConfirm("q?", "", trail.fn("ok"), trail.fn("cancel"), "Yes", "No", PanelCommonConfirm::BTN_COLOR_RED,
                           PanelCommonConfirm::BTN_COLOR_COMMON, amf::Value(std::string("p")));
    const auto& bs = content().tips()->buttons();
    ASSERT_EQ(bs.size(), 2u);
    ASSERT_TRUE(bs[0].second && bs[1].second);
    EXPECT_TRUE(bs[0].first.confirm);
    EXPECT_EQ(label(bs[0].second), "Yes");
    EXPECT_EQ(label(bs[1].second), "No");
    EXPECT_DOUBLE_EQ(bs[0].second->x(), 22);
    EXPECT_DOUBLE_EQ(bs[1].second->x(), 257);
    EXPECT_DOUBLE_EQ(bs[0].second->y(), 225);
    content().tips()->onCancel();
    content().tips()->onConfirm();  // answered already: nothing
    EXPECT_EQ(trail.got, (std::vector<std::string>{"event:panel_common_confirm_hide_panel", "cancel:p"}));
    EXPECT_TRUE(content().tips()->param().isNull());  // the argument is dropped
}

TEST_F(CommonConfirmTest, EachFormsButtonsAnswerWithTheArgumentOrWithNothing) {
    load();
    struct Case {
        const char* what;
        std::function<void()> show;
        bool confirm;
        std::string call;
    };
    const amf::Value seven(std::string("7"));
    const Case cases[] = {
        {"plain, no argument", [&] { panel->showTipsConfirm("a", "", trail.fn("ok")); }, true, "ok"},
        {"purchase cancel gets the argument",
         [&] { panel->showConsumeConfirm("buy?", nullptr, {reward(100, "", 5)}, trail.fn("ok"), trail.fn("no"), seven); },
         false, "no:7"},
        {"purchase confirm", [&] { panel->showConsumeConfirm("buy?", nullptr, {}, trail.fn("ok"), nullptr, seven); }, true,
         "ok:7"},
        {"reward list", [&] { panel->showRewardConfirm(rewards(2), trail.fn("take"), seven); }, true, "take:7"},
    };
    for (const auto& c : cases) {
        trail.got.clear();
        c.show();
        if (c.confirm) panel->onClickOk();
        else panel->onClickCancel();
        EXPECT_EQ(trail.got, (std::vector<std::string>{"event:panel_common_confirm_hide_panel", c.call})) << c.what;
    }
    // Neither callback: one button across the row with the confirm label; it only closes.
    trail.got.clear();
    panel->showTipsConfirm("notice", "", nullptr, nullptr, "OK", "Cancel");
    ASSERT_EQ(content().tips()->buttons().size(), 1u);
    EXPECT_EQ(label(content().tips()->buttons()[0].second), "OK");
    EXPECT_EQ(content().tips()->buttons()[0].first.width, 465);
    panel->onClickOk();
    EXPECT_EQ(trail.got, std::vector<std::string>{"event:panel_common_confirm_hide_panel"});
    // The purchase form always shows both; the reward list only confirm.
    panel->showConsumeConfirm("buy?", nullptr, {});
    EXPECT_TRUE(content().consume()->confirmButton() && content().consume()->cancelButton());
    panel->showRewardConfirm(rewards(1));
    EXPECT_TRUE(content().reward()->confirmButton());
    EXPECT_FALSE(panel->showsCancel());
}

TEST_F(CommonConfirmTest, ANewRequestReplacesTheOneShownWithoutRunningItsCallbacks) {
    load();
    panel->showTipsConfirm("first", "", trail.fn("first-ok"), trail.fn("first-cancel"));
    panel->showTipsConfirm("second", "", trail.fn("second-ok"));
    EXPECT_EQ(content().tips()->message()->text().value_or(""), "second");
    panel->onClickOk();
    EXPECT_EQ(trail.got, (std::vector<std::string>{"event:panel_common_confirm_hide_panel", "second-ok"}));
    // Another form takes the previous one out of the content.
    panel->showConsumeConfirm("buy?", nullptr, {reward(200, "", 3)});
    EXPECT_EQ(content().currentForm(), CommonConfirmContent::CONSUME_CONTENT);
    EXPECT_FALSE(content().stands(content().tips().get()));
    EXPECT_TRUE(content().stands(content().consume().get()));
    panel->showTipsConfirm("again");
    EXPECT_TRUE(content().stands(content().tips().get()));
    EXPECT_FALSE(content().stands(content().consume().get()));
}

TEST_F(CommonConfirmTest, ATallMessageGrowsTheDialogAndMovesItUpByHalf) {
    load();
    panel->showTipsConfirm("short", "", trail.fn("ok"));
    auto& tips = *content().tips();
    EXPECT_DOUBLE_EQ(tips.growth(), 0);
    EXPECT_DOUBLE_EQ(tips.y(), 180);
    EXPECT_DOUBLE_EQ(tips.x(), 385);
    panel->showTipsConfirm(std::string(300, 'A'), "T", trail.fn("ok"));  // wraps at 350 px into many lines
    const double h = tips.message()->height();
    ASSERT_GT(h, 150);
    EXPECT_DOUBLE_EQ(tips.growth(), h - 150);
    EXPECT_DOUBLE_EQ(tips.y(), 180 - (h - 150) / 2);
    EXPECT_DOUBLE_EQ(tips.message()->y(), 75);
    ASSERT_EQ(tips.buttons().size(), 1u);
    EXPECT_DOUBLE_EQ(tips.buttons()[0].second->y(), int32_t(225 + h - 150));
    // The next short request shrinks it back.
    panel->showTipsConfirm("short");
    EXPECT_DOUBLE_EQ(tips.growth(), 0);
    EXPECT_DOUBLE_EQ(tips.y(), 180);
}

TEST_F(CommonConfirmTest, PurchaseLinesStandAfterTheirIconsAndGrowTheDialog) {
    load();
    panel->showConsumeConfirm("buy?", reward(601, "sword", 1),
                              {reward(100, "", 1200), reward(200, "", 30), reward(602, "stone", 4)});
    auto& c = *content().consume();
    EXPECT_DOUBLE_EQ(c.growth(), 60);
    EXPECT_DOUBLE_EQ(c.y(), 150);
    ASSERT_TRUE(c.lines());
    EXPECT_EQ(TextEscape::unescape(c.lines()->text().value_or("")), "1200\n30\n<yellow>stone</yellow> 4 个");
    ASSERT_EQ(c.icons().size(), 3u);
    ASSERT_TRUE(c.icons()[0] && c.icons()[2]);
    EXPECT_TRUE(std::dynamic_pointer_cast<gpu::Image>(c.icons()[0]));              // the money icon
    EXPECT_TRUE(std::dynamic_pointer_cast<ShareSmallUICard>(c.icons()[2]));        // the item's small card
    EXPECT_DOUBLE_EQ(c.icons()[1]->y() - c.icons()[0]->y(), 30);
    EXPECT_DOUBLE_EQ(c.lines()->x() - c.icons()[0]->x(), 36);
    ASSERT_TRUE(c.buyCard());
    EXPECT_EQ(c.question()->align(), UITextField::TEXT_ALIGN_RIGHT);
    EXPECT_DOUBLE_EQ(c.confirmButton()->y(), 205 + 90);
}

TEST_F(CommonConfirmTest, TheFirstConfirmIsBuiltFromTheCommonAtlasAndKeptWhenItsFolderArrives) {
    bool common = false;
    UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { common = true; }));
    for (int i = 0; i < 10 && !common; ++i) step();
    ASSERT_TRUE(common);
    panel->showTipsConfirm("hello", "", trail.fn("ok"), nullptr, "OK", "", 0, 0, amf::Value(std::string("p")));
    auto& tips = *content().tips();
    ASSERT_FALSE(tips.builtBlind());
    ASSERT_EQ(tips.buttons().size(), 1u);
    EXPECT_TRUE(tips.buttons()[0].second);
    load();  // the folder arrives: the base empties the layers, the content lays the backdrop and the form again
    EXPECT_TRUE(content().stands(&tips));
    EXPECT_EQ(tips.message()->text().value_or(""), "hello");
    EXPECT_GT(content().panelBottomLayer()->numChildren(), 3);  // bands and veil under the form
    panel->onClickOk();
    EXPECT_EQ(trail.got, (std::vector<std::string>{"event:panel_common_confirm_hide_panel", "ok:p"}));
}

TEST_F(CommonConfirmTest, AFormFilledBeforeAnyAtlasIsBuiltOnceTheFolderArrives) {
    panel->showRewardConfirm(rewards(7), trail.fn("take"));
    auto& form = *content().reward();
    EXPECT_TRUE(form.builtBlind());
    EXPECT_FALSE(form.confirmButton());
    load();
    EXPECT_FALSE(form.builtBlind());
    EXPECT_TRUE(form.confirmButton());
    EXPECT_EQ(form.cards().size(), 7u);
    EXPECT_DOUBLE_EQ(form.y(), 130);
    EXPECT_DOUBLE_EQ(form.x(), 290);
    panel->onClickOk();
    EXPECT_EQ(trail.got, (std::vector<std::string>{"event:panel_common_confirm_hide_panel", "take"}));
}

TEST_F(CommonConfirmTest, ATappedButtonsCallbackMayOpenTheNextConfirmOfTheSameForm) {
    auto stage = gpu::Stage::create(1280, 720);
    gpu::TouchProcessor touches(*stage);
    runtime::Screen::setDpi(320);
    stage->addChild(panel);
    load();
    // The callback rebuilds the very form whose button is still answering the touch.
    panel->showTipsConfirm("first", "", ConfirmForm::ConfirmFn([this](const amf::Value&) {
                               trail.got.push_back("first");
                               panel->showTipsConfirm("second", "", trail.fn("second"));
                           }));
    auto tap = [&] {
        // The one button spans the row: 465 x 84 at (22, 225) in the box at (385, 180).
        touches.touch(0, gpu::TouchPhase::BEGAN, 385 + 22 + 232, 180 + 225 + 42);
        touches.touch(0, gpu::TouchPhase::ENDED, 385 + 22 + 232, 180 + 225 + 42);
    };
    tap();
    EXPECT_EQ(trail.got, (std::vector<std::string>{"event:panel_common_confirm_hide_panel", "first"}));
    EXPECT_EQ(content().tips()->message()->text().value_or(""), "second");
    step(20);  // past the tapped button's touch lock
    tap();
    EXPECT_EQ(trail.got, (std::vector<std::string>{"event:panel_common_confirm_hide_panel", "first",
                                                   "event:panel_common_confirm_hide_panel", "second"}));
    panel->removeFromParent();
    runtime::Screen::setDpi(0);
}

TEST_F(CommonConfirmTest, TheLockKeepsTouchOnUntilTheDialogHides) {
    auto& root = UIMain::instance();
    root->setRootTouchable(false);
    panel->showTipsConfirm("q");
    EXPECT_TRUE(root->touchable());
    root->setRootTouchable(true);
    root->setRootTouchable(false);  // recorded, not applied
    EXPECT_TRUE(root->touchable());
    panel->hide();
    EXPECT_FALSE(root->touchable());
    EXPECT_TRUE(root->uiTouchableCanSet());
}

TEST_F(CommonConfirmTest, ShownAgainWhileOpenKeepsWhatOthersRecorded) {
    // The screen's folder arrives while the dialog is open: the panel is shown once more.
    auto& root = UIMain::instance();
    panel->showTipsConfirm("q");
    root->setRootTouchable(false);  // a request under way
    panel->show();
    EXPECT_TRUE(root->touchable());
    panel->hide();
    EXPECT_FALSE(root->touchable());
}

TEST_F(CommonConfirmTest, DeletingTheShownDialogReleasesTheLock) {
    // The UI root deletes every panel at logout without hiding them first.
    auto& root = UIMain::instance();
    panel->showTipsConfirm("q");
    root->setRootTouchable(false);  // recorded while the dialog is open
    panel->dispose();
    EXPECT_TRUE(root->uiTouchableCanSet());
    EXPECT_FALSE(root->touchable());
    root->setRootTouchable(true);
    EXPECT_TRUE(root->touchable());
}

TEST_F(CommonConfirmTest, WithNoChangeWhileOpenTouchIsOnAfterTheDialogCloses) {
    // Touch was off when the dialog opened (a request under way): the dialog's own switch-on is what stays.
    auto& root = UIMain::instance();
    root->setRootTouchable(false);
    panel->showTipsConfirm("q");
    EXPECT_TRUE(root->touchable());
    panel->hide();
    EXPECT_TRUE(root->touchable());
    EXPECT_TRUE(root->uiTouchable());
}

using test::Rgb;
using test::at;
using test::near;

TEST_F(CommonConfirmTest, HeadlessRenderShowsVeilFrameButtonsAndText) {
    auto engine = test::headlessEngine(640, 400);
    engine->stage().setColor(0xFFFFFF);
    panel->setSize(640, 400);
    engine->stage().addChild(panel);
    for (int i = 0; i < 10 && !content().folderArrived(); ++i) step();
    ASSERT_TRUE(content().folderArrived());
    panel->showTipsConfirm("AB", "", trail.fn("ok"), trail.fn("no"), "OK", "NO", PanelCommonConfirm::BTN_COLOR_RED,
                           PanelCommonConfirm::BTN_COLOR_COMMON);
    engine->renderer().renderStage(engine->stage());
    const auto bmp = engine->renderer().readBackBuffer();
    // The dialog box: x 65 .. 575, top (400 - 360) / 2 = 20, frame 310 tall.
    EXPECT_TRUE(near(at(bmp, 320, 200), {214, 10, 10}, 12)) << "frame body";  // red at 0.8 over the veil
    EXPECT_TRUE(near(at(bmp, 40, 200), {51, 51, 51})) << "white under the 0.8 veil";
    EXPECT_TRUE(near(at(bmp, 1, 200), {51, 51, 51})) << "the veil dims evenly up to the screen's edge";
    EXPECT_TRUE(near(at(bmp, 638, 200), {51, 51, 51})) << "and up to the other edge";
    // The bands, dimmed by the veil drawn over them (their pieces shade a little with the filtering).
    for (int y : {10, 370}) {
        const Rgb band = at(bmp, 320, y);
        EXPECT_TRUE(band.r < 10 && band.b < 10 && band.g > 40 && band.g < 90) << y << ": " << band.g;
    }
    EXPECT_TRUE(near(at(bmp, 65 + 22 + 30, 20 + 225 + 42), {255, 255, 0})) << "confirm, red skin";
    EXPECT_TRUE(near(at(bmp, 65 + 257 + 30, 20 + 225 + 42), {0, 0, 255})) << "cancel, common skin";
    EXPECT_TRUE(near(at(bmp, 65 + 255, 20 + 225 + 42), {214, 10, 10}, 12)) << "the gap between the buttons";
    EXPECT_TRUE(near(at(bmp, 65 + 510 + 5, 200), {51, 51, 51})) << "right of the 510 px frame";
    // The message "AB" (two 10 px glyphs, centred on the box) in white on the frame.
    const Rgb glyph = at(bmp, 65 + 255 - 5, 20 + 115 + 14);
    EXPECT_GT(glyph.g, 200);
    EXPECT_GT(glyph.b, 200);
    panel->removeFromParent();
    engine.reset();
}
