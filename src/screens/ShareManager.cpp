/*
 * Keeps the platform's share targets and its sharer callback in one process-wide state. The target
 * query searches the list, and a share request goes straight to the callback, or to the debug log
 * while none is installed.
 */
#include "screens/ShareManager.h"

#include <algorithm>

#include "core/Utility.h"

namespace vt {

namespace {
struct State {
    std::vector<int32_t> targets;
    ShareManager::Sharer sharer;
};
State& state() {
    // Built on the first call, so an install made during static initialisation finds it ready.
    static State s;
    return s;
}
}  // namespace

bool ShareManager::isSuportFacebook() {
    const auto& t = state().targets;
    return std::find(t.begin(), t.end(), 2) != t.end();
}

void ShareManager::shareData(int32_t target, const std::string& type, const amf::Value& param) {
    if (auto& s = state().sharer) {
        s(target, type, param);
        return;
    }
    Utility::debug(std::string("vt::ShareManager"), "no sharer for target " + std::to_string(target) + ", type " + type);
}

void ShareManager::setShareTargets(std::vector<int32_t> targets) { state().targets = std::move(targets); }
void ShareManager::installSharer(Sharer sharer) { state().sharer = std::move(sharer); }
void ShareManager::resetForTests() { state() = State{}; }

}  // namespace vt
