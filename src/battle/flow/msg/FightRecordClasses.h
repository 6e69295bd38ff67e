#pragma once
// The aliases of the fight records and effect parts (2008002-2008011, 2008021-2008023), registered when the battle
// controller sets up its network side; the local zone server registers the same to read a fight sequence.
namespace vt {

void registerFightRecordClasses();

}  // namespace vt
