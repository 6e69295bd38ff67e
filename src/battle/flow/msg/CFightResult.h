#pragma once
// CFightResult (1008002): the end of a battle: the mode's guid, the stage fought, whether the player quit, the
// client's own verdict and the whole fight sequence, compressed. The server answers 1008003.
#include <cstdint>
#include <string>

#include "battle/flow/msg/FightSequence.h"
#include "core/net/NetMessage.h"

namespace vt {

class CFightResult : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1008002;
    CFightResult() { msgNum = MSG_NUM; }

    std::string guid;
    std::string instId;
    bool forceQuit = false;
    bool bWin = false;
    amf::ByteArrayPtr _zippedSequence;

    // Fills _zippedSequence from the sequence (its kept bytes when nothing was appended since).
    void sequence(const FightSequence& seq) { _zippedSequence = seq.zipped(); }

    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("guid", guid);
        f("instId", instId);
        f("forceQuit", forceQuit);
        f("bWin", bWin);
        f("_zippedSequence", _zippedSequence);
    }
};

}  // namespace vt
