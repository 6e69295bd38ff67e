#pragma once
// One task on the worker side.
#include <cstdint>

#include "core/thread/TaskParams.h"

namespace vt {

class TaskWorker {
public:
    static constexpr int32_t TASK_TYPE_LOAD_IMAGE_RES = 1;
    TaskParams param;
    int32_t type = TASK_TYPE_LOAD_IMAGE_RES;
    bool started = false;
};

}  // namespace vt
