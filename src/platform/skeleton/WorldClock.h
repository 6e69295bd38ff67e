#pragma once
// The clock that moves armatures on: its owner advances it each frame by the time passed, and it advances every
// armature on it by that time (times timeScale). One shared clock serves the battle and the home figures.
// It does not own its armatures: an armature leaves its clock when it is disposed or destroyed. An armature
// added or removed by a listener during advanceTime() is first (or last) advanced in the next call.
#include <cstdint>
#include <memory>
#include <vector>

namespace vt::skeleton {

class Armature;

class WorldClock {
public:
    // The clock of the battle units and the home figures.
    static WorldClock& shared();

    WorldClock() = default;
    ~WorldClock();
    WorldClock(const WorldClock&) = delete;
    WorldClock& operator=(const WorldClock&) = delete;

    // An armature on another clock moves to this one.
    void add(const std::shared_ptr<Armature>& armature);
    void remove(Armature* armature);
    bool contains(const Armature* armature) const;
    size_t size() const { return armatures_.size(); }

    // seconds >= 0: advances by that; negative: by the time since the previous advance on the process clock
    // (nothing at the first such call).
    void advanceTime(double seconds);
    double timeScale = 1;

private:
    std::vector<std::weak_ptr<Armature>> armatures_;
    std::vector<Armature*> raw_;  // the same, for lookups without locking
    int64_t lastMs_ = -1;
};

}  // namespace vt::skeleton
