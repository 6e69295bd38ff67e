/*
 * Shows every common confirm dialog through one panel, found by PANEL_ID, which moves between the
 * UI root's top layer and its logout layer. The show methods other than the logout one first test
 * exitQuestionWaits; while that is true the request is stored by hold as a closure, otherwise open
 * places the panel and the form is put into it. Both ways of closing end in close, which clears
 * the two layers and then runs a stored request. initUICallback has to run beforehand, since it
 * registers the panel class, the hide message and the framework's link.
 */
#include "frame/ConfirmModule.h"

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "widgets/cards/RewardUiData.h"

#include <unordered_map>

namespace vt {

namespace {
// A function-local static is built at its first use, so instance works whatever the order in which
// other static objects are initialised.
std::shared_ptr<ConfirmModule>& slot() {
    static std::shared_ptr<ConfirmModule> s;
    return s;
}
}  // namespace

std::shared_ptr<ConfirmModule> ConfirmModule::instance() {
    auto& s = slot();
    if (!s) s = std::make_shared<ConfirmModule>();
    return s;
}

void ConfirmModule::resetForTests() { slot().reset(); }

void ConfirmModule::initUICallback() {
    bindGameUI(PanelCommonConfirm::PANEL_COMMON_CONFIRM_HIDE_PANEL, MessageFn(this, &ConfirmModule::onHideConfirmPanel));
    auto& root = UIMain::instance();
    // A class already registered under this id is kept, so running the set-up again does not
    // register it twice.
    if (!root->hasPanelClass(PANEL_ID))
        root->registerPanelClass(PANEL_ID, [] { return std::make_shared<PanelCommonConfirm>(); });
    // The framework's own dialogs (the request watchdog's reconnect question) come here.
    struct FrameConfirm : UIConfirmLink {
        // A missing callback stays an empty ConfirmFn; wrapping it would give a callable that
        // looks set but throws std::bad_function_call when run. Going through showPanel also makes
        // a framework question wait behind the exit question.
        void showConfirm(const std::string& text, std::function<void()> ok, std::function<void()> cancel) override {
            ConfirmFn okFn, cancelFn;
            if (ok) okFn = ConfirmFn([ok](const amf::Value&) { ok(); });
            if (cancel) cancelFn = ConfirmFn([cancel](const amf::Value&) { cancel(); });
            ConfirmModule::instance()->showPanel(text, okFn, cancelFn);
        }
    };
    UIConfirmLink::install(std::make_shared<FrameConfirm>());
}

// Returns null if the root's panel under this id is of another type, though the layer has been
// shown by then; callers therefore test the result before filling in the form.
std::shared_ptr<PanelCommonConfirm> ConfirmModule::open(bool logoutLayer) {
    auto& root = UIMain::instance();
    auto panel = std::dynamic_pointer_cast<PanelCommonConfirm>(root->getPanel(PANEL_ID, false));
    if (logoutLayer)
        root->showLogout(PANEL_ID);
    else
        root->showTop(PANEL_ID);
    return panel;
}

void ConfirmModule::showPanel(const std::string& str, const ConfirmFn& confirmCb, const ConfirmFn& cancelCb,
                              const std::string& title, const amf::Value& param) {
    const auto& t = StringTableManager::instance();
    showAutoConfirm(str, title, confirmCb, cancelCb, t.UI_CONFIRM_BTN_TXT, t.UI_CANCEL_BTN_TXT,
                    PanelCommonConfirm::BTN_COLOR_COMMON, PanelCommonConfirm::BTN_COLOR_COMMON, param);
}

// Skips the exitQuestionWaits test, because this is the question the others wait for; asking it
// again refills the same panel.
void ConfirmModule::showLogoutPanel(const std::string& str, const ConfirmFn& confirmCb, const ConfirmFn& cancelCb,
                                    const std::string& title, const amf::Value& param) {
    auto panel = open(true);
    const auto& t = StringTableManager::instance();
    if (panel)
        panel->showTipsConfirm(str, title, confirmCb, cancelCb, t.UI_CONFIRM_BTN_TXT, t.UI_CANCEL_BTN_TXT,
                               PanelCommonConfirm::BTN_COLOR_COMMON, PanelCommonConfirm::BTN_COLOR_COMMON, param);
}

// One panel serves both layers, so its parent is what tells the exit question from an ordinary
// dialog. The cached panel is enough here: with none there is no question to wait for.
bool ConfirmModule::exitQuestionWaits() const {
    auto& root = UIMain::instance();
    auto panel = std::dynamic_pointer_cast<PanelCommonConfirm>(root->cachedPanel(PANEL_ID));
    return panel && panel->waiting() && panel->parent() == root->logoutLayer().get();
}

void ConfirmModule::hold(std::function<void()> show) { held_ = std::move(show); }

void ConfirmModule::showAutoConfirm(const std::string& txt, const std::string& title, const ConfirmFn& confirmFn,
                                    const ConfirmFn& cancelFn, const std::string& confirmStr,
                                    const std::string& cancelStr, int32_t cnfirmColor, int32_t cancelColor,
                                    const amf::Value& param) {
    // The closure copies the arguments, because the caller's references may be gone when close
    // runs it. It then enters this method again from the top, test included.
    if (exitQuestionWaits())
        return hold([=, this] { showAutoConfirm(txt, title, confirmFn, cancelFn, confirmStr, cancelStr, cnfirmColor,
                                                cancelColor, param); });
    if (auto panel = open(false))
        panel->showTipsConfirm(txt, title, confirmFn, cancelFn, confirmStr, cancelStr, cnfirmColor, cancelColor, param);
}

void ConfirmModule::showConsumeConfirm(const std::string& title, const std::shared_ptr<RewardUiData>& buyData,
                                       const std::vector<std::shared_ptr<RewardUiData>>& costAry,
                                       const ConfirmFn& cbConfirm, const ConfirmFn& cbCancel,
                                       const amf::Value& param) {
    if (exitQuestionWaits())
        return hold([=, this] { showConsumeConfirm(title, buyData, costAry, cbConfirm, cbCancel, param); });
    if (auto panel = open(false)) panel->showConsumeConfirm(title, buyData, costAry, cbConfirm, cbCancel, param);
}

void ConfirmModule::showRewardConfirm(std::vector<std::shared_ptr<RewardUiData>> rewardAry, const ConfirmFn& cbConfirm,
                                      const amf::Value& param) {
    if (exitQuestionWaits())
        return hold([=, this] { showRewardConfirm(rewardAry, cbConfirm, param); });
    // Merging comes after the wait test because it changes the caller's records. Done before
    // holding, it would run again on the later show: amounts 2 and 3 would give 5 the first time
    // and 8 the second.
    const auto merged = mergeRewards(rewardAry);
    if (auto panel = open(false)) panel->showRewardConfirm(merged, cbConfirm, param);
}

std::vector<std::shared_ptr<RewardUiData>> ConfirmModule::mergeRewards(
    const std::vector<std::shared_ptr<RewardUiData>>& rewardAry) {
    std::vector<std::shared_ptr<RewardUiData>> out;
    std::unordered_map<std::string, RewardUiData*> first;
    for (const auto& r : rewardAry) {
        if (!r) continue;
        // The separator keeps keys apart: type 1 with id 23 gives 1_23, type 12 with id 3 gives
        // 12_3. Two records of type 1 and id 23 with amounts 2 and 5 leave one record of 7. The
        // raw pointers in the map stay valid because the input list holds the records throughout.
        const std::string key = std::to_string(r->type) + "_" + r->rewardDataID;
        auto [it, fresh] = first.emplace(key, r.get());
        if (fresh)
            out.push_back(r);
        else
            it->second->designAmount += r->designAmount;
    }
    return out;
}

void ConfirmModule::onHideConfirmPanel(const MessagePtr&) { close(); }

void ConfirmModule::hidePanel() {
    // The form is dropped before close, which may at once show a held dialog in this same panel;
    // dropping it afterwards would wipe the new form.
    if (auto p = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel(PANEL_ID))) p->dropForm();
    close();
}

void ConfirmModule::close() {
    auto& root = UIMain::instance();
    auto panel = std::dynamic_pointer_cast<PanelCommonConfirm>(root->cachedPanel(PANEL_ID));
    // Read before the two hides, since they may take the panel off its layer and the parent would
    // then no longer tell.
    const bool onLogout = panel && panel->parent() == root->logoutLayer().get();
    root->hideTop();
    root->hideLogout();
    // The logout layer only takes the dialog off; its hide must still release the root's touch switch.
    if (onLogout) panel->hide();
    // The exit question answered: what waited behind it shows now.
    if (onLogout && held_) {
        // The slot is emptied before the call, so a dialog that the held show puts on hold in turn
        // is not erased. The explicit null is needed because a moved-from std::function has an
        // unspecified content.
        auto show = std::move(held_);
        held_ = nullptr;
        show();
    }
}

}  // namespace vt
