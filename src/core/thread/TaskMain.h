#pragma once
// One image load on the main side: its parameters, the requester's callback and a process-wide serial number.
#include <cstdint>
#include <functional>
#include <optional>

#include "core/thread/TaskParams.h"
#include "platform/image/Bitmap.h"

namespace vt {

using BitmapCallback = std::function<void(const image::BitmapPtr&)>;

class TaskMain {
public:
    static constexpr const char* UUID_KEY = "TaskMainUuid";

    TaskMain();
    std::optional<TaskParams> param;
    BitmapCallback cb;
    int64_t uuid;

    void putValue(const std::string& key, TaskValue value);
    std::optional<TaskValue> getValue(const std::string& key) const;
    void dispose();

    static void resetCounterForTests() { counter_ = 0; }

private:
    static inline int64_t counter_ = 0;
};

}  // namespace vt
