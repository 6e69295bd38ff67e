/*
 * Checks an address, starts the desktop's opener on it as a child process and leaves collecting
 * its exit to a detached thread.
 */
#include "platform/runtime/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "platform/runtime/Console.h"

extern char** environ;

namespace vt::runtime {

bool Browser::isWebAddress(const std::string& url) {
    auto startsWith = [&](const char* p) {
        std::string prefix(p);
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Unsigned, so UTF-8 bytes from 0x80 up pass; as negative signed chars they would count as
        // below 0x20.
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

bool Browser::open(const std::string& url) {
    if (!isWebAddress(url)) {
        Console::write("[Browser] refused to open: " + url);
        return false;
    }
    // Local copies, because argv takes writable char pointers.
    std::string prog = "xdg-open";
    std::string arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Console::write("[Browser] could not start xdg-open");
        return false;
    }
    // Reaped off the main thread, so the opener leaves no zombie behind and nothing waits for it.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    // True means only that the opener started; its exit status is not looked at.
    return true;
}

}  // namespace vt::runtime
