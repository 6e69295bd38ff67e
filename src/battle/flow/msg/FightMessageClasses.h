#pragma once
// The aliases of the fight messages 1008001-1008003, the fight records and the unit record 2008031, registered
// by the battle controller's network set-up.
namespace vt {

void registerFightMessageClasses();

}  // namespace vt
