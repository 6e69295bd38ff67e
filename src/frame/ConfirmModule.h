#pragma once
// The module behind the common confirm dialog, the game's one modal question and message box. It puts the
// dialog ("PanelCommonConfirm") on the UI root's top-dialog layer (or, for the exit question, on the logout
// layer above everything), hands it the form, and closes it when the dialog reports a pressed button; the
// button's callback runs after the close, so a callback may open the next dialog.
//
// A dialog shown while another one is up replaces it in place (the same screen): the replaced dialog's
// callbacks never run. The exit question is the exception: a dialog asked for while it waits (a lost
// connection's, say) is held and shown once the question is answered, so the player's 确定 still quits. A
// later held dialog replaces an earlier one in the same way.
//
// Its single instance lives in the class, so the logout's forgetting of module instances leaves it alone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "screens/confirm/PanelCommonConfirm.h"

namespace vt {

class RewardUiData;

class ConfirmModule : public BaseModule {
public:
    using ConfirmFn = PanelCommonConfirm::ConfirmFn;
    static constexpr const char* PANEL_ID = "PanelCommonConfirm";

    static std::shared_ptr<ConfirmModule> instance();
    static void resetForTests();

    void initUICallback() override;

    void showPanel(const std::string& str, const ConfirmFn& confirmCb = nullptr, const ConfirmFn& cancelCb = nullptr,
                   const std::string& title = "", const amf::Value& param = amf::Null{});
    // The same on the logout layer (the exit question of the back key).
    void showLogoutPanel(const std::string& str, const ConfirmFn& confirmCb = nullptr,
                         const ConfirmFn& cancelCb = nullptr, const std::string& title = "",
                         const amf::Value& param = amf::Null{});
    void showAutoConfirm(const std::string& txt, const std::string& title = "", const ConfirmFn& confirmFn = nullptr,
                         const ConfirmFn& cancelFn = nullptr, const std::string& confirmStr = "",
                         const std::string& cancelStr = "", int32_t cnfirmColor = 0, int32_t cancelColor = 0,
                         const amf::Value& param = amf::Null{});
    void showConsumeConfirm(const std::string& title, const std::shared_ptr<RewardUiData>& buyData,
                            const std::vector<std::shared_ptr<RewardUiData>>& costAry,
                            const ConfirmFn& cbConfirm = nullptr, const ConfirmFn& cbCancel = nullptr,
                            const amf::Value& param = amf::Null{});
    void showRewardConfirm(std::vector<std::shared_ptr<RewardUiData>> rewardAry, const ConfirmFn& cbConfirm = nullptr,
                           const amf::Value& param = amf::Null{});
    // Closes the dialog, whichever layer holds it; its callbacks are forgotten.
    void hidePanel();

    // One record per reward type and design id, in order of first appearance: the first record of a key is
    // kept (the caller's own object) and the design amounts of the later ones are added to it.
    static std::vector<std::shared_ptr<RewardUiData>> mergeRewards(
        const std::vector<std::shared_ptr<RewardUiData>>& rewardAry);

private:
    // The dialog, put on its layer.
    std::shared_ptr<PanelCommonConfirm> open(bool logoutLayer);
    void onHideConfirmPanel(const MessagePtr& msg);
    void close();
    // Whether the exit question is on its layer, waiting for an answer; the show is then held.
    bool exitQuestionWaits() const;
    void hold(std::function<void()> show);

    std::function<void()> held_;
};

}  // namespace vt
