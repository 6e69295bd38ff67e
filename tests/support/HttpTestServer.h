#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: serves bodies by path, and on request fails a path a number
// of times with an error status, closes connections without a reply, or stalls without answering. It runs on
// its own threads; the test drives its client as usual and stops the server by destroying it.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vt::test {

class HttpTestServer {
public:
    enum class Mode { Plain, Tls };
    // Tls: HTTPS with a fresh self-signed certificate for 127.0.0.1 (see caFile()).
    explicit HttpTestServer(Mode mode = Mode::Plain);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>/" ("https://" in TLS mode)
    std::string base() const;
    // TLS mode: a PEM file holding the server's certificate, to trust it as a CA.
    const std::string& caFile() const { return caFile_; }

    // Serves body at path ("/a/b.png"; the query is ignored for matching). unsized: without a Content-Length,
    // the body ending where the connection closes.
    void put(const std::string& path, std::string body, bool unsized = false);
    // The next `times` requests of path answer `status` with an empty body.
    void failTimes(const std::string& path, int times, int status = 404);
    // Requests of path are read and the connection is closed without a reply.
    void refuse(const std::string& path);
    // Requests of path are read and never answered until the server stops.
    void stall(const std::string& path);

    // Requests of path answer 302 with the given Location.
    void redirect(const std::string& path, const std::string& location);

    // Request targets (path and query) in arrival order.
    std::vector<std::string> requests() const;
    int count(const std::string& path) const;
    // The most requests that were being answered at once.
    int peakConcurrency() const { return peak_; }

private:
    void acceptLoop();
    void serve(int fd);

    Mode mode_;
    void* tls_ = nullptr;  // SSL_CTX
    std::string caFile_;
    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    uint16_t port_ = 0;
    std::thread acceptThread_;
    std::vector<std::thread> workers_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> active_{0};
    std::atomic<int> peak_{0};

    mutable std::mutex mu_;
    std::condition_variable stopCv_;
    std::map<std::string, std::string> bodies_;
    std::map<std::string, std::pair<int, int>> failures_;  // path -> (times left, status)
    std::map<std::string, int> counts_;
    std::map<std::string, bool> refused_, stalled_;
    std::map<std::string, std::string> redirects_;
    std::map<std::string, bool> unsized_;
    std::vector<std::string> requests_;
};

}  // namespace vt::test
