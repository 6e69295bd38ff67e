#pragma once
// The game logic's classes the launcher reaches by qualified name once it has loaded the logic module: the
// constants it writes at hand-over, and what its platform layer reads (the player, the current zone, the device
// id in the settings store, new compact ids). Also the other way: the launcher's platform managers become
// the platform-manager classes GameMain makes by name.
namespace vt::runtime {
class ClassSpace;
}

namespace vt {

void defineLogicClasses(runtime::ClassSpace& space);

}  // namespace vt
