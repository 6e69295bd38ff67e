#pragma once
// CSTeamSyncChatMsg (1038013): a chat line or emoji over the sender's manual leader, both directions.
#include <cstdint>
#include <optional>
#include <string>

#include "core/net/NetServiceMessage.h"

namespace vt {

class CSTeamSyncChatMsg : public NetServiceMessage {
public:
    static constexpr int32_t MSG_NUM = 1038013;
    static constexpr int32_t TYPE_TEXT = 1;
    static constexpr int32_t TYPE_EMOJI = 2;
    CSTeamSyncChatMsg() { msgNum = MSG_NUM; }

    int32_t roomId = -1;
    int32_t type = TYPE_TEXT;
    std::optional<std::string> text;
    std::optional<std::string> emojiTexture;
    std::optional<std::string> emojiAtlas;
    std::optional<std::string> unitId;

    void fields(amf::Fields& f) override {
        NetServiceMessage::fields(f);
        f("roomId", roomId);
        f("type", type);
        f("text", text);
        f("emojiTexture", emojiTexture);
        f("emojiAtlas", emojiAtlas);
        f("unitId", unitId);
    }
};

}  // namespace vt
