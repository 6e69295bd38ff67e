#pragma once
// A fake installed for one test's scope: the interface's defaults come back at its end, so no test leaves its
// fake installed for the tests that follow it in the same process.
#include <memory>
#include <utility>

namespace vt::test {

template <class I>
class ScopedInstall {
public:
    explicit ScopedInstall(std::shared_ptr<I> impl) { I::install(std::move(impl)); }
    ~ScopedInstall() { I::install(nullptr); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;
};

}  // namespace vt::test
