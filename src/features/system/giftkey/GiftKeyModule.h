#pragma once
// The gift-code controller: the dialog on the top layer, the redeem request (spinner, touch block and
// watchdog, since the answer grants), and its two answers: what was granted goes into the player record and
// the rewards-obtained show, a refusal code writes its text under the code field. It holds no state of its
// own; one instance through readModule, replaced at logout.
#include <memory>
#include <optional>
#include <string>

#include "app/main/BaseModule.h"

namespace vt {

class SGiftKeyUseCode;
class SUseGiftKeyResponse;

class GiftKeyModule : public BaseModule {
public:
    static constexpr const char* PANEL_ID = "PanelGiftKey";
    static constexpr const char* REASON = "USE_GIFT_KEY";

    static std::shared_ptr<GiftKeyModule> instance() { return readModule<GiftKeyModule>(); }

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    void showPanel();
    // Sends the code unless it is empty.
    void onClickUseGiftKey(const std::optional<std::string>& code);
    void onGiftKeyUseResponse(const std::shared_ptr<SUseGiftKeyResponse>& response);
    void onGiftKeyCode(const std::shared_ptr<SGiftKeyUseCode>& response);
    // The dialog's text of a refusal code; none for a code outside the table.
    static std::optional<std::string> codeText(int32_t code);

private:
    void onConfirm(const MessagePtr& e);
    void onCancel(const MessagePtr& e);
};

}  // namespace vt
