/*
 * Holds the different kinds of scene step in one flat record: type tells them apart, and the
 * members for tweens, dialogs, scene and actors sit side by side instead of in subclasses. The
 * record carries no behaviour of its own; it lists its members by name for AMF, after the base's.
 */
#pragma once
// StoryActionRaw: one step of a scripted scene. delayByFrame 0 runs the next step at once, a positive value after
// that many frames, a negative value once this step has finished.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/stage/UnitDialog.h"
#include "platform/amf/Value.h"

namespace vt {

class StoryActionRaw : public DesignData {
public:
    static inline const std::string ALIAS = "vt.storyline.script.StoryActionRaw";
    // These values travel in the type field of the data and have gaps, such as 3 and 5 to 10.
    // Renumbering one would change the meaning of steps already written with it.
    static constexpr int32_t TYPE_TWEEN = 1;
    static constexpr int32_t TYPE_DIALOG = 2;
    static constexpr int32_t TYPE_PLAY_BGM = 4;
    static constexpr int32_t TYPE_SCENE_CHANGE_STATE = 11;
    static constexpr int32_t TYPE_SCENE_MOVE = 12;
    static constexpr int32_t TYPE_SCENE_SHAKE = 13;
    static constexpr int32_t TYPE_SCENE_BLACK = 14;
    static constexpr int32_t TYPE_ACTOR_MOVE = 21;
    static constexpr int32_t TYPE_ACTOR_TWEEN = 22;
    static constexpr int32_t TYPE_ACTOR_ACTION = 23;
    static constexpr int32_t TYPE_ACTOR_CREATE = 24;
    static constexpr int32_t TYPE_ACTOR_CHANGE_DIRECTION = 25;

    // The initial 0 matches none of the TYPE constants, so a step whose type was never set does
    // not pass for a real kind.
    int32_t type = 0;
    // With delays 0, 10 and -1 on three steps in a row, the second starts together with the first,
    // the third 10 frames after the second, and a fourth waits until the third has finished.
    int32_t delayByFrame = 0;
    std::string tweenName;
    bool loop = false;
    // Copying a step copies the pointers only, so both steps then share the same dialog records.
    std::vector<UnitDialogPtr> dialogs;
    int32_t nextBlockPos = 1;
    // Kept as untyped AMF values, so the kind of a value has to be checked where it is used.
    std::vector<amf::Value> sceneStateAniList;
    double sceneDestPos = 1;
    bool sceneBlack = false;
    std::string actorId;
    double actorDestX = 0;
    double actorDestY = 0;
    bool actorAutoDir = true;
    std::string actorAction;
    std::string actorActionTarget;
    int32_t actorActionEffDelay = 0;
    double actorStrikedOutDist = 0;
    std::string actorHeroId;
    bool actorIsBoss = false;
    double actorInitX = 0;
    double actorInitY = 0;
    int32_t actorGroup = 1;
    int32_t actorDir = 1;

    // The strings are the names the values go by in AMF. Renaming a member alone is harmless, but
    // changing its string breaks the match with existing data.
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("type", type);
        f("delayByFrame", delayByFrame);
        f("tweenName", tweenName);
        f("loop", loop);
        f("dialogs", dialogs);
        f("nextBlockPos", nextBlockPos);
        f("sceneStateAniList", sceneStateAniList);
        f("sceneDestPos", sceneDestPos);
        f("sceneBlack", sceneBlack);
        f("actorId", actorId);
        f("actorDestX", actorDestX);
        f("actorDestY", actorDestY);
        f("actorAutoDir", actorAutoDir);
        f("actorAction", actorAction);
        f("actorActionTarget", actorActionTarget);
        f("actorActionEffDelay", actorActionEffDelay);
        f("actorStrikedOutDist", actorStrikedOutDist);
        f("actorHeroId", actorHeroId);
        f("actorIsBoss", actorIsBoss);
        f("actorInitX", actorInitX);
        f("actorInitY", actorInitY);
        f("actorGroup", actorGroup);
        f("actorDir", actorDir);
    }
    bool amfDynamic() const override { return true; }
};
using StoryActionRawPtr = std::shared_ptr<StoryActionRaw>;

}  // namespace vt
