#pragma once
// Message codes between the main thread and the image workers. A code that carries a payload is followed at
// once by one more message on the same channel holding it.
#include <cstdint>

namespace vt {

class WorkerMessages {
public:
    static constexpr int32_t TO_MAIN_SYS_WORKER_READY = 1;
    static constexpr int32_t TO_MAIN_RESMANAGER_IMAGE_LOADED = 100;  // payload: task parameters with "w", "h"
    static constexpr int32_t TO_WORKER_SYS_DEVELOPMENT_MODE = 10000;  // payload: bool
    static constexpr int32_t TO_WORKER_SYS_SET_INDEX = 10001;         // payload: int
    static constexpr int32_t TO_WORKER_RESMANAGER_LOAD_IMAGE = 10100; // payload: task parameters
    static constexpr int32_t TO_WORKER_RESMANAGER_IMAGE_ACQUIRED = 10101;
};

}  // namespace vt
