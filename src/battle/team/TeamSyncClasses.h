#pragma once
// The aliases of the co-op fight's messages: the sync records (2038100-2038106), the batch (1038004), the chat
// (1038013), and the matching, room and result messages with the member snapshot (2038001); the local zone
// server registers the same to run rooms.
namespace vt {

void registerTeamSyncClasses();

}  // namespace vt
