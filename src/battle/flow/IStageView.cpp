#include "battle/flow/IStageView.h"

#include "core/events/GlobalTimer.h"

namespace vt {

namespace {
std::shared_ptr<IStageView>& slot() {
    static std::shared_ptr<IStageView> s = std::make_shared<IStageView>();
    return s;
}
}  // namespace

IStageView& IStageView::current() { return *slot(); }
void IStageView::install(std::shared_ptr<IStageView> v) { slot() = v ? std::move(v) : std::make_shared<IStageView>(); }

void IStageView::later(Done fn) {
    if (!fn) return;
    GlobalTimer::instance().addDelayedCallback(TimerFn([fn](const amf::Value&) { fn(); }), 1);
}

void IStageView::loadScene(int32_t, const std::string&, std::function<void(int32_t, int32_t)> progress, Done done) {
    later([progress, done] {
        if (progress) progress(1, 1);
        if (done) done();
    });
}

void IStageView::blackTransition(Done covered, Done ended) {
    later([covered, ended] {
        if (covered) covered();
        later(ended);
    });
}

}  // namespace vt
