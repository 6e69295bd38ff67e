/*
 * Answers HTTP GETs on a loopback port, over plain sockets or TLS, with bodies and misbehaviour
 * scripted per path. The constructor sets up the listener and starts one accept thread, which
 * hands each accepted connection to a worker thread of its own running serve(). A worker reads one
 * request head, picks the outcome from the scripted maps and closes the connection. The test's
 * thread fills those maps while workers read them, so both sides take mu_. Destruction wakes the
 * blocked threads and joins them before releasing what they use.
 */
#include "support/HttpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace vt::test {

namespace {

// A self-signed certificate for 127.0.0.1 (as its subject alternative name) and its key.
void makeCertificate(SSL_CTX* ctx, std::string& caFile) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // The field counts from zero, so 2 means X.509 v3, the version that allows the extensions
    // added below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from an hour ago until a day from now, so a small clock difference does not reject it.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
    // Clients match an IP host against the alternative name; CA:TRUE lets the same certificate act
    // as the trusted root in caFile.
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &v3, nid, value);
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes after every field and extension is set, because the signature covers them all.
    X509_sign(cert, key, EVP_sha256());
    // The context takes its own references to both, so the local ones can be freed at the end.
    SSL_CTX_use_certificate(ctx, cert);
    SSL_CTX_use_PrivateKey(ctx, key);
    // mkstemp overwrites the X's in place, so this must be a writable array; it then holds the
    // real file name.
    char path[] = "/tmp/vantor-test-ca-XXXXXX";
    int fd = mkstemp(path);
    FILE* f = fdopen(fd, "w");
    PEM_write_X509(f, cert);
    fclose(f);
    caFile = path;
    X509_free(cert);
    EVP_PKEY_free(key);
}

}  // namespace

HttpTestServer::HttpTestServer(Mode mode) : mode_(mode) {
    // A TLS write to a client that hung up must fail, not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    if (mode_ == Mode::Tls) {
        SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
        makeCertificate(ctx, caFile_);
        tls_ = ctx;
    }
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so servers can run side by side; getsockname below
    // reads back which one.
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 64) != 0)
        throw std::runtime_error("HttpTestServer: cannot listen on 127.0.0.1");
    socklen_t len = sizeof addr;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    if (::pipe(wakePipe_) != 0) throw std::runtime_error("HttpTestServer: pipe");
    // Started last, since acceptLoop() uses the listening socket, the pipe and the TLS context at
    // once.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

HttpTestServer::~HttpTestServer() {
    // Set before the notify under mu_: a stalled worker either sees the flag when it tests its
    // condition or is already waiting when the notify comes.
    stopping_ = true;
    {
        std::lock_guard<std::mutex> lock(mu_);
        stopCv_.notify_all();
    }
    char c = 0;
    (void)!::write(wakePipe_[1], &c, 1);
    // Only the accept thread adds to workers_, so once it has ended the list is stable and can be
    // joined.
    acceptThread_.join();
    for (auto& t : workers_) t.join();
    ::close(listenFd_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
    if (tls_) SSL_CTX_free(static_cast<SSL_CTX*>(tls_));
    if (!caFile_.empty()) std::remove(caFile_.c_str());
}

std::string HttpTestServer::base() const {
    return std::string(mode_ == Mode::Tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + "/";
}

void HttpTestServer::put(const std::string& path, std::string body, bool unsized) {
    std::lock_guard<std::mutex> lock(mu_);
    bodies_[path] = std::move(body);
    unsized_[path] = unsized;
}

// Replaces any earlier count for the path. While the count lasts it wins over a body from put();
// afterwards that body is served, or a 404 if there is none.
void HttpTestServer::failTimes(const std::string& path, int times, int status) {
    std::lock_guard<std::mutex> lock(mu_);
    failures_[path] = {times, status};
}

void HttpTestServer::refuse(const std::string& path) {
    std::lock_guard<std::mutex> lock(mu_);
    refused_[path] = true;
}

void HttpTestServer::stall(const std::string& path) {
    std::lock_guard<std::mutex> lock(mu_);
    stalled_[path] = true;
}

void HttpTestServer::redirect(const std::string& path, const std::string& location) {
    std::lock_guard<std::mutex> lock(mu_);
    redirects_[path] = location;
}

std::vector<std::string> HttpTestServer::requests() const {
    std::lock_guard<std::mutex> lock(mu_);
    return requests_;
}

int HttpTestServer::count(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

void HttpTestServer::acceptLoop() {
    while (!stopping_) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        // Checked before the listening socket, so a connection still queued at shutdown is not
        // accepted. The byte is left unread.
        if (fds[1].revents) break;
        if (!(fds[0].revents & POLLIN)) continue;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        workers_.emplace_back([this, fd] { serve(fd); });
    }
}

void HttpTestServer::serve(int fd) {
    SSL* ssl = nullptr;
    if (tls_) {
        ssl = SSL_new(static_cast<SSL_CTX*>(tls_));
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) <= 0) {  // a client that refused our certificate ends here
            SSL_free(ssl);
            ::close(fd);
            return;
        }
    }
    auto recvSome = [&](char* b, size_t n) -> ssize_t {
        if (ssl) return SSL_read(ssl, b, static_cast<int>(n));
        return ::recv(fd, b, n, 0);
    };
    auto sendSome = [&](const char* b, size_t n) -> ssize_t {
        if (ssl) return SSL_write(ssl, b, static_cast<int>(n));
        return ::send(fd, b, n, MSG_NOSIGNAL);
    };
    // Read the request head (GET has no body).
    std::string head;
    char buf[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        pollfd p{fd, POLLIN, 0};
        // Bytes OpenSSL has already decrypted do not show up in poll(), so they are read without
        // waiting. The 200 ms limit lets a worker with a silent client notice stopping_.
        if ((!ssl || SSL_pending(ssl) == 0) && ::poll(&p, 1, 200) <= 0) {
            if (stopping_) break;
            continue;
        }
        ssize_t n = recvSome(buf, sizeof buf);
        if (n <= 0) break;
        head.append(buf, static_cast<size_t>(n));
    }
    std::string target;
    size_t sp1 = head.find(' ');
    size_t sp2 = sp1 == std::string::npos ? sp1 : head.find(' ', sp1 + 1);
    // "GET /a.png?v=1 HTTP/1.1" gives target "/a.png?v=1" and path "/a.png". A head without two
    // spaces leaves both empty, and is still recorded.
    if (sp2 != std::string::npos) target = head.substr(sp1 + 1, sp2 - sp1 - 1);
    std::string path = target.substr(0, target.find('?'));

    int now = ++active_;
    // Raises peak_ to now without a lock: a failed exchange reloads p, and the loop ends once
    // another worker has stored a value at least as high.
    for (int p = peak_; now > p && !peak_.compare_exchange_weak(p, now);) {
    }

    std::string response;
    bool reply = true;
    {
        std::unique_lock<std::mutex> lock(mu_);
        requests_.push_back(target);
        ++counts_[path];
        // The order of these branches is the precedence: stall, refuse, redirect, then failure or
        // body.
        if (stalled_.count(path)) {
            // Waiting releases mu_, so other requests go on being answered. The stalled one still
            // counts in active_.
            stopCv_.wait(lock, [this] { return stopping_.load(); });
            reply = false;
        } else if (refused_.count(path)) {
            reply = false;
        } else if (redirects_.count(path)) {
            response = "HTTP/1.1 302 Found\r\nLocation: " + redirects_[path] +
                       "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        } else {
            auto f = failures_.find(path);
            auto b = bodies_.find(path);
            int status = 200;
            std::string body;
            // After failTimes(path, 2, 503), two requests take 503 and count down to 0; the third
            // falls through to the body.
            if (f != failures_.end() && f->second.first > 0) {
                --f->second.first;
                status = f->second.second;
            } else if (b == bodies_.end()) {
                status = 404;
            } else {
                body = b->second;
            }
            // Errors always carry a length, here 0; only a 200 can leave it out and let the close
            // end the body.
            const bool sized = status != 200 || !unsized_[path];
            response = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Error") +
                       (sized ? "\r\nContent-Length: " + std::to_string(body.size()) : std::string()) +
                       "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n" + body;
        }
    }
    // Sent after mu_ is released, so a slow client does not hold up other workers; the loop
    // continues after partial writes.
    if (reply) {
        size_t off = 0;
        while (off < response.size()) {
            ssize_t n = sendSome(response.data() + off, response.size() - off);
            if (n <= 0) break;
            off += static_cast<size_t>(n);
        }
    }
    --active_;
    if (ssl) {
        // Sends the TLS close notice while the socket is still open, so the client can tell a
        // finished reply from a cut one.
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

}  // namespace vt::test
