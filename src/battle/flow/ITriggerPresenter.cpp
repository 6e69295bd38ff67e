/*
 * Keeps the one presenter in a function-local static, built on first use and never null, since
 * installing null restores the silent default.
 */
#include "battle/flow/ITriggerPresenter.h"

namespace vt {

namespace {
std::shared_ptr<ITriggerPresenter>& slot() {
    static std::shared_ptr<ITriggerPresenter> s = std::make_shared<ITriggerPresenter>();
    return s;
}
}  // namespace

ITriggerPresenter& ITriggerPresenter::current() { return *slot(); }
void ITriggerPresenter::install(std::shared_ptr<ITriggerPresenter> p) {
    slot() = p ? std::move(p) : std::make_shared<ITriggerPresenter>();
}

}  // namespace vt
