#pragma once
// CSTeamSyncChatMsg (1038013): a chat line or emoji over the sender's manual leader, both directions.
#include <cstdint>
#include <optional>
#include <string>

#include "core/net/Msg.h"
#include "core/net/NetServiceMessage.h"

namespace vt {

class CSTeamSyncChatMsg : public Msg<1038013, NetServiceMessage> {
public:
    static constexpr int32_t TYPE_TEXT = 1;
    static constexpr int32_t TYPE_EMOJI = 2;

    int32_t roomId = -1;
    int32_t type = TYPE_TEXT;
    std::optional<std::string> text;
    std::optional<std::string> emojiTexture;
    std::optional<std::string> emojiAtlas;
    std::optional<std::string> unitId;

    VT_FIELDS(roomId, type, text, emojiTexture, emojiAtlas, unitId)
};

}  // namespace vt
