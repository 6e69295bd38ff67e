#include "launcher/core/ShellVersionChecker.h"

#include <string_view>

#include "core/base/Utility.h"
#include "platform/runtime/Files.h"

namespace vt {

namespace {
constexpr uint64_t kPollTag = 0x5e11c0de01;
constexpr uint64_t kRetryTag = 0x5e11c0de02;

std::vector<std::string> readList(runtime::Root root, const std::string& rel, bool* exists) {
    auto bytes = runtime::Files::read(root, rel);
    if (exists) *exists = bytes.has_value();
    if (!bytes) return {};
    return Utility::splitResList(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}
}  // namespace

ShellVersionChecker::ShellVersionChecker(http::HttpClient* client) : client_(client) {}

ShellVersionChecker::~ShellVersionChecker() {
    alive_.reset();
    if (request_) client_->cancel(request_);
}

std::string ShellVersionChecker::withSlash(const std::string& url) {
    return !url.empty() && url.back() == '/' ? url : url + "/";
}

std::string ShellVersionChecker::baseUrl() const { return withSlash(current_); }

void ShellVersionChecker::check(std::vector<std::string> cdnUrls, const std::string& localPath,
                                const std::optional<std::string>& platform, bool useStorage) {
    ++gen_;
    retry_.reset();
    if (request_) client_->cancel(request_);
    request_ = 0;
    urls_ = std::move(cdnUrls);
    localPath_ = localPath;
    platform_ = platform;
    reconnect_ = 0;
    downloaded_ = false;
    hasNewVersion_ = false;
    bool inStorage = false, inInstall = false;
    localList_ = useStorage ? readList(runtime::Root::Storage, localPath, &inStorage) : std::vector<std::string>{};
    if (!inStorage) localList_ = readList(runtime::Root::Install, localPath, &inInstall);
    if (!inStorage && !inInstall) return raise(ShellCheckEvent::IO_ERROR, " 找不到本地版号文件：" + localPath);
    if (localList_.empty()) return raise(ShellCheckEvent::IO_ERROR, " 本地版号文件内容无法解析：" + localPath);
    // No address to ask: nothing can answer, which is a failure of the check, not a wait.
    if (urls_.empty()) return raise(ShellCheckEvent::IO_ERROR, "没有可用的CDN地址：" + localPath);
    current_ = withSlash(urls_[0]);
    nextUrl_ = 1;
    url_ = current_ + localPath_;
    request();
}

void ShellVersionChecker::request() {
    const std::string url = Utility::createURLRequestNoCache(url_, true);
    const uint64_t gen = gen_;
    http::Options o;
    o.maxBodyBytes = MAX_LIST_BYTES;
    request_ = client_->get(url, [this, gen](const http::Response& r) { onResponse(gen, r); }, o);
    if (!poll_) {
        auto t = std::make_shared<GlobalTimerStruct>();
        t->byRealTime = false;
        t->frameInterval = 1;
        t->bLoop = true;
        poll_ = ShellGlobalTimer::instance().addOwnedCallback(
            TimerFn::keyed(this, kPollTag, [this] { pollFrame(); }), t);
    }
}

void ShellVersionChecker::pollFrame() {
    // An answer's listener may destroy the checker inside poll().
    std::weak_ptr<bool> alive = alive_;
    if (request_) client_->poll(0);
    if (alive.lock() && !request_) poll_.reset();
}

void ShellVersionChecker::onResponse(uint64_t gen, const http::Response& r) {
    if (gen != gen_) return;
    request_ = 0;
    if (r.event != http::Event::Complete) return onFailure(r);
    serverBytes_ = r.data;
    downloaded_ = true;
    const std::string tmp = localPath_ + "_tmp";
    if (!runtime::Files::write(tmp, serverBytes_)) Utility::error(this, "版号文件写入失败：" + tmp);
    auto serverList = Utility::splitResList(
        std::string_view(reinterpret_cast<const char*>(serverBytes_.data()), serverBytes_.size()));
    if (serverList.empty()) return raise(ShellCheckEvent::IO_ERROR, "服务器端版本号文件无法解析：" + url_);
    localVersion_ = Utility::resolveLatestVersion(localList_, platform_);
    serverVersion_ = Utility::resolveLatestVersion(serverList, platform_);
    hasNewVersion_ = Utility::isLocalVersionOld(localVersion_, serverVersion_);
    raise(ShellCheckEvent::COMPLETE, "");
}

void ShellVersionChecker::onFailure(const http::Response& r) {
    const uint64_t gen = gen_;
    auto again = TimerFn::keyed(this, kRetryTag, [this, gen] {
        if (gen == gen_) request();
    });
    // An I/O error and a security error are retried alike: both are what an unreachable or misconfigured
    // address gives, and the next address may answer.
    if (reconnect_ < MAX_RECONNECT_TIME) {
        const int32_t delay = reconnect_ == 0 ? 0 : RECONNECT_INTERVAL;
        ++reconnect_;
        retry_ = ShellGlobalTimer::instance().addOwnedDelayedCallback(again, delay, true);
        return;
    }
    Utility::debug(this, "发生致命错误！无法连接服务器，重试次数已用尽。");
    if (nextUrl_ < urls_.size()) {
        current_ = withSlash(urls_[nextUrl_++]);
        url_ = current_ + localPath_;
        reconnect_ = 1;  // the switch is the new address's first retry: three requests in all
        retry_ = ShellGlobalTimer::instance().addOwnedDelayedCallback(again, 0, true);
        return;
    }
    raise(r.event == http::Event::SecurityError ? ShellCheckEvent::SECURITY_ERROR : ShellCheckEvent::IO_ERROR,
          "无法连接服务器：" + url_ + (r.message.empty() ? "" : " " + r.message));
}

bool ShellVersionChecker::writeVersionFile() {
    if (!downloaded_) return false;
    bool exists = false;
    auto stored = readList(runtime::Root::Storage, localPath_, &exists);
    if (!exists) stored = readList(runtime::Root::Install, localPath_, nullptr);
    auto storedVersion = Utility::resolveLatestVersion(stored, platform_);
    if (storedVersion && Utility::isLocalVersionOld(serverVersion_, storedVersion)) {
        Utility::debug(this, "服务器版本号比本地旧，不覆盖本地版号文件：" + localPath_);
        return false;
    }
    if (!runtime::Files::write(localPath_, serverBytes_)) {
        Utility::error(this, "版号文件写入失败：" + localPath_);
        return false;
    }
    return true;
}

std::optional<std::string> ShellVersionChecker::getLocalVersion() {
    bool exists = false;
    auto list = readList(runtime::Root::Storage, localPath_, &exists);
    if (!exists) list = readList(runtime::Root::Install, localPath_, &exists);
    if (!exists) {
        raise(ShellCheckEvent::IO_ERROR, " 找不到本地版号文件：" + localPath_);
        return std::nullopt;
    }
    return Utility::resolveLatestVersion(list, platform_);
}

void ShellVersionChecker::raise(const std::string& type, const std::string& text) {
    if (type != ShellCheckEvent::COMPLETE) Utility::debug("vt.updater.shell.core.ShellVersionChecker", text);
    if (listener_) {
        auto fn = listener_;  // the listener may replace itself or destroy the checker
        fn(ShellCheckEvent{type, text});
    }
}

}  // namespace vt
