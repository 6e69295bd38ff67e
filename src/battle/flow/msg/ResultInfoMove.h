#pragma once
// ResultInfoMove: a move starts, stops or gets a new destination, made by the moving AI states.
#include <cstdint>

#include "battle/flow/msg/ResultInfo.h"

namespace vt {

class ResultInfoMove : public ResultInfo {
public:
    using ResultInfo::ResultInfo;

    static constexpr int32_t TYPE_START_MOVING = 1;
    static constexpr int32_t TYPE_STOP_MOVING = 2;
    static constexpr int32_t TYPE_MOVE_TO_NEW_DESTINATION = 3;

    int32_t type = TYPE_START_MOVING;
    double destX = 0;
    double destY = 0;
    int32_t aiState = 0;  // the moving state: 4 targeting, 6 manual move, 7 move to the leader
    bool bStand = true;   // on a stop, play the stand action

    void fields(amf::Fields& f) override {
        ResultInfo::fields(f);
        f("type", type);
        f("destX", destX);
        f("destY", destY);
        f("aiState", aiState);
        f("bStand", bStand);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
