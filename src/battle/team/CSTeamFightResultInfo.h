#pragma once
// CSTeamFightResultInfo (1038004): one batch of sync records between the members of a room, both directions.
// The records travel as one AMF3 array compressed with zlib. The zone server stamps `seat` with the sender's
// seat before relaying, so the receiver can tell whose units the records may touch; a client sends -1.
#include <cstdint>
#include <vector>

#include "battle/flow/msg/ResultInfo.h"
#include "core/net/Msg.h"
#include "core/net/NetServiceMessage.h"
#include "platform/amf/Value.h"

namespace vt {

class CSTeamFightResultInfo : public Msg<1038004, NetServiceMessage> {
public:
    // Bound on the inflated batch: a hostile batch cannot make a client inflate without end.
    static constexpr size_t MAX_INFLATED = 1 << 20;

    int32_t roomId = -1;
    int32_t blockIdx = 0;  // the sender's block when sent; -1 when it had no stage
    int32_t seat = -1;     // the sender's seat, set by the server
    amf::ByteArrayPtr _zippedSequence;

    void writeSequence(const std::vector<ResultInfoPtr>& records);
    // Decodes on the first call and answers the same list later. Bytes that do not inflate or do not hold a list
    // of fight records give an empty list and readFailed().
    const std::vector<ResultInfoPtr>& readSequence();
    bool readFailed() const { return readFailed_; }

    VT_FIELDS(roomId, blockIdx, seat, _zippedSequence)

private:
    std::vector<ResultInfoPtr> decoded_;
    bool read_ = false;
    bool readFailed_ = false;
};

}  // namespace vt
