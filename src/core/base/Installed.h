#pragma once
// The one way a lower library calls a higher one. The lower library declares an interface of just those calls,
// each with the default it can give alone (often nothing), and derives it from Installed; the program installs
// the higher library's implementation at start-up, tests install fakes:
//     class TopLink : public Installed<TopLink> { public: virtual bool shopOpen() { return true; } };
//     TopLink::get().shopOpen();                  TopLink::install(std::make_shared<FeatureTopLink>());
// Where the interface's own calls cannot all have a default (a call only the frame can answer), Default names
// the class that gives the defaults: class ScreensLink : public Installed<ScreensLink, FrameScreensLink>.
#include <memory>

namespace vt {

template <class I, class Default = I>
class Installed {
public:
    virtual ~Installed() = default;

    // The installed implementation, else the defaults (built on first use).
    static I& get() {
        if (auto& impl = slot()) return *impl;
        auto& d = defaults();
        if (!d) d = std::make_unique<Default>();
        return *d;
    }
    // Null puts the defaults back. Every install drops the defaults in use, so defaults that keep state (the
    // headless battle view's camera, units and pending callbacks) start afresh, never carrying one battle's
    // leftovers into the next.
    static void install(std::shared_ptr<I> impl) {
        slot() = std::move(impl);
        defaults().reset();
    }
    static bool installed() { return slot() != nullptr; }

private:
    static std::shared_ptr<I>& slot() {
        static std::shared_ptr<I> s;
        return s;
    }
    static std::unique_ptr<I>& defaults() {
        static std::unique_ptr<I> d;
        return d;
    }
};

}  // namespace vt
