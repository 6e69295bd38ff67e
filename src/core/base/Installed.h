#pragma once
// The one way a lower library calls a higher one. The lower library declares an interface of just those calls,
// each with the default it can give alone (often nothing), and derives it from Installed; the program installs
// the higher library's implementation at start-up, tests install fakes:
//     class TopLink : public Installed<TopLink> { public: virtual bool shopOpen() { return true; } };
//     TopLink::get().shopOpen();                  TopLink::install(std::make_shared<FeatureTopLink>());
#include <memory>

namespace vt {

template <class I>
class Installed {
public:
    virtual ~Installed() = default;

    // The installed implementation, else the interface's own defaults.
    static I& get() {
        static I defaults;
        return slot() ? *slot() : defaults;
    }
    // Null puts the defaults back.
    static void install(std::shared_ptr<I> impl) { slot() = std::move(impl); }
    static bool installed() { return slot() != nullptr; }

private:
    static std::shared_ptr<I>& slot() {
        static std::shared_ptr<I> s;
        return s;
    }
};

}  // namespace vt
