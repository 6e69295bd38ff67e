/*
 * Keeps one process-wide table container in a function-local static; install replaces it and
 * current lends a raw pointer to it.
 */
#include "battle/flow/stage/StorylineTables.h"

namespace vt {

namespace {
std::shared_ptr<StorylineTables>& slot() {
    static std::shared_ptr<StorylineTables> s;
    return s;
}
}  // namespace

const StorylineTables* StorylineTables::current() { return slot().get(); }
void StorylineTables::install(std::shared_ptr<StorylineTables> tables) { slot() = std::move(tables); }

}  // namespace vt
