#pragma once
// ArenaBlock: a story block with scripted scenes before its fight and after its win, read from the story-line
// table by id. Whether a scene plays is the block switcher's decision.
#include <string>

#include "battle/flow/stage/BaseArenaBlock.h"
#include "battle/flow/stage/StorylineTables.h"

namespace vt {

class ArenaBlock : public BaseArenaBlock {
public:
    static inline const std::string ALIAS = "vt.storyline.instance.ArenaBlock";
    std::string aniEnterId;
    std::string aniExitId;
    StoryScriptPtr aniEnter() const override { return read(aniEnterId); }
    StoryScriptPtr aniExit() const override { return read(aniExitId); }
    void fields(amf::Fields& f) override {
        BaseArenaBlock::fields(f);
        f("aniEnterId", aniEnterId);
        f("aniExitId", aniExitId);
    }

private:
    static StoryScriptPtr read(const std::string& id) {
        return id.empty() ? nullptr : StorylineTables::get().readStoryScript(id);
    }
};

}  // namespace vt
