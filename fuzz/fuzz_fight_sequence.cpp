// Compressed fight-record sequences, as a co-op peer's batch (through the server) and a client's result
// report reach their readers: the bytes are inflated (bounded) and read as a list of fight records. The first
// byte chooses whether the rest is taken as it is, or compressed first so the record reader gets the mutations.
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzSupport.h"
#include "battle/flow/msg/FightMessageClasses.h"
#include "battle/flow/msg/FightRecordClasses.h"
#include "battle/flow/msg/FightSequence.h"
#include "battle/team/CSTeamFightResultInfo.h"
#include "battle/team/TeamSyncClasses.h"
#include "platform/zip/Zip.h"

using namespace vt;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vt::fuzz::quietConsole();
    registerFightRecordClasses();
    registerFightMessageClasses();
    registerTeamSyncClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::span<const uint8_t> rest(data + 1, size - 1);
    auto batch = std::make_shared<CSTeamFightResultInfo>();
    batch->_zippedSequence = std::make_shared<amf::ByteArray>();
    batch->_zippedSequence->data = (data[0] & 1) ? zip::compress(rest) : std::vector<uint8_t>(rest.begin(), rest.end());
    const auto& records = batch->readSequence();
    // What reads whole must write again and read back to as many records.
    if (!batch->readFailed() && !records.empty()) {
        auto again = FightSequence::unzip(FightSequence::zip(records), 64u << 20);
        if (again.size() != records.size()) __builtin_trap();
    }
    return 0;
}
