/*
 * Log lines go to one process-wide sink, or to stderr while none is set, and the main thread is
 * remembered by its id.
 */
#include "platform/runtime/Console.h"

#include <cstdio>
#include <mutex>
#include <thread>

namespace vt::runtime {

namespace {
std::mutex g_mu;
Console::Sink g_sink;
std::thread::id g_main = std::this_thread::get_id();
}  // namespace

void Console::write(const std::string& line) {
    Sink s;
    {
        std::lock_guard<std::mutex> l(g_mu);
        s = g_sink;
    }
    // Runs with the lock released, so a sink may write a line itself without deadlocking.
    if (s) {
        s(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

Console::Sink Console::setSink(Sink sink) {
    std::lock_guard<std::mutex> l(g_mu);
    Sink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

bool Threads::isMainThread() { return std::this_thread::get_id() == g_main; }
void Threads::markMainThread() { g_main = std::this_thread::get_id(); }

}  // namespace vt::runtime
