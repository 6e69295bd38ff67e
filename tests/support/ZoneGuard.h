#pragma once
// Sets the process's time zone for one test (local calendar rules read it) and puts the tests' UTC back after.
#include <cstdlib>
#include <ctime>

namespace vt::test {

class ZoneGuard {
public:
    explicit ZoneGuard(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneGuard() {
        setenv("TZ", "UTC", 1);
        tzset();
    }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;
};

}  // namespace vt::test
