#pragma once
// The aliases of the co-op fight's sync records (2038100-2038106), its batch (1038004) and its chat (1038013);
// the local zone server registers the same to relay them.
namespace vt {

void registerTeamSyncClasses();

}  // namespace vt
