/*
 * Keeps a task's parameter table, which exists from construction until dispose; a later putValue
 * creates it anew.
 */
#include "core/thread/TaskMain.h"

namespace vt {

// The serial also goes into the table, so it travels with the parameters.
TaskMain::TaskMain() : uuid(counter_++) { putValue(UUID_KEY, uuid); }

void TaskMain::putValue(const std::string& key, TaskValue value) {
    if (!param) param.emplace();
    (*param)[key] = std::move(value);
}

std::optional<TaskValue> TaskMain::getValue(const std::string& key) const {
    if (!param) return std::nullopt;
    auto it = param->find(key);
    if (it == param->end()) return std::nullopt;
    return it->second;
}

void TaskMain::dispose() {
    if (param) param->clear();
    param.reset();
    cb = nullptr;
}

}  // namespace vt
