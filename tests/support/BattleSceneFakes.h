/*
 * Scene code can be driven without a battle: it reads units and the stage through their
 * interfaces, and the answers come from public fields that a test may change between calls.
 * Requests that the scene makes of the stage become short strings in one shared log, so a test can
 * check their order across different kinds. None of these requests is carried out, so positions,
 * lines and the leader stay as the test set them.
 */
#pragma once
// A battle unit and a battle stage for the scene's tests: plain fields, and the stage records the hero moves
// the scene asks for.
#include <memory>
#include <string>
#include <vector>

#include "battle/view/IBattleSceneStage.h"
#include "battle/view/IBattleSceneUnit.h"
#include "platform/gpu/Sprite.h"

namespace vt::test {

class FakeSceneUnit : public IBattleSceneUnit {
public:
    static std::shared_ptr<FakeSceneUnit> make(std::string id, double x, double y, int32_t line, int32_t group = 2) {
        auto u = std::make_shared<FakeSceneUnit>();
        u->id = std::move(id);
        u->display->setX(x);
        u->display->setY(y);
        u->lineNo = line;
        u->side = group;
        return u;
    }
    gpu::DisplayObjectPtr sceneDisplay() const override { return display; }
    bool onStage() const override { return staged; }
    bool isDead() const override { return dead; }
    bool isGhost() const override { return ghost; }
    bool isMonster() const override { return monster; }
    bool isBoss() const override { return boss; }
    int32_t line() const override { return lineNo; }
    int32_t group() const override { return side; }
    double mcOffsetY() const override { return offsetY; }
    gpu::DisplayObjectPtr uiHp() const override { return hp; }
    std::string tagStr() const override { return id; }
    // Same value as tagStr(), and the key that the stage's readUnit() compares.
    std::string uuid() const override { return id; }
    void setBlockAddRemove(bool flag) override { blockLog.push_back(flag); }

    std::shared_ptr<gpu::Sprite> display = gpu::Sprite::create();
    // Null until a test assigns one, so by default a unit has no HP display.
    gpu::DisplayObjectPtr hp;
    std::string id;
    int32_t lineNo = 1, side = 2;
    double offsetY = 0;
    bool staged = true, dead = false, ghost = false, monster = false, boss = false;
    std::vector<bool> blockLog;
};

class FakeSceneStage : public IBattleSceneStage {
public:
    bool isFighting() const override { return fighting; }
    SceneBoundry boundry() const override { return bounds; }
    // Lines of 100 px from the boundary's top.
    int32_t calculateLine(double yy) const override {
        double t = (yy - bounds.top) / (bounds.height() / 3);
        return t < 1 ? 1 : t < 2 ? 2 : 3;
    }
    double calculateLineTopY(int32_t line) const override { return bounds.top + (line - 1) * bounds.height() / 3; }
    bool canChangeLine() const override { return lineChange; }
    void changeUnitLine(int32_t dir) override { calls.push_back("line:" + std::to_string(dir)); }
    // The flag is not logged, and the target must not be null because its uuid is read.
    void lockTarget(IBattleSceneUnit* target, bool) override { calls.push_back("lock:" + target->uuid()); }
    void moveUnitTo(double x, double y, bool clear) override {
        // Coordinates lose their fraction in the log: a move to (120.7, 450) with clear set reads
        // "move:120,450,clear".
        calls.push_back("move:" + std::to_string(int(x)) + "," + std::to_string(int(y)) + (clear ? ",clear" : ""));
    }
    IBattleSceneUnit* manualLeader() const override { return leader; }
    std::vector<IBattleSceneUnit*> enemies() const override {
        // Builds a fresh list of plain pointers on each call; enemyList remains the owner.
        std::vector<IBattleSceneUnit*> out;
        for (const auto& e : enemyList) out.push_back(e.get());
        return out;
    }
    IBattleSceneUnit* readUnit(const std::string& uuid) const override {
        // Searches all and not enemyList, so an enemy must be entered in both to be listed and
        // also found by its uuid.
        for (auto* u : all)
            if (u->uuid() == uuid) return u;
        return nullptr;
    }
    void uiShowBoss(IBattleSceneUnit* unit) override { calls.push_back("boss:" + unit->uuid()); }
    void sortUnits() override { calls.push_back("sort"); }

    bool fighting = true, lineChange = true;
    SceneBoundry bounds{300, 600, 0, 2000};
    IBattleSceneUnit* leader = nullptr;
    std::vector<std::shared_ptr<FakeSceneUnit>> enemyList;
    std::vector<IBattleSceneUnit*> all;
    std::vector<std::string> calls;
};

}  // namespace vt::test
