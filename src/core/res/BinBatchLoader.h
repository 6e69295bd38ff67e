#pragma once
// Downloads a list of files from one base address, a few at a time; a file that fails is queued again at the
// end of the list (up to maxRetryCount times); "progress" follows every file, "complete" the whole batch.
// Transfers move on from the frame (the scheduler polls the HTTP layer while requests run).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "core/res/BinBatchLoaderInfo.h"
#include "platform/http/HttpClient.h"
#include "platform/runtime/Fn.h"

namespace vt {

struct BinBatchLoaderEvent {
    static constexpr const char* PROGRESS = "progress";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* SECURITY_ERROR = "securityError";
    std::string type;
    http::Response response;  // the failed request, for the error events
};

using BinBatchListener = Fn<void(const BinBatchLoaderEvent&)>;

class BinBatchLoader {
public:
    explicit BinBatchLoader(http::HttpClient* client = &http::HttpClient::shared());
    ~BinBatchLoader();
    BinBatchLoader(const BinBatchLoader&) = delete;
    BinBatchLoader& operator=(const BinBatchLoader&) = delete;

    int32_t maxRetryCount = 10;
    std::string resPostFix;
    int64_t requestTimeoutMs = 30000;  // one attempt; a stalled server counts as an I/O error
    int64_t frameBudgetMs = 2;         // how long one frame may wait on the transfers
    size_t maxFileBytes = 16u << 20;   // a larger file fails as an I/O error (and is retried like one)

    // Starts up to maxConcurrentNum requests; the batch appends retried names to `list`. No event is raised
    // from inside load.
    void load(const std::string& urlBase, std::shared_ptr<std::vector<std::string>> list, int32_t maxConcurrentNum = 5);
    // Null while some name has not been started; otherwise the results in order of arrival.
    const std::vector<BinBatchLoaderInfo>* result() const;
    // Moves the results out (a large batch is not copied); the batch keeps none afterwards.
    std::vector<BinBatchLoaderInfo> takeResult() {
        auto out = std::move(results_);
        results_.clear();
        return out;
    }

    void addEventListener(const std::string& type, const BinBatchListener& l);
    void removeEventListener(const std::string& type, const BinBatchListener& l);

    int32_t runningCount() const { return running_; }

private:
    void startNewLoading();
    void onResponse(http::RequestId id, const http::Response& r);
    void onComplete(const std::string& name, const http::Response& r);
    void onIOError(const std::string& name, const http::Response& r);
    void dispatch(const BinBatchLoaderEvent& e);
    void onFrame();

    http::HttpClient* client_;
    std::string urlBase_;
    std::shared_ptr<std::vector<std::string>> list_;
    int32_t limit_ = 5;
    size_t position_ = 0;
    int32_t running_ = 0;
    std::vector<BinBatchLoaderInfo> results_;
    std::map<http::RequestId, std::string> names_;
    std::map<std::string, int32_t> retries_;
    std::map<std::string, std::vector<BinBatchListener>> listeners_;
    bool polling_ = false;
    TimerHandle poll_;  // every frame while requests run
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vt
