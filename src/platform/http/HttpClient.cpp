#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <mutex>

#include "platform/runtime/Library.h"

namespace vt::http {

namespace {

// libcurl and its TLS and protocol libraries (some twenty) are loaded with the first request, not with the
// program: a start without a content server never needs them.
#define VT_CURL_FUNCTIONS(X)                                                                                  \
    X(global_init) X(multi_init) X(multi_cleanup) X(multi_add_handle) X(multi_remove_handle) X(multi_perform) \
    X(multi_poll) X(multi_info_read) X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_getinfo)             \
    X(easy_strerror) X(slist_append) X(slist_free_all)

struct Curl {
#define VT_CURL_POINTER(name) decltype(&curl_##name) name = nullptr;
    VT_CURL_FUNCTIONS(VT_CURL_POINTER)
#undef VT_CURL_POINTER
};

runtime::Library& curlLibrary() {
    static runtime::Library so("libcurl.so.4");
    return so;
}

// The functions, once curlLibrary() is known to be loaded.
const Curl& curl() {
    static const Curl c = [] {
        Curl f;
#define VT_CURL_LOOKUP(name) curlLibrary().bind(f.name, "curl_" #name);
        VT_CURL_FUNCTIONS(VT_CURL_LOOKUP)
#undef VT_CURL_LOOKUP
        return f;
    }();
    return c;
}

// Loads libcurl on first use; false (with the reason) where it cannot be had.
bool curlReady(std::string& error) {
    static std::once_flag init;
    curl();
    if (!curlLibrary().ok()) {
        error = "no HTTP: " + curlLibrary().error();
        return false;
    }
    std::call_once(init, [] {
        curl().global_init(CURL_GLOBAL_DEFAULT);
        // libcurl is told not to touch signals (CURLOPT_NOSIGNAL); a TLS write to a peer that went away would
        // then end the process with SIGPIPE, so the process ignores it and sees the error instead.
        std::signal(SIGPIPE, SIG_IGN);
    });
    return true;
}

bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool isFetchable(const std::string& url) {
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

struct HttpClient::Request {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    Callback cb;
    Response response;
    bool refused = false;  // settled before any transfer: refused by policy, or no transfer could be set up
    size_t maxBody = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Request() {
        if (headers) curl().slist_free_all(headers);
        if (easy) curl().easy_cleanup(easy);
    }
};

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    if (!multi_) return;  // never started a transfer
    for (auto& [id, r] : requests_)
        if (r->easy) curl().multi_remove_handle(static_cast<CURLM*>(multi_), r->easy);
    requests_.clear();
    curl().multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

Event HttpClient::classify(int curlCode, long status) {
    switch (static_cast<CURLcode>(curlCode)) {
        case CURLE_OK:
            return status >= 200 && status < 300 ? Event::Complete : Event::IOError;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_USE_SSL_FAILED:
            return Event::SecurityError;
        default:
            return Event::IOError;
    }
}

RequestId HttpClient::get(const std::string& url, Callback cb, const Options& options) {
    RequestId id = nextId_++;
    auto r = std::make_unique<Request>();
    r->cb = std::move(cb);
    r->response.url = url;
    if (!isFetchable(url)) {
        // Delivered from the next poll like every other outcome, so callers see one order of events.
        r->refused = true;
        r->response.event = Event::SecurityError;
        r->response.message = "only http and https addresses are fetched";
        requests_.emplace(id, std::move(r));
        return id;
    }
    std::string why;
    if (!multi_ && curlReady(why)) multi_ = curl().multi_init();
    CURL* e = multi_ ? curl().easy_init() : nullptr;
    if (!e) {
        r->refused = true;
        r->response.event = Event::IOError;
        r->response.message = why.empty() ? "no HTTP transfer could be set up" : why;
        requests_.emplace(id, std::move(r));
        return id;
    }
    r->easy = e;
    curl().easy_setopt(e, CURLOPT_URL, url.c_str());
    curl().easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect never takes an https request down to plain http.
    curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, startsWithNoCase(url, "https://") ? "https" : "http,https");
    curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl().easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutMs));
    curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs));
    curl().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, options.verifyPeer ? 1L : 0L);
    curl().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, options.verifyPeer ? 2L : 0L);
    if (!options.caFile.empty()) curl().easy_setopt(e, CURLOPT_CAINFO, options.caFile.c_str());
    r->maxBody = options.maxBodyBytes;
    // A declared length past the limit is refused before any of the body is read.
    curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    // Returning less than was given makes libcurl end the transfer with a write error.
    curl_write_callback onBody = [](char* ptr, size_t size, size_t n, void* user) -> size_t {
        auto* req = static_cast<Request*>(user);
        auto& body = req->response.data;
        const size_t bytes = size * n;
        if (bytes > req->maxBody - body.size()) {
            req->tooLarge = true;
            return 0;
        }
        body.insert(body.end(), reinterpret_cast<uint8_t*>(ptr), reinterpret_cast<uint8_t*>(ptr) + bytes);
        return bytes;
    };
    curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl().easy_setopt(e, CURLOPT_WRITEDATA, r.get());
    curl().easy_setopt(e, CURLOPT_ERRORBUFFER, r->errorBuffer);
    curl().easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    // No cache between us and the content server may answer either.
    r->headers = curl().slist_append(r->headers, "Cache-Control: no-cache");
    r->headers = curl().slist_append(r->headers, "Pragma: no-cache");
    curl().easy_setopt(e, CURLOPT_HTTPHEADER, r->headers);
    curl().multi_add_handle(static_cast<CURLM*>(multi_), e);
    requests_.emplace(id, std::move(r));
    return id;
}

void HttpClient::cancel(RequestId id) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return;
    if (it->second->easy) curl().multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    requests_.erase(it);
}

void HttpClient::waitForActivity(int waitMs) {
    auto* m = static_cast<CURLM*>(multi_);
    if (!m) return;
    int running = 0;
    curl().multi_perform(m, &running);
    if (running > 0 && waitMs > 0) curl().multi_poll(m, nullptr, 0, waitMs, nullptr);
}

size_t HttpClient::poll(int waitMs) {
    auto* m = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Request>> done;
    for (auto it = requests_.begin(); it != requests_.end();) {
        if (it->second->refused) {
            done.push_back(std::move(it->second));
            it = requests_.erase(it);
        } else {
            ++it;
        }
    }
    if (!m) {
        for (auto& r : done)
            if (r->cb) r->cb(r->response);
        return requests_.size();
    }
    int running = 0;
    curl().multi_perform(m, &running);
    if (done.empty() && waitMs > 0 && running > 0) {
        curl().multi_poll(m, nullptr, 0, waitMs, nullptr);
        curl().multi_perform(m, &running);
    }
    int left = 0;
    while (CURLMsg* msg = curl().multi_info_read(m, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        auto id = static_cast<RequestId>(reinterpret_cast<uintptr_t>(priv));
        auto it = requests_.find(id);
        if (it == requests_.end()) continue;
        Request& r = *it->second;
        CURLcode code = msg->data.result;
        long status = 0;
        curl().easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status);
        r.response.status = status;
        r.response.event = classify(code, status);
        r.response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        if (r.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.response.message = "body larger than " + std::to_string(r.maxBody) + " bytes";
            r.response.data.clear();
        } else if (code != CURLE_OK)
            r.response.message = r.errorBuffer[0] ? r.errorBuffer : curl().easy_strerror(code);
        else if (r.response.event != Event::Complete)
            r.response.message = "HTTP status " + std::to_string(status);
        curl().multi_remove_handle(m, r.easy);
        done.push_back(std::move(it->second));
        requests_.erase(it);
    }
    // Callbacks run after the bookkeeping, so they may start or cancel requests freely.
    for (auto& r : done)
        if (r->cb) r->cb(r->response);
    return requests_.size();
}

}  // namespace vt::http
