#pragma once
// The marks of a monster that the combat state reads. The stage's monster record (a Hero built from monster
// design data) implements it, so a unit knows from its hero record alone whether it fights as a monster.
namespace vt {

class IBattleMonster {
public:
    virtual ~IBattleMonster() = default;
    virtual bool isAllyNpc() const = 0;
    // False when the record has lost its monster design data.
    virtual bool hasMonsterData() const = 0;
    virtual bool isBossMonster() const = 0;
    virtual bool isUntraceableMonster() const = 0;
};

}  // namespace vt
