#pragma once
// The quick-chat panel of a team fight: six fixed texts and four emoji. Each choice raises one event through
// the panel (the battle flow shows it over the led unit and relays it to the partners) and closes the chat.
#include <array>
#include <memory>
#include <string>

#include "display/base/DisplayEvent.h"
#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

class BattleChatEvent : public DisplayEvent {
public:
    using DisplayEvent::DisplayEvent;
    std::string txt;
    std::string emojiAtlasName;
    std::string emojiID;
};

class BattleChat : public GpuLayerDisplayBase {
public:
    static constexpr int ROWS = 6;
    static constexpr int EMOJIS = 4;

    explicit BattleChat(GpuContentDisplayBase* content);

    void chooseText(int row);
    void chooseEmoji(int k);
    static std::string emojiName(int k) { return "emoji_0" + std::to_string(k + 1); }

    Fn<void()> cbClickSendMsg;
    const std::array<std::string, ROWS>& texts() const { return texts_; }

    void dispose() override;

private:
    GpuContentDisplayBase* content_;
    std::array<std::string, ROWS> texts_;
};

}  // namespace vt
