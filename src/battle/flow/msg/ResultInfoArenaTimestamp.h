#pragma once
// ResultInfoArenaTimestamp: the battle clock. A stop takes a new pair id (1, 2, ... per battle); the start or end
// that answers it carries the same id. The battle clock is the program clock less the stopped stretches.
#include <cstdint>

#include "battle/flow/msg/ResultInfo.h"

namespace vt {

class ResultInfoArenaTimestamp : public ResultInfo {
public:
    ResultInfoArenaTimestamp() = default;
    explicit ResultInfoArenaTimestamp(int32_t frame) : ResultInfo(frame, std::nullopt) {}

    static constexpr int32_t TYPE_ARENA_STOP = 1;
    static constexpr int32_t TYPE_ARENA_START = 2;
    static constexpr int32_t TYPE_ARENA_END = 3;

    int32_t pairId = -1;
    int32_t type = 0;
    int64_t clientTime = 0;   // program clock (ms); 64-bit so it never wraps
    bool authOnStop = true;   // the server checks the block up to this stop (block ends and the end record)
    int32_t blockIdx = 0;

    void fields(amf::Fields& f) override {
        ResultInfo::fields(f);
        f("pairId", pairId);
        f("type", type);
        f("clientTime", clientTime);
        f("authOnStop", authOnStop);
        f("blockIdx", blockIdx);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
