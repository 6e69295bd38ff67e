#pragma once
// The scheduler on hand-stepped 30 fps frames (34 ms each, so that one frame covers a frame period) and a
// manual clock, for the link's tests. pump() moves a zone peer and a link on (each poll waits at most 1 ms for
// the loopback) until a condition holds, within a bound, without moving the clock.
#include <functional>
#include <memory>

#include "core/base/AppFrame.h"
#include "core/events/GlobalTimer.h"
#include "core/net/LinkSettings.h"
#include "core/net/NetMessageHelper.h"
#include "core/net/TCPLink.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"
#include "support/ZonePeer.h"

namespace vt::test {

class LinkHarness {
public:
    LinkHarness() {
        clock = runtime::Clock::installManual();
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
        NetMessageHelper::resetForTests();
    }
    ~LinkHarness() {
        TCPLink::resetSharedForTests();
        NetMessageHelper::resetForTests();
        AppFrame::install(nullptr);
        LinkSettings::reset();
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
    }
    LinkHarness(const LinkHarness&) = delete;
    LinkHarness& operator=(const LinkHarness&) = delete;

    // One frame of `ms` milliseconds.
    void frame(int ms = 34) {
        clock->advance(ms);
        frames.raise();
    }
    void stepFrames(int n, int ms = 34) {
        for (int i = 0; i < n; ++i) frame(ms);
    }
    static bool pump(TCPLink& link, ZonePeer& peer, const std::function<bool()>& done, int rounds = 2000) {
        for (int i = 0; i < rounds; ++i) {
            if (done()) return true;
            peer.poll(1);
            link.poll(1);
        }
        return done();
    }

    std::shared_ptr<runtime::ManualClock> clock;
    runtime::ManualFrames frames{30};
};

}  // namespace vt::test
