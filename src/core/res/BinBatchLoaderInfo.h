#pragma once
// One downloaded file of a batch.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

struct BinBatchLoaderInfo {
    std::vector<uint8_t> data;  // the whole response body
    std::string resName;        // the name as it stood in the list
    std::string urlBase;        // the batch's base address
};

}  // namespace vt
