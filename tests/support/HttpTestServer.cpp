#include "support/HttpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace vt::test {

HttpTestServer::HttpTestServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 64) != 0)
        throw std::runtime_error("HttpTestServer: cannot listen on 127.0.0.1");
    socklen_t len = sizeof addr;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    if (::pipe(wakePipe_) != 0) throw std::runtime_error("HttpTestServer: pipe");
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

HttpTestServer::~HttpTestServer() {
    stopping_ = true;
    {
        std::lock_guard<std::mutex> lock(mu_);
        stopCv_.notify_all();
    }
    char c = 0;
    (void)!::write(wakePipe_[1], &c, 1);
    acceptThread_.join();
    for (auto& t : workers_) t.join();
    ::close(listenFd_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

std::string HttpTestServer::base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void HttpTestServer::put(const std::string& path, std::string body) {
    std::lock_guard<std::mutex> lock(mu_);
    bodies_[path] = std::move(body);
}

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
        if (fds[1].revents) break;
        if (!(fds[0].revents & POLLIN)) continue;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        workers_.emplace_back([this, fd] { serve(fd); });
    }
}

void HttpTestServer::serve(int fd) {
    // Read the request head (GET has no body).
    std::string head;
    char buf[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0) {
            if (stopping_) break;
            continue;
        }
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, static_cast<size_t>(n));
    }
    std::string target;
    size_t sp1 = head.find(' ');
    size_t sp2 = sp1 == std::string::npos ? sp1 : head.find(' ', sp1 + 1);
    if (sp2 != std::string::npos) target = head.substr(sp1 + 1, sp2 - sp1 - 1);
    std::string path = target.substr(0, target.find('?'));

    int now = ++active_;
    for (int p = peak_; now > p && !peak_.compare_exchange_weak(p, now);) {
    }

    std::string response;
    bool reply = true;
    {
        std::unique_lock<std::mutex> lock(mu_);
        requests_.push_back(target);
        ++counts_[path];
        if (stalled_.count(path)) {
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
            if (f != failures_.end() && f->second.first > 0) {
                --f->second.first;
                status = f->second.second;
            } else if (b == bodies_.end()) {
                status = 404;
            } else {
                body = b->second;
            }
            response = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Error") +
                       "\r\nContent-Length: " + std::to_string(body.size()) +
                       "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n" + body;
        }
    }
    if (reply) {
        size_t off = 0;
        while (off < response.size()) {
            ssize_t n = ::send(fd, response.data() + off, response.size() - off, MSG_NOSIGNAL);
            if (n <= 0) break;
            off += static_cast<size_t>(n);
        }
    }
    --active_;
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

}  // namespace vt::test
