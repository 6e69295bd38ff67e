#include "core/res/BinBatchLoader.h"

#include <algorithm>
#include <chrono>

#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"

namespace vt {

BinBatchLoader::BinBatchLoader(http::HttpClient* client) : client_(client) {}

BinBatchLoader::~BinBatchLoader() {
    alive_.reset();
    for (auto& [id, name] : names_) client_->cancel(id);
}

void BinBatchLoader::load(const std::string& urlBase, std::shared_ptr<std::vector<std::string>> list,
                          int32_t maxConcurrentNum) {
    urlBase_ = urlBase;
    list_ = list ? std::move(list) : std::make_shared<std::vector<std::string>>();
    limit_ = maxConcurrentNum;
    for (int32_t i = 0; i < limit_ && position_ < list_->size(); ++i) startNewLoading();
}

const std::vector<BinBatchLoaderInfo>* BinBatchLoader::result() const {
    if (!list_ || position_ < list_->size()) return nullptr;
    return &results_;
}

void BinBatchLoader::addEventListener(const std::string& type, const BinBatchListener& l) {
    auto& v = listeners_[type];
    if (std::find(v.begin(), v.end(), l) == v.end()) v.push_back(l);
}

void BinBatchLoader::removeEventListener(const std::string& type, const BinBatchListener& l) {
    auto& v = listeners_[type];
    v.erase(std::remove(v.begin(), v.end(), l), v.end());
}

void BinBatchLoader::dispatch(const BinBatchLoaderEvent& e) {
    auto it = listeners_.find(e.type);
    if (it == listeners_.end()) return;
    auto copy = it->second;
    std::weak_ptr<bool> alive = alive_;
    for (auto& l : copy) {
        if (!alive.lock()) return;
        l(e);
    }
}

void BinBatchLoader::startNewLoading() {
    if (position_ >= list_->size()) return;
    std::string name = (*list_)[position_];
    std::string url = Utility::createURLRequestNoCache(urlBase_ + name, false, resPostFix);
    http::Options o;
    o.timeoutMs = requestTimeoutMs;
    o.maxBodyBytes = maxFileBytes;
    std::weak_ptr<bool> alive = alive_;
    auto idHolder = std::make_shared<http::RequestId>(0);
    http::RequestId id = client_->get(
        url,
        [this, alive, idHolder](const http::Response& r) {
            // A listener may destroy the batch while other answers of the same poll are being delivered.
            if (alive.lock()) onResponse(*idHolder, r);
        },
        o);
    *idHolder = id;
    names_[id] = name;
    ++position_;
    ++running_;
    if (!polling_) {
        // Every frame, while requests run.
        auto t = std::make_shared<GlobalTimerStruct>();
        t->byRealTime = false;
        t->frameInterval = 1;
        t->bLoop = true;
        poll_ = GlobalTimer::instance().addOwnedCallback(TimerFn::keyed(this, 0x1119, [this] { onFrame(); }), t);
        polling_ = poll_.pending();
    }
}

void BinBatchLoader::onFrame() {
    // A loopback or nearby server answers within a frame: keep the transfers moving for a short budget so a
    // finished file's slot is refilled at once instead of one round per frame.
    std::weak_ptr<bool> alive = alive_;
    // Real waiting time, whatever clock the game runs on.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(frameBudgetMs);
    http::HttpClient* client = client_;
    while (true) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        client->poll(left > 0 ? static_cast<int>(left) : 0);
        if (left <= 0 || !alive.lock() || names_.empty()) break;
    }
}

void BinBatchLoader::onResponse(http::RequestId id, const http::Response& r) {
    auto it = names_.find(id);
    if (it == names_.end()) return;
    std::string name = it->second;
    names_.erase(it);
    if (names_.empty() && polling_) {
        poll_.reset();
        polling_ = false;
    }
    switch (r.event) {
        case http::Event::Complete: onComplete(name, r); break;
        case http::Event::IOError: onIOError(name, r); break;
        case http::Event::SecurityError:
            // Passed on at once; the request stays counted as running, so the batch never completes.
            dispatch({BinBatchLoaderEvent::SECURITY_ERROR, r});
            break;
    }
}

void BinBatchLoader::onComplete(const std::string& name, const http::Response& r) {
    results_.push_back(BinBatchLoaderInfo{r.data, name, urlBase_});
    --running_;
    if (position_ < list_->size()) {
        while (running_ < limit_ && position_ < list_->size()) startNewLoading();
        dispatch({BinBatchLoaderEvent::PROGRESS, {}});
    } else {
        std::weak_ptr<bool> alive = alive_;
        dispatch({BinBatchLoaderEvent::PROGRESS, {}});
        // A "progress" listener may have destroyed the batch.
        if (alive.lock() && running_ == 0) dispatch({BinBatchLoaderEvent::COMPLETE, {}});
    }
}

void BinBatchLoader::onIOError(const std::string& name, const http::Response& r) {
    auto it = retries_.find(name);
    if (it == retries_.end()) {
        list_->push_back(name);
        retries_[name] = 1;
    } else if (it->second < maxRetryCount) {
        list_->push_back(name);
        ++it->second;
    } else {
        // The last permitted attempt: passed on, and the request stays counted as running.
        dispatch({BinBatchLoaderEvent::IO_ERROR, r});
        return;
    }
    --running_;
    while (running_ < limit_ && position_ < list_->size()) startNewLoading();
}

}  // namespace vt
