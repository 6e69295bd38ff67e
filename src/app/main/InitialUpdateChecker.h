#pragma once
// Brings the game's data up to date before resources are loaded. One run (checkCodeUpdate):
//   1. empties the storage folder (but the settings file) on a first start and after a change of the
//      installed code version;
//   2. fetches the content server's code-version file; when it is newer than the installed one, shows the
//      store dialog (the run ends there when a store page is known);
//   3. fetches the data version list and, for every newer data version, its file list, then every listed file,
//      into the storage folder, five requests at a time;
//   4. reports progress 0..100 (100 once, at a successful end) or one error, never both.
// Everything runs on the main thread: responses, retries (scheduler entries) and batch events arrive between
// frames. A new run forgets everything of the one before. Paths named by the server are refused unless they
// are plain relative paths below the storage folder (StorageFolder).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/main/UpdateCheckerHost.h"
#include "core/events/GlobalTimer.h"
#include "core/res/BinBatchLoader.h"
#include "platform/http/HttpClient.h"

namespace vt {

// The error that ended a run: "ioError" or "securityError", the failed address and why.
struct UpdateCheckError {
    std::string type;
    std::string url;
    std::string message;
};

class InitialUpdateChecker {
public:
    static constexpr int32_t MAX_RECONNECT_TIME = 3;
    static constexpr int32_t RECONNECT_INTERVAL = 2000;
    // Body bounds: a version list is a few lines, an update list names files, a content file is at most a
    // large picture atlas or design table.
    static constexpr size_t MAX_VERSION_BYTES = 64u << 10;
    static constexpr size_t MAX_UPDATE_LIST_BYTES = 4u << 20;
    static constexpr size_t MAX_RESOURCE_BYTES = 64u << 20;
    static constexpr const char* VERSION_FOLDER = "versions/";
    static constexpr const char* CODE_VERSION = "codeVersion";
    static constexpr const char* VERSION = "version";
    static constexpr const char* VERSION_TMP = "version_tmp";
    // How long one frame may spend writing downloaded files (the rest waits for the next frame).
    static constexpr int64_t WRITE_BUDGET_MS = 6;

    static InitialUpdateChecker& instance();

    void setHost(std::shared_ptr<UpdateCheckerHost> host) { host_ = std::move(host); }
    // The HTTP client the list files and batches use (tests and benchmarks pass their own).
    void setHttpClient(http::HttpClient* client) { client_ = client; }

    void cbInfo(std::function<void(const std::string&)> fn) { cbInfo_ = std::move(fn); }
    void cbPercent(std::function<void(int32_t)> fn) { cbPercent_ = std::move(fn); }
    void cbError(std::function<void(const UpdateCheckError&)> fn) { cbError_ = std::move(fn); }

    // Starts a whole check from the beginning; with showLoading the spinner is asked for after 1000 ms.
    void checkCodeUpdate(bool showLoading = false);
    // The content server in use followed by "/".
    std::string cdnUrl() const { return currentServer_ + "/"; }

    // Whether a run is under way (between its start and its percent 100 or error).
    bool running() const { return running_; }

    // Tests: a fresh checker (no host, the shared HTTP client, nothing scheduled).
    static void resetForTests();

private:
    InitialUpdateChecker() = default;
    enum class ListFile { CodeVersion, DataVersion };

    void clearStorageIfNeeded();
    void clearStorage();
    void requestList(ListFile which);
    void onListResponse(uint64_t gen, ListFile which, const http::Response& r);
    void onListIOError(ListFile which, const http::Response& r);
    void onCodeVersionLoaded(const std::vector<uint8_t>& data);
    void onCodeVersionUpdate(const std::string& url);
    void openStorePage(const std::string& url);
    void checkGameUpdate();
    void onDataVersionLoaded(const std::vector<uint8_t>& data);
    void startListBatch();
    void onListBatchComplete();
    void startResourceBatch();
    void onResourceBatchComplete();
    void finish();
    void writeSpread(std::vector<BinBatchLoaderInfo> files, std::string prefix, std::function<void()> then);
    void writeSome(uint64_t gen);
    void stopWriting();
    void fail(const std::string& type, const http::Response& r);
    void reportPercent(int32_t p);
    void note(const std::string& text);
    void retire(std::unique_ptr<BinBatchLoader>& batch);
    void pollFrame();
    void ensurePolling();
    std::string platform() const;

    std::shared_ptr<UpdateCheckerHost> host_;
    http::HttpClient* client_ = &http::HttpClient::shared();
    std::function<void(const std::string&)> cbInfo_;
    std::function<void(int32_t)> cbPercent_;
    std::function<void(const UpdateCheckError&)> cbError_;

    uint64_t gen_ = 0;  // a new run ignores every answer of the one before
    bool running_ = false;
    int32_t reconnect_ = 0;
    std::vector<std::string> cdnList_;
    size_t nextServer_ = 0;
    std::string currentServer_;
    std::optional<std::string> updateUrl_;
    std::vector<std::string> localCodeVersions_;
    bool hasLocalCodeFile_ = false;
    std::vector<std::string> serverCodeVersions_;
    std::vector<std::string> localDataVersions_;
    std::vector<std::string> serverDataVersions_;
    std::string newestServerVersion_;
    std::vector<std::string> updateVersions_;
    std::vector<std::string> resourceList_;
    // A downloaded file of this run that could not be written: the stored version list then stays as it was.
    bool writeFailed_ = false;
    int32_t listFilesLoaded_ = 0;
    int32_t resFilesLoaded_ = 0;
    http::RequestId listRequest_ = 0;
    std::unique_ptr<BinBatchLoader> listBatch_, resBatch_;
    std::vector<std::unique_ptr<BinBatchLoader>> retired_;

    struct PendingWrite {
        std::vector<BinBatchLoaderInfo> files;
        std::string prefix;
        size_t next = 0;
        std::function<void()> then;
        std::set<std::string> folders;  // flushed once, after the last file

    };
    std::optional<PendingWrite> writing_;

    // Last, so they are cancelled before the state they use goes: the list request's poll on every frame, the
    // spread writes, the next try of a list and the release of the retired batches.
    TimerHandle poll_, write_, retry_, release_;
};

}  // namespace vt
