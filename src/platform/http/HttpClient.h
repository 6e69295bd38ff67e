#pragma once
// HTTP GET into byte buffers, several at once, on libcurl's multi interface. Nothing runs on its own: the frame
// loop (or a test) calls poll(), which moves the transfers on and delivers each finished request's callback on
// the calling thread. Only http and https addresses are fetched, a redirect from https only to https; no
// response is cached. A body past the request's limit ends its transfer as an I/O error.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vt::http {

enum class Event {
    Complete,       // the whole body arrived with a 2xx status
    IOError,        // connection, transfer, time-out or HTTP status failure
    SecurityError,  // refused by policy (not http/https) or an https certificate or TLS policy failure
};

struct Response {
    Event event = Event::IOError;
    long status = 0;            // HTTP status, 0 when no response came
    std::vector<uint8_t> data;  // the body (also kept for error statuses)
    std::string message;        // why it failed; empty on success
    bool timedOut = false;
    std::string url;
};

using Callback = std::function<void(const Response&)>;
using RequestId = uint64_t;

struct Options {
    int64_t timeoutMs = 30000;        // whole transfer
    int64_t connectTimeoutMs = 10000;
    bool verifyPeer = true;           // https: verify the certificate and host name
    std::string caFile;               // https: extra CA bundle (tests); empty = system store
    // The most body bytes taken; each caller sets what fits what it fetches.
    size_t maxBodyBytes = 16u << 20;
};

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client the framework polls from its frame.
    static HttpClient& shared();

    // Starts a GET. The callback runs from a later poll(), never from inside get().
    RequestId get(const std::string& url, Callback cb, const Options& options = {});
    // Drops a request; its callback is never called.
    void cancel(RequestId id);
    // Moves transfers on, waiting at most waitMs for network activity (0: never blocks), and delivers finished
    // requests. Returns the number of requests still unfinished.
    size_t poll(int waitMs = 0);
    size_t pending() const { return requests_.size(); }
    // Waits at most waitMs for network activity without delivering anything (tests step frames with it).
    void waitForActivity(int waitMs);

    // The event a libcurl result maps to (exposed for tests).
    static Event classify(int curlCode, long status);

private:
    struct Request;

    void* multi_ = nullptr;
    RequestId nextId_ = 1;
    std::map<RequestId, std::unique_ptr<Request>> requests_;
};

// True for addresses this layer fetches: "http://" or "https://" (case-insensitive).
bool isFetchable(const std::string& url);

}  // namespace vt::http
