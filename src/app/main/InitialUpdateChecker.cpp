/*
 * Brings the installed game data up to date at start-up by comparing version lists with a content
 * server and downloading what is newer. Control runs as a chain of callbacks: the code version
 * list, the data version list, one file list per newer data version, then the resources those
 * lists name, each batch being written to storage before the next step. Requests, retries, batches
 * and writes carry the value gen_ had when they began, and raising gen_ turns them into no-ops.
 * The stored data version advances only in finish(), after the writes, so an interrupted run is
 * repeated at the next start. Network failures end in fail(), which reports through the error
 * callback.
 */
#include "app/main/InitialUpdateChecker.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "app/base/StorageFolder.h"
#include "core/base/Properties.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "platform/runtime/Files.h"

namespace vt {

namespace {
// One object owns several timers, so each callback is keyed by `this` plus a tag of its own.
constexpr uint64_t kPollTag = 0x1405;
constexpr uint64_t kWriteTag = 0x1406;
constexpr uint64_t kRetireTag = 0x1407;

// No separator is added, so VERSION_FOLDER must bring its own trailing slash. The same relative
// path is used under the install root, under the storage root and behind the server's address.
std::string versionPath(const std::string& name) { return std::string(InitialUpdateChecker::VERSION_FOLDER) + name; }

// The checker's own files share the version folder with the server's file lists: a data version may not take
// one of their names, and no listed resource may be written into that folder, or the server could overwrite
// the stored version list (and with "codeVersion" empty the storage folder at every start).
bool isCheckerOwnName(const std::string& id) {
    return id == InitialUpdateChecker::CODE_VERSION || id == InitialUpdateChecker::VERSION ||
           id == InitialUpdateChecker::VERSION_TMP;
}
bool isInVersionFolder(const std::string& path) { return path.rfind(InitialUpdateChecker::VERSION_FOLDER, 0) == 0; }

// A missing file and an empty one both give an empty list; pass `found` where the difference
// matters, as it does for the storage wipe and for hasLocalCodeFile_.
std::vector<std::string> readLines(runtime::Root root, const std::string& rel, bool* found = nullptr) {
    auto bytes = runtime::Files::read(root, rel);
    if (found) *found = bytes.has_value();
    if (!bytes) return {};
    return Utility::splitResList(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::vector<std::string> splitBytes(const std::vector<uint8_t>& data) {
    return Utility::splitResList(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

std::unique_ptr<InitialUpdateChecker>& holder();
}  // namespace

InitialUpdateChecker& InitialUpdateChecker::instance() {
    auto& h = holder();
    if (!h) h.reset(new InitialUpdateChecker());
    return *h;
}

namespace {
std::unique_ptr<InitialUpdateChecker>& holder() {
    static std::unique_ptr<InitialUpdateChecker> h;
    return h;
}
}  // namespace

// The pending request's callback holds `this`, so it is cancelled before the object is destroyed.
void InitialUpdateChecker::resetForTests() {
    auto& h = holder();
    if (h && h->listRequest_) h->client_->cancel(h->listRequest_);
    h.reset();
}

// Without a host the key is empty, and version lookups are then made with an empty platform key.
std::string InitialUpdateChecker::platform() const { return host_ ? host_->platformKey() : std::string(); }

void InitialUpdateChecker::note(const std::string& text) {
    Utility::debug(this, text);
    if (cbInfo_) cbInfo_(text);
}

void InitialUpdateChecker::reportPercent(int32_t p) {
    if (cbPercent_) cbPercent_(p);
}

// May be called again while a run is under way: the old run is dismantled first, then the state is
// built anew. With no usable server it reports 100 percent and leaves running_ false, without
// touching the storage folder.
void InitialUpdateChecker::checkCodeUpdate(bool showLoading) {
    // Whatever the previous run still has in flight is dropped.
    ++gen_;
    // A retry timer that is still waiting needs no cancelling here, because its callback compares
    // the old gen_ and does nothing.
    if (listRequest_) client_->cancel(listRequest_);
    listRequest_ = 0;
    retire(listBatch_);
    retire(resBatch_);
    stopWriting();
    running_ = false;
    // The flag belongs to one run; carried over, it would keep finish() from advancing the version
    // after a fully written update.
    writeFailed_ = false;

    std::optional<CdnInfo> cdn = host_ ? host_->cdnData() : std::nullopt;
    std::vector<std::string> servers;
    if (cdn)
        for (const auto& s : cdn->cdnList)
            if (!s.empty()) servers.push_back(s);

    // The installed code version is what the cover shows and the zone login sends, with or without a server.
    bool hasLocal = false;
    // Read from the install root, not from storage, because onCodeVersionLoaded overwrites the
    // storage copy with the server's list.
    localCodeVersions_ = readLines(runtime::Root::Install, versionPath(CODE_VERSION), &hasLocal);
    hasLocalCodeFile_ = hasLocal;
    if (!localCodeVersions_.empty())
        if (auto v = Utility::resolveLatestVersion(localCodeVersions_, platform()))
            Properties::instance().setProperty(CODE_VERSION, *v, true);

    if (servers.empty()) {
        Utility::debug(this, "检查版本更新失败！读不到cdn信息。");
        // No content server configured means no update service: go on with the installed data instead of
        // leaving the start-up waiting for a report that never comes.
        Utility::debug(this, "没有配置更新服务器，使用已安装的数据继续启动。");
        if (host_) host_->hideLoading();
        reportPercent(100);
        return;
    }
    running_ = true;
    // cdn certainly holds a value here, since servers can only be filled from it.
    updateUrl_ = cdn->updateUrl;
    if (showLoading && host_) host_->showLoading(1000);
    // Has to come before the first request: its answer replaces the stored code version list that
    // this comparison reads.
    clearStorageIfNeeded();
    cdnList_ = servers;
    currentServer_ = cdnList_[0];
    // Index of the next fallback server; entry 0 is already in use.
    nextServer_ = 1;
    reconnect_ = 0;
    note("正在检查code version...");
    requestList(ListFile::CodeVersion);
}

// Drops downloaded data that belongs to another installed program. The stored list is the server's
// copy from an earlier run, so the data is kept only while the latest version in it equals the
// installed one: stored 1.2 against installed 1.3 clears the folder, 1.3 against 1.3 keeps it.
void InitialUpdateChecker::clearStorageIfNeeded() {
    const std::string rel = versionPath(CODE_VERSION);
    bool inStorage = false;
    auto stored = readLines(runtime::Root::Storage, rel, &inStorage);
    if (!inStorage) {
        Utility::debug(this, "首次安装，找不到缓存的codeVersion文件，清空缓存！" + runtime::Files::resolve(runtime::Root::Storage, rel));
        clearStorage();
        return;
    }
    auto installed = readLines(runtime::Root::Install, rel);
    // A list without a version for this platform counts as an empty string, so two such lists
    // compare equal and the storage is kept.
    std::string a = Utility::resolveLatestVersion(stored, platform()).value_or("");
    std::string b = Utility::resolveLatestVersion(installed, platform()).value_or("");
    if (a != b) {
        Utility::debug(this, "缓存的codeVersion(" + a + ")与安装包的codeVersion(" + b + ")不一致，清空缓存！");
        clearStorage();
    } else {
        Utility::debug(this, "缓存的codeVersion与安装包一致：" + a);
    }
}

void InitialUpdateChecker::clearStorage() { StorageFolder::clear(); }

// One looping timer serves successive list requests. A request made from inside a response finds
// the timer still pending and shares it.
void InitialUpdateChecker::ensurePolling() {
    if (poll_.pending()) return;
    auto t = std::make_shared<GlobalTimerStruct>();
    t->byRealTime = false;
    t->frameInterval = 1;
    t->bLoop = true;
    poll_ = GlobalTimer::instance().addOwnedCallback(TimerFn::keyed(this, kPollTag, [this] { pollFrame(); }), t);
}

void InitialUpdateChecker::pollFrame() {
    if (listRequest_) client_->poll(0);
    // Tested again after poll, which may have run onListResponse: that clears the handle, and may
    // already have set a new one by asking for the data version list. The timer ends only when no
    // request followed.
    if (!listRequest_) poll_.reset();
}

void InitialUpdateChecker::requestList(ListFile which) {
    const std::string rel = versionPath(which == ListFile::CodeVersion ? CODE_VERSION : VERSION);
    const std::string url = Utility::createURLRequestNoCache(cdnUrl() + rel, true);
    // Copied into the callback, so that an answer arriving after a restart can be told from one of
    // the current run.
    const uint64_t gen = gen_;
    http::Options o;
    o.maxBodyBytes = MAX_VERSION_BYTES;
    listRequest_ =
        client_->get(url, [this, gen, which](const http::Response& r) { onListResponse(gen, which, r); }, o);
    ensurePolling();
}

void InitialUpdateChecker::onListResponse(uint64_t gen, ListFile which, const http::Response& r) {
    if (gen != gen_) return;
    // Cleared before the handlers run, because they may start the next request and its handle must
    // not be wiped afterwards.
    listRequest_ = 0;
    switch (r.event) {
        case http::Event::Complete:
            if (which == ListFile::CodeVersion)
                onCodeVersionLoaded(r.data);
            else
                onDataVersionLoaded(r.data);
            break;
        case http::Event::IOError: onListIOError(which, r); break;
        // Not retried and not moved to another server, unlike an IO error.
        case http::Event::SecurityError:
            Utility::error(this, "版本文件加载安全错误：" + r.url + " " + r.message);
            fail(BinBatchLoaderEvent::SECURITY_ERROR, r);
            break;
    }
}

// Retries on the same server, then moves on. With reconnect_ starting at 0, the first server gets
// one request plus MAX_RECONNECT_TIME retries; the first retry comes without delay, later ones
// after RECONNECT_INTERVAL.
void InitialUpdateChecker::onListIOError(ListFile which, const http::Response& r) {
    const uint64_t gen = gen_;
    auto retry = [this, gen, which] {
        if (gen == gen_) requestList(which);
    };
    if (reconnect_ < MAX_RECONNECT_TIME) {
        int32_t delay = reconnect_ == 0 ? 0 : RECONNECT_INTERVAL;
        Utility::debug(this, "正在试图重新加载版本号文件 " + std::to_string(reconnect_));
        ++reconnect_;
        retry_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(retry), delay, true);
        return;
    }
    Utility::debug(this, "发生致命错误！无法连接服务器，重试次数已用尽。");
    // Only the code version list may change servers. Once a server has delivered it, the data
    // version list and the downloads stay with that server, and running out of retries there ends
    // the run.
    if (which == ListFile::CodeVersion && nextServer_ < cdnList_.size()) {
        currentServer_ = cdnList_[nextServer_++];
        // The switch itself counts as the new server's first try: it gets three in all.
        reconnect_ = 1;
        retry_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(retry), 0, true);
        return;
    }
    if (which == ListFile::CodeVersion) Utility::error(this, "加载code version异常，重连次数用尽！");
    fail(BinBatchLoaderEvent::IO_ERROR, r);
}

void InitialUpdateChecker::onCodeVersionLoaded(const std::vector<uint8_t>& data) {
    runtime::Files::write(versionPath(CODE_VERSION), data);
    serverCodeVersions_ = splitBytes(data);
    // Starts from the cautious answer: an empty server list or a missing installed version file
    // leaves it true. Only two resolved versions can turn it false.
    bool outdated = true;
    if (!serverCodeVersions_.empty()) {
        if (hasLocalCodeFile_) {
            auto local = Utility::resolveLatestVersion(localCodeVersions_, platform());
            auto server = Utility::resolveLatestVersion(serverCodeVersions_, platform());
            // Either side without a version for this platform leaves the code outdated.
            if (local && server) outdated = Utility::isLocalVersionOld(local, server);
        } else {
            Utility::debug(this, "本地没有找到程序版本文件!");
        }
    }
    if (!outdated) {
        checkGameUpdate();
        return;
    }
    clearStorage();
    std::string url = updateUrl_.value_or("");
    if (!url.empty() && url.find("http") != std::string::npos) {
        if (host_) host_->hideLoading();
        running_ = false;
        // Raised before the dialog opens; its button calls onCodeVersionUpdate directly, which
        // does not depend on gen_.
        ++gen_;  // the run ends at the store dialog
        const bool shown = Utility::guardedWithTrace(
            this,
            [&] {
                if (host_)
                    host_->show2dConfirm(host_->text("PLATFORM_MSG_NEW_VERSION"),
                                         host_->text("PLATFORM_MSG_NEW_VERSION_COMFIRM_BUTTON"),
                                         [this, url] { onCodeVersionUpdate(url); });
            },
            "onCodeVersionUpdate fail!");
        // Without the dialog the update starts at once.
        if (!shown) onCodeVersionUpdate(url);
        // Data is not checked on this path and 100 percent is not reported, so the start-up does
        // not go on behind the dialog.
        return;
    }
    if (host_) {
        // Without an update address the notice stands alone, with no button, over a root that takes no touch.
        Utility::guardedWithTrace(
            this, [&] { host_->show2dConfirm(host_->text("PLATFORM_MSG_NEW_VERSION"), "", {}); },
            "onCodeVersionUpdate fail!");
        host_->setRootTouchable(false);
    }
    checkGameUpdate();
}

// Opens the update address and reports the outcome only in the log. An exception from the host
// counts as a failure to open, so it does not escape into the dialog's callback.
void InitialUpdateChecker::onCodeVersionUpdate(const std::string& url) {
    // Only a web address goes to the browser: the server list is outside input.
    if (url.empty() || url.find("http") == std::string::npos || !http::isFetchable(url)) {
        Utility::error(this, "onCodeVersionUpdate fail! url is null! url:" + url);
        return;
    }
    bool ok = false;
    try {
        ok = host_ && host_->openUrl(url);
    } catch (...) {
        ok = false;
    }
    if (!ok) Utility::error(this, std::string("onCodeVersionUpdate fail!"));
}

void InitialUpdateChecker::checkGameUpdate() {
    if (host_) host_->clearLoginStarted();
    // The data version list gets the full number of retries, whatever the code version list used
    // up.
    reconnect_ = 0;
    note("正在检查数据更新...");
    bool found = false;
    // The storage copy wins because finish() writes it after an update; the installed copy applies
    // on a first start or after the storage has been cleared.
    localDataVersions_ = readLines(runtime::Root::Storage, versionPath(VERSION), &found);
    if (!found) localDataVersions_ = readLines(runtime::Root::Install, versionPath(VERSION));
    requestList(ListFile::DataVersion);
}

void InitialUpdateChecker::onDataVersionLoaded(const std::vector<uint8_t>& data) {
    // Kept under a temporary name until the resources are written. Storing it as VERSION now would
    // make an interrupted update look complete at the next start.
    if (!runtime::Files::write(versionPath(VERSION_TMP), data)) {
        Utility::error(this, "临时版号文件写入失败：" + versionPath(VERSION_TMP));
        writeFailed_ = true;
    }
    serverDataVersions_ = splitBytes(data);
    newestServerVersion_ = serverDataVersions_.empty() ? std::string() : serverDataVersions_.back();
    std::optional<std::string> local;
    if (!localDataVersions_.empty()) local = localDataVersions_.back();
    if (local) Properties::instance().setProperty(VERSION, *local, true);

    auto it = local ? std::find(serverDataVersions_.begin(), serverDataVersions_.end(), *local)
                    : serverDataVersions_.end();
    // With no common version there is no starting point for a step-by-step update, so the run ends
    // without an error, the stored version stays as it is and the game starts with the data it
    // has. An empty local list takes this path too.
    if (it == serverDataVersions_.end()) {
        Utility::debug(this, "本地资源文件的版号在服务器端找不到，本地版号:" + local.value_or("") +
                                 "，服务器端版号:" + newestServerVersion_);
        if (host_) host_->hideLoading();
        running_ = false;
        ++gen_;
        reportPercent(100);
        return;
    }
    // Already at the newest version: nothing to download, and finish() closes the run.
    if (it + 1 == serverDataVersions_.end()) {
        finish();
        return;
    }
    updateVersions_.assign(it + 1, serverDataVersions_.end());
    startListBatch();
}

// Fetches one file list per version, the version id being the file's name. A rejected id is logged
// and left out, and the remaining ones are still loaded.
void InitialUpdateChecker::startListBatch() {
    note("加载更新列表...");
    auto names = std::make_shared<std::vector<std::string>>();
    for (const auto& id : updateVersions_) {
        if (!StorageFolder::isSafeRelativePath(versionPath(id)))
            Utility::error(this, "拒绝不安全的数据版本号：" + id);
        else if (isCheckerOwnName(id))
            Utility::error(this, "拒绝与更新程序自身文件同名的数据版本号：" + id);
        else
            names->push_back(id);
    }
    // Reduced to the accepted ids, since the progress division and the later reading of the lists
    // both go by this vector.
    updateVersions_ = *names;
    listFilesLoaded_ = 0;
    // No batch is created in this case; onListBatchComplete copes with the null pointer, finds no
    // paths and ends in finish().
    if (names->empty()) {
        onListBatchComplete();
        return;
    }
    const uint64_t gen = gen_;
    listBatch_ = std::make_unique<BinBatchLoader>(client_);
    listBatch_->resPostFix = newestServerVersion_;
    listBatch_->maxFileBytes = MAX_UPDATE_LIST_BYTES;
    listBatch_->addEventListener(BinBatchLoaderEvent::PROGRESS, BinBatchListener([this, gen](const BinBatchLoaderEvent&) {
        if (gen != gen_) return;
        ++listFilesLoaded_;
        // The lists fill the first 10 percent: 2 of 4 loaded reports 5.
        reportPercent(static_cast<int32_t>(10.0 * listFilesLoaded_ / static_cast<double>(updateVersions_.size())));
    }));
    listBatch_->addEventListener(BinBatchLoaderEvent::COMPLETE, BinBatchListener([this, gen](const BinBatchLoaderEvent&) {
        if (gen == gen_) onListBatchComplete();
    }));
    for (const char* type : {BinBatchLoaderEvent::IO_ERROR, BinBatchLoaderEvent::SECURITY_ERROR}) {
        std::string t = type;
        listBatch_->addEventListener(type, BinBatchListener([this, gen, t](const BinBatchLoaderEvent& e) {
            if (gen != gen_) return;
            Utility::error(this, "加载更新列表失败：" + e.response.url + " " + e.response.message);
            fail(t, e.response);
        }));
    }
    listBatch_->load(cdnUrl() + VERSION_FOLDER, names, 5);
}

void InitialUpdateChecker::onListBatchComplete() {
    std::vector<BinBatchLoaderInfo> files;
    // The result is taken out before retire() gives the batch away and leaves the pointer null.
    if (listBatch_) files = listBatch_->takeResult();
    retire(listBatch_);
    // The continuation needs no gen_ check of its own, because writeSome makes one before calling
    // it.
    writeSpread(std::move(files), VERSION_FOLDER, [this] {
        // A set, so a file changed in several versions is downloaded once. The lists are read back
        // from storage; one that could not be written yields no paths, but writeFailed_ then holds
        // the version back.
        std::set<std::string> paths;
        for (const auto& id : updateVersions_)
            for (auto& line : readLines(runtime::Root::Storage, versionPath(id))) paths.insert(line);
        const bool small = Utility::needSmallRes();
        resourceList_.clear();
        // A device with small resources skips art_assets/heros/ and keeps art_assets/heros_d2;
        // other devices do the reverse. The trailing slash keeps the first pattern from matching
        // the second folder.
        for (const auto& p : paths) {
            // Each device fetches one of the twin hero folders only.
            if (small ? p.find("art_assets/heros/") != std::string::npos
                      : p.find("art_assets/heros_d2") != std::string::npos)
                continue;
            if (!StorageFolder::isSafeRelativePath(p)) {
                Utility::error(this, "拒绝不安全的更新文件路径：" + p);
                continue;
            }
            if (isInVersionFolder(p)) {
                Utility::error(this, "拒绝写入版本文件夹的更新文件路径：" + p);
                continue;
            }
            resourceList_.push_back(p);
        }
        if (resourceList_.empty())
            finish();
        else
            startResourceBatch();
    });
}

void InitialUpdateChecker::startResourceBatch() {
    note("加载游戏资源...");
    resFilesLoaded_ = 0;
    const uint64_t gen = gen_;
    resBatch_ = std::make_unique<BinBatchLoader>(client_);
    resBatch_->resPostFix = newestServerVersion_;
    resBatch_->maxFileBytes = MAX_RESOURCE_BYTES;
    resBatch_->addEventListener(BinBatchLoaderEvent::PROGRESS, BinBatchListener([this, gen](const BinBatchLoaderEvent&) {
        if (gen != gen_) return;
        ++resFilesLoaded_;
        // Resources cover 10 to 99 percent: 1 of 2 files gives 44.5 + 10, reported as 54, and the
        // last file gives 99. The 100 is left to finish(), after the writing.
        reportPercent(static_cast<int32_t>(89.0 * resFilesLoaded_ / static_cast<double>(resourceList_.size()) + 10));
    }));
    resBatch_->addEventListener(BinBatchLoaderEvent::COMPLETE, BinBatchListener([this, gen](const BinBatchLoaderEvent&) {
        if (gen == gen_) onResourceBatchComplete();
    }));
    for (const char* type : {BinBatchLoaderEvent::IO_ERROR, BinBatchLoaderEvent::SECURITY_ERROR}) {
        std::string t = type;
        resBatch_->addEventListener(type, BinBatchListener([this, gen, t](const BinBatchLoaderEvent& e) {
            if (gen != gen_) return;
            Utility::error(this, "加载游戏资源失败：" + e.response.url + " " + e.response.message);
            fail(t, e.response);
        }));
    }
    resBatch_->load(cdnUrl(), std::make_shared<std::vector<std::string>>(resourceList_), 5);
}

void InitialUpdateChecker::onResourceBatchComplete() {
    std::vector<BinBatchLoaderInfo> files = resBatch_->takeResult();
    retire(resBatch_);
    writeSpread(std::move(files), "", [this] {
        note("资源加载完毕，正在启动游戏...");
        finish();
    });
}

// Writes the files over as many frames as needed, then calls `then` once. The first portion is
// written immediately, so a small or empty batch finishes here without a timer.
void InitialUpdateChecker::writeSpread(std::vector<BinBatchLoaderInfo> files, std::string prefix,
                                       std::function<void()> then) {
    writing_ = PendingWrite{std::move(files), std::move(prefix), 0, std::move(then), {}};
    const uint64_t gen = gen_;
    writeSome(gen);
    // Both tests matter: a completed write has emptied writing_, and the continuation may have
    // ended the run and raised gen_.
    if (writing_ && gen == gen_) {
        auto t = std::make_shared<GlobalTimerStruct>();
        t->byRealTime = false;
        t->frameInterval = 1;
        t->bLoop = true;
        write_ = GlobalTimer::instance().addOwnedCallback(TimerFn::keyed(this, kWriteTag, [this, gen] { writeSome(gen); }), t);
    }
}

void InitialUpdateChecker::writeSome(uint64_t gen) {
    if (gen != gen_ || !writing_) return;
    // Many files would stall a frame: write for a short budget, go on at the next frame.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(WRITE_BUDGET_MS);
    auto& w = *writing_;
    // The body runs before the clock is looked at, so each call writes at least one file even if
    // that file alone exceeds the budget.
    do {
        if (w.next >= w.files.size()) break;
        auto& f = w.files[w.next++];
        // A failed file does not stop the others; it only keeps finish() from advancing the
        // version.
        if (!StorageFolder::writeDownloaded(w.prefix + f.resName, f.data, w.folders)) writeFailed_ = true;
        // Swapping with an empty vector releases the memory at once, whereas clear() would keep
        // the capacity until the whole batch is done.
        std::vector<uint8_t>().swap(f.data);
    } while (std::chrono::steady_clock::now() < end);
    if (w.next < w.files.size()) return;
    // The new names are on the disk before the batch counts as written (and the version can advance).
    if (!runtime::Files::syncFolders(w.folders)) writeFailed_ = true;
    // Moved out first, because the reset destroys the object `w` refers to. Both members are
    // emptied before the call so that the continuation can begin another write without having it
    // wiped here.
    auto then = std::move(w.then);
    writing_.reset();
    write_.reset();
    if (then) then();
}

// Drops the files not yet written together with their continuation, so `then` is not called.
void InitialUpdateChecker::stopWriting() {
    writing_.reset();
    write_.reset();
}

// The normal end of a run, with or without downloads. A failed write is only logged: the game
// still starts, and the old version makes the next start load the update again.
void InitialUpdateChecker::finish() {
    const std::string tmp = versionPath(VERSION_TMP);
    if (writeFailed_) {
        // Advancing now would leave the missing files missing for good.
        Utility::error(this, "更新文件没有全部写入，本地版号保持不变，下次启动重新加载更新！");
    } else if (runtime::Files::exists(runtime::Root::Storage, tmp)) {
        runtime::Files::copy(runtime::Root::Storage, tmp, versionPath(VERSION));
    } else {
        Utility::debug(this, "本地临时版号文件读不到啊！下次登录还要加载一遍资源！");
    }
    if (host_) host_->hideLoading();
    running_ = false;
    // Raised before the last report, so that leftover callbacks are already dead when the listener
    // reacts to 100 percent.
    ++gen_;
    reportPercent(100);
}

void InitialUpdateChecker::fail(const std::string& type, const http::Response& r) {
    // Comes first, so that events of the batches being retired find an outdated run. The error
    // callback comes last, when the state has been taken down and a new check can begin.
    ++gen_;
    running_ = false;
    retire(listBatch_);
    retire(resBatch_);
    stopWriting();
    if (host_) host_->hideLoading();
    if (cbError_) cbError_(UpdateCheckError{type, r.url, r.message});
}

// Leaves the caller's pointer null, so a new batch can be assigned straight away while the old one
// waits in retired_.
void InitialUpdateChecker::retire(std::unique_ptr<BinBatchLoader>& batch) {
    if (!batch) return;
    // A batch may be retired from inside its own event; it is destroyed at the next frame.
    retired_.push_back(std::move(batch));
    release_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn::keyed(this, kRetireTag, [this] { retired_.clear(); }), 1);
}

}  // namespace vt
