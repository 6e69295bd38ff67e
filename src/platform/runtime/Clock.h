#pragma once
// One clock source for process, device and server time. Tests install a ManualClock and step it by hand.
#include <cstdint>
#include <memory>

namespace vt::runtime {

class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual int64_t processMs() = 0;  // milliseconds since start-up
    virtual int64_t deviceMs() = 0;   // milliseconds since 1970 by the device's clock
};

class SystemClock : public ClockSource {
public:
    SystemClock();
    int64_t processMs() override;
    int64_t deviceMs() override;

private:
    int64_t start_;
};

class ManualClock : public ClockSource {
public:
    explicit ManualClock(int64_t deviceStartMs = 1'500'000'000'000) : device_(deviceStartMs) {}
    int64_t processMs() override { return process_; }
    int64_t deviceMs() override { return device_; }
    void advance(int64_t ms) { process_ += ms; device_ += ms; }
    void setDeviceMs(int64_t ms) { device_ = ms; }
    void setProcessMs(int64_t ms) { process_ = ms; }

private:
    int64_t process_ = 0;
    int64_t device_;
};

class Clock {
public:
    static int64_t processMs() { return source().processMs(); }
    static int64_t deviceMs() { return source().deviceMs(); }
    static ClockSource& source();
    // Installs a source (tests: a ManualClock); null restores the system clock.
    static void install(std::shared_ptr<ClockSource> s);
    // Installs and returns a fresh manual clock.
    static std::shared_ptr<ManualClock> installManual(int64_t deviceStartMs = 1'500'000'000'000);
};

// Local calendar fields of a device time, in the process's time zone (TZ).
struct LocalTime {
    int year = 1970;    // full year
    int month = 0;      // 0..11
    int day = 1;        // 1..31
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int milliseconds = 0;
    int weekday = 0;    // 0 = Sunday
};

class Calendar {
public:
    static LocalTime local(int64_t epochMs);
    // Device time of local calendar fields; fields out of range roll over as mktime does.
    static int64_t fromLocal(int year, int month, int day, int hours = 0, int minutes = 0, int seconds = 0,
                             int milliseconds = 0);
    static LocalTime utc(int64_t epochMs);
};

}  // namespace vt::runtime
