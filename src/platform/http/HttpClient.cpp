#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <csignal>
#include <cctype>
#include <mutex>

namespace vt::http {

namespace {

std::once_flag curlInit;

size_t onBody(char* ptr, size_t size, size_t n, void* user) {
    auto* body = static_cast<std::vector<uint8_t>*>(user);
    body->insert(body->end(), reinterpret_cast<uint8_t*>(ptr), reinterpret_cast<uint8_t*>(ptr) + size * n);
    return size * n;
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
    bool refused = false;  // refused by policy before any transfer
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Request() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

HttpClient::HttpClient() {
    std::call_once(curlInit, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // libcurl is told not to touch signals (CURLOPT_NOSIGNAL); a TLS write to a peer that went away would
        // then end the process with SIGPIPE, so the process ignores it and sees the error instead.
        std::signal(SIGPIPE, SIG_IGN);
    });
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& [id, r] : requests_)
        if (r->easy) curl_multi_remove_handle(static_cast<CURLM*>(multi_), r->easy);
    requests_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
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
    CURL* e = curl_easy_init();
    r->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutMs));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, options.verifyPeer ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, options.verifyPeer ? 2L : 0L);
    if (!options.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &r->response.data);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->errorBuffer);
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    // No cache between us and the content server may answer either.
    r->headers = curl_slist_append(r->headers, "Cache-Control: no-cache");
    r->headers = curl_slist_append(r->headers, "Pragma: no-cache");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, r->headers);
    curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    requests_.emplace(id, std::move(r));
    return id;
}

void HttpClient::cancel(RequestId id) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return;
    if (it->second->easy) curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    requests_.erase(it);
}

void HttpClient::waitForActivity(int waitMs) {
    auto* m = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(m, &running);
    if (running > 0 && waitMs > 0) curl_multi_poll(m, nullptr, 0, waitMs, nullptr);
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
    int running = 0;
    curl_multi_perform(m, &running);
    if (done.empty() && waitMs > 0 && running > 0) {
        curl_multi_poll(m, nullptr, 0, waitMs, nullptr);
        curl_multi_perform(m, &running);
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        auto id = static_cast<RequestId>(reinterpret_cast<uintptr_t>(priv));
        auto it = requests_.find(id);
        if (it == requests_.end()) continue;
        Request& r = *it->second;
        CURLcode code = msg->data.result;
        long status = 0;
        curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status);
        r.response.status = status;
        r.response.event = classify(code, status);
        r.response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        if (code != CURLE_OK)
            r.response.message = r.errorBuffer[0] ? r.errorBuffer : curl_easy_strerror(code);
        else if (r.response.event != Event::Complete)
            r.response.message = "HTTP status " + std::to_string(status);
        curl_multi_remove_handle(m, r.easy);
        done.push_back(std::move(it->second));
        requests_.erase(it);
    }
    // Callbacks run after the bookkeeping, so they may start or cancel requests freely.
    for (auto& r : done)
        if (r->cb) r->cb(r->response);
    return requests_.size();
}

}  // namespace vt::http
