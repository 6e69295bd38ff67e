#pragma once
// BattleInterpreter: the only applier of fight records. The stage hands it each record right after appending it
// to the fight sequence; it picks the handler by the record's exact class (a start record is never handled as a
// cast or activation record) and logs any other record as unrecognised. It holds its stage and nothing else: all
// state it changes lives in the units, the stage and the arena.
#include "battle/flow/msg/ResultInfo.h"

namespace vt {

class BattleStage;
class ResultInfoArenaTimestamp;

class BattleInterpreter {
public:
    explicit BattleInterpreter(BattleStage* stage) : stage_(stage) {}

    void interpret(const ResultInfoPtr& record);
    void dispose() { stage_ = nullptr; }

private:
    void interpretArenaTimestamp(const ResultInfoArenaTimestamp& r);

    BattleStage* stage_;
};

}  // namespace vt
