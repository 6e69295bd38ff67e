/*
 * Drives the confirm dialog through the module and reads the cached panel back: its form, its
 * buttons, the layer it hangs on and the callbacks that ran. The fixture starts each test with an
 * empty root, a new module and an empty confirm link. Callbacks made by the recorder append to one
 * shared list, so the list's content shows which of them ran, in what order and how often. The
 * later tests cover the root's touch switch, the logout layer and a dialog that has to wait behind
 * the exit question.
 */
#include <gtest/gtest.h>

#include "app/main/BaseModule.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/base/DisplayEvent.h"
#include "frame/ConfirmModule.h"
#include "widgets/cards/RewardUiData.h"

using namespace vt;

namespace {

using ConfirmFn = ConfirmModule::ConfirmFn;

class ConfirmModuleTest : public ::testing::Test {
protected:
    // The link is emptied before the module is set up, so a link found installed inside a test was
    // put there by the module. The root gets its size before initialize.
    void SetUp() override {
        UIMain::resetForTests();
        ConfirmModule::resetForTests();
        UIConfirmLink::install(nullptr);
        UIMain::instance()->setSize(1280, 720);
        ConfirmModule::instance()->initialize();
    }
    void TearDown() override {
        ConfirmModule::resetForTests();
        UIConfirmLink::install(nullptr);
        UIMain::resetForTests();
        GpuMain::resetForTests();
    }
    // Looks the panel up again on each call, because a test may open another dialog in between.
    // Null until the panel has been made. A closed dialog stays cached and is still returned, then
    // without a parent.
    std::shared_ptr<PanelCommonConfirm> dialog() {
        return std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
    }
    // False as well for a dialog that is showing on another layer, as the exit question does on
    // the logout layer.
    bool dialogOnTop() { return dialog() && dialog()->parent() == UIMain::instance()->topLayer().get(); }
    // A callback that records when it ran and whether the dialog was still up then.
    ConfirmFn recorder(const std::string& name) {
        // An entry is the name, then ":" and the value unless that is undefined, then "(up)" if
        // the cached dialog has a parent at that moment. A callback "ok" run with "p" after the
        // close leaves "ok:p", and one run while a dialog hangs on a layer ends in "(up)".
        return ConfirmFn([this, name](const amf::Value& v) {
            calls.push_back(name + (v.isUndefined() ? std::string() : ":" + v.toString("?")) +
                            (dialog() && dialog()->parent() ? "(up)" : ""));
        });
    }
    static RewardUiDataPtr reward(const std::string& id, int32_t type, double amount) {
        auto r = std::make_shared<RewardUiData>();
        r->rewardDataID = id;
        r->type = type;
        r->designAmount = amount;
        return r;
    }
    ConfirmModule& cm() { return *ConfirmModule::instance(); }
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(ConfirmModuleTest, TextOnlyGivesOneClosingOkWithTheTableButtonTexts) {
    cm().showPanel("hello");
    ASSERT_TRUE(dialogOnTop());
    auto d = dialog();
    EXPECT_EQ(d->form(), PanelCommonConfirm::Form::Tips);
    EXPECT_TRUE(d->showsOk());
    // Without a cancel callback the tips form leaves the cancel button out, though its text is
    // still set from the table.
    EXPECT_FALSE(d->showsCancel());
    EXPECT_FALSE(d->showsTitle());
    EXPECT_EQ(d->okText(), StringTableManager::instance().UI_CONFIRM_BTN_TXT);
    EXPECT_EQ(d->cancelText(), StringTableManager::instance().UI_CANCEL_BTN_TXT);
    // With no callback given, OK still has to take the dialog off its layer.
    d->onClickOk();
    EXPECT_FALSE(d->parent());
    EXPECT_EQ(UIMain::instance()->topLayer()->numChildren(), 0);
}

TEST_F(ConfirmModuleTest, EachButtonClosesFirstThenCallsWithTheParameterOnce) {
    struct Case {
        bool ok;
        amf::Value param;
        std::string want;
    };
    // No expected entry carries "(up)", which is what proves that the close comes before the
    // callback. The null parameter reaches the callback as undefined, hence plain "ok" without a
    // colon part.
    const Case cases[] = {{true, amf::Value(std::string("p")), "ok:p"},
                          {false, amf::Value(std::string("p")), "cancel:p"},
                          {true, amf::Value(amf::Null{}), "ok"}};
    for (const auto& c : cases) {
        calls.clear();
        cm().showPanel("sure?", recorder("ok"), recorder("cancel"), "title", c.param);
        auto d = dialog();
        EXPECT_TRUE(d->showsOk() && d->showsCancel() && d->showsTitle());
        if (c.ok)
            d->onClickOk();
        else
            d->onClickCancel();
        d->onClickOk();  // answered already: nothing more
        EXPECT_EQ(calls, std::vector<std::string>{c.want});
        // The parameter is dropped with the answer, so it can't reach the callback of a later
        // dialog on the same cached panel.
        EXPECT_TRUE(d->param().isNil());
    }
}

TEST_F(ConfirmModuleTest, AnOkCallbackMayOpenTheNextDialog) {
    // The next dialog opens from inside the first one's callback, on the same cached panel. That
    // works only if the first is closed and its callbacks are forgotten before its OK callback
    // runs; a later close would take "second" down again.
    cm().showPanel("first", ConfirmFn([this](const amf::Value&) { cm().showPanel("second", recorder("ok2")); }),
                   recorder("cancel1"));
    dialog()->onClickOk();
    ASSERT_TRUE(dialogOnTop());
    EXPECT_EQ(dialog()->text(), "second");
    EXPECT_TRUE(calls.empty());  // the first dialog was answered: nothing of it runs again
    dialog()->onClickOk();
    EXPECT_EQ(calls, std::vector<std::string>{"ok2"});
}

TEST_F(ConfirmModuleTest, ADialogShownOverAWaitingOneReplacesItAndTheFirstsCallbacksNeverRun) {
    cm().showPanel("buy?", recorder("ok1"), recorder("cancel1"), "", amf::Value(std::string("item")));
    cm().showAutoConfirm("other", "t", recorder("ok2"), nullptr, "Yes", "", PanelCommonConfirm::BTN_COLOR_RED);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(dialog()->text(), "other");
    EXPECT_EQ(dialog()->okText(), "Yes");
    EXPECT_EQ(dialog()->okColor(), PanelCommonConfirm::BTN_COLOR_RED);
    dialog()->onClickOk();
    // Plain "ok2", without ":item": the replaced dialog's parameter is gone along with its
    // callbacks.
    EXPECT_EQ(calls, std::vector<std::string>{"ok2"});

    // An explicit close forgets the callbacks; nothing runs later.
    calls.clear();
    cm().showPanel("again", recorder("ok3"), recorder("cancel3"));
    cm().hidePanel();
    cm().showPanel("next");
    EXPECT_TRUE(calls.empty());
}

TEST_F(ConfirmModuleTest, RewardListIsMergedByTypeAndDesignId) {
    // The two records of type 601 with id "x" become one of 2 + 3 = 5, in the place of the first.
    // The rest keep their order, so four records give three items.
    auto x1 = reward("x", 601, 2), x2 = reward("x", 601, 3), money = reward("m", 100, 50), other = reward("x", 602, 1);
    cm().showRewardConfirm({x1, x2, money, other}, recorder("ok"));
    auto d = dialog();
    ASSERT_EQ(d->items().size(), 3u);
    EXPECT_EQ(d->items()[0], x1);  // the caller's own first record, changed in place
    EXPECT_EQ(x1->designAmount, 5);
    EXPECT_EQ(d->items()[1], money);
    EXPECT_EQ(d->items()[2], other);  // same id, another type: apart
    EXPECT_TRUE(d->showsOk());
    EXPECT_FALSE(d->showsCancel());
    d->onClickOk();
    EXPECT_EQ(calls, std::vector<std::string>{"ok"});
}

TEST_F(ConfirmModuleTest, PurchaseFormAlwaysAsks) {
    auto item = reward("x", 601, 1);
    cm().showConsumeConfirm("buy", item, {reward("cash", 101, 20)});
    auto d = dialog();
    EXPECT_EQ(d->form(), PanelCommonConfirm::Form::Consume);
    // No callback is passed, yet both buttons show: here the form decides, whereas a tips dialog
    // without callbacks has OK alone.
    EXPECT_TRUE(d->showsOk() && d->showsCancel());
    EXPECT_EQ(d->buyData(), item);
    // The item to buy is held apart from the list, which carries just the price.
    EXPECT_EQ(d->items().size(), 1u);
}

TEST_F(ConfirmModuleTest, TheDialogLocksTheRootsTouchSwitchUntilItCloses) {
    auto& root = UIMain::instance();
    root->setRootTouchable(false);  // a request is out
    cm().showPanel("q", recorder("ok"));
    // Showing the dialog switches the root's touch back on, since with it off nobody could answer,
    // and then locks the switch against other callers.
    EXPECT_TRUE(root->touchable());
    EXPECT_FALSE(root->uiTouchableCanSet());
    root->setRootTouchable(true);  // the reply came meanwhile: stored, not applied
    // The later of the two stored values wins: true, then false, so the root goes untouchable when
    // the close releases the lock.
    root->setRootTouchable(false);
    EXPECT_TRUE(root->touchable());
    dialog()->onClickOk();
    EXPECT_TRUE(root->uiTouchableCanSet());
    EXPECT_FALSE(root->touchable());  // the stored state
}

TEST_F(ConfirmModuleTest, ClosingTheExitQuestionAlsoEmptiesTheTopDialogLayer) {
    auto& root = UIMain::instance();
    // A plain display object on the top layer, there to show that closing the exit question clears
    // that layer too.
    auto marquee = std::make_shared<GpuDisplayBase>();
    root->registerPanelClass("PanelMarquee", [marquee] { return marquee; });
    root->showTop("PanelMarquee");
    cm().showLogoutPanel("leave?", recorder("ok"), recorder("cancel"));
    ASSERT_EQ(dialog()->parent(), root->logoutLayer().get());
    EXPECT_FALSE(root->uiTouchableCanSet());
    dialog()->onClickCancel();
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
    EXPECT_EQ(root->logoutLayer()->numChildren(), 0);
    EXPECT_EQ(root->topLayer()->numChildren(), 0);
    EXPECT_TRUE(root->uiTouchableCanSet());  // released although the logout layer only takes the dialog off
}

TEST_F(ConfirmModuleTest, TheFrameworksDialogsComeHere) {
    ASSERT_TRUE(UIConfirmLink::installed());
    int oks = 0;
    // The link's callbacks take no parameter, so the module has to adapt them to its own callback
    // type.
    UIConfirmLink::get().showConfirm("NETWORK", [&] { ++oks; }, nullptr);
    ASSERT_TRUE(dialogOnTop());
    EXPECT_EQ(dialog()->text(), "NETWORK");
    dialog()->onClickOk();
    EXPECT_EQ(oks, 1);
}

// A dialog asked for while the exit question waits (the lost connection's, say) is held: the question's 确定
// stays the question's and quits; after a cancel the held dialog shows. A later held dialog replaces the
// earlier, whose callbacks never run.
TEST_F(ConfirmModuleTest, TheExitQuestionKeepsItsPlaceAndWhatCameMeanwhileShowsAfterIt) {
    struct Case {
        const char* what;
        bool ok;
    };
    // Both rounds run on the same module, so the second also depends on the first leaving no held
    // dialog behind.
    for (const Case c : {Case{"answered with ok", true}, Case{"answered with cancel", false}}) {
        SCOPED_TRACE(c.what);
        calls.clear();
        auto& root = UIMain::instance();
        cm().showLogoutPanel("leave?", recorder("quit"), recorder("stay"));
        cm().showPanel("lost", recorder("retry1"), recorder("drop1"));
        // One dialog can be held at a time: this one takes the place of "lost", so "retry1" and
        // "drop1" are lost without a call.
        cm().showPanel("lost again", recorder("retry2"));
        EXPECT_TRUE(calls.empty()) << "a replaced dialog's callbacks never run";
        ASSERT_EQ(dialog()->parent(), root->logoutLayer().get()) << "the exit question lost its place";
        EXPECT_EQ(dialog()->text(), "leave?");
        if (c.ok) dialog()->onClickOk();
        else dialog()->onClickCancel();
        // A lone exit question leaves an entry without "(up)", as its dialog is off the layer by
        // then. The mark here means that the held dialog is already showing when the question's
        // callback runs.
        EXPECT_EQ(calls.back(), c.ok ? "quit(up)" : "stay(up)") << "the question's own button";
        EXPECT_TRUE(dialogOnTop()) << "the held dialog shows after the question";
        EXPECT_EQ(dialog()->text(), "lost again");
        dialog()->onClickOk();
        // No "(up)" this time: nothing was held behind this dialog, so the panel is down when its
        // callback runs.
        EXPECT_EQ(calls.back(), "retry2");
        EXPECT_FALSE(dialog()->parent());
    }
}
