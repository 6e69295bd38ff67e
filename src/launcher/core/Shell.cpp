#include "launcher/core/Shell.h"

#include <algorithm>
#include <future>
#include <map>
#include <string_view>

#include "core/base/CoreConstant.h"
#include "core/base/Utility.h"
#include "launcher/core/LogicAgentEntry.h"
#include "launcher/core/ShellConstant.h"
#include "launcher/core/ShellCoreConstant.h"
#include "launcher/core/ShellModuleFiles.h"
#include "launcher/core/ShellUtility.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Files.h"

namespace vt {

namespace {
constexpr const char* kClass = "vt.updater.shell.Shell";
constexpr uint64_t kFinishTag = 0x5e11f1;
constexpr uint64_t kPollTag = 0x5e11f2;

std::unique_ptr<Shell>& slot() {
    static std::unique_ptr<Shell> s;
    return s;
}

std::vector<std::string> cdnListOf(const std::vector<uint8_t>& bytes) {
    std::vector<std::string> out;
    const amf::Value root = amf::decode(bytes);
    const amf::Value& list = root.get("cdnData").get("cdnList");
    if (list.isArray())
        for (const auto& v : list.asArray()->dense)
            if (v.isString()) out.emplace_back(v.asString());
    return out;
}
}  // namespace

Shell& Shell::instance() {
    auto& s = slot();
    if (!s) s.reset(new Shell());
    return *s;
}

void Shell::resetForTests() { slot().reset(); }

bool Shell::isPlainPieceName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    return name.find("..") == std::string::npos;
}

std::optional<std::vector<std::string>> Shell::readCdnList() {
    auto installed = runtime::Files::read(runtime::Root::Install, SERVER_LIST);
    if (!installed) return std::nullopt;
    auto stored = runtime::Files::read(runtime::Root::Storage, SERVER_LIST);
    try {
        auto fromInstall = cdnListOf(*installed);
        if (!stored) return fromInstall;
        // The storage copy is written by the logic module's own update from the content server; an address
        // list there may only name hosts the installed list already trusts, so a tampered or hostile download
        // cannot send the launcher to another server for its native code.
        std::vector<std::string> kept;
        for (auto& url : cdnListOf(*stored))
            if (std::find(fromInstall.begin(), fromInstall.end(), url) != fromInstall.end()) kept.push_back(url);
            else Utility::error(kClass, "存储的服务器列表中的CDN地址不在安装的列表中，已忽略：" + url);
        return kept.empty() ? fromInstall : kept;
    } catch (const std::exception& e) {
        Utility::error(kClass, std::string("服务器列表无法解析：") + e.what());
        return std::vector<std::string>{};
    }
}

void Shell::start(runtime::FrameSource* stage, ShellOptions options) {
    stage_ = stage;
    options_ = std::move(options);
    ShellGlobalTimer::instance().initialize(stage);
    if (!options_.updater) return install(prepare(false));
    if (options_.makeView) view_ = options_.makeView();
    begin();
}

#ifndef NDEBUG
void Shell::emptyStorageForForcedUpdate() {
    for (const auto& e : runtime::Files::list(runtime::Root::Storage, ""))
        if (e.name != "kestova_properties") runtime::Files::remove(e.name);
}
#endif

void Shell::begin() {
    ++gen_;
    failure_.clear();
    if (view_) view_->hideFailure();
    progressFinished_ = false;
    moduleStored_ = false;
    codeChecker_.reset();
    logicChecker_.reset();
    if (batch_) retired_.push_back(std::move(batch_));
    setPercent(0);
    auto list = readCdnList();
    if (!list) {
        Utility::debug(kClass, "严重错误！！！！ 无法获得ServerManager，于是就找不到cdn地址，游戏终止！");
        state_ = State::Failed;
        failure_ = "no server list";
        // Without the installed server list the installation itself is broken: a retry reads it again.
        if (view_) view_->showFailure("找不到服务器列表", [this] { begin(); });
        return;
    }
    cdnList_ = *list;
    state_ = State::CheckingCode;
    codeChecker_ = std::make_unique<ShellVersionChecker>(options_.client);
    codeChecker_->onEvent([this](const ShellCheckEvent& e) { onCodeCheck(e); });
    codeChecker_->check(cdnList_, CODE_VERSION, ShellConstant::CLIENT_CURRENT_PLATFORM, false);
}

void Shell::setPercent(int32_t p) {
    percent_ = p;
    if (view_) view_->progressPct(p / 100.0);
}

void Shell::onCodeCheck(const ShellCheckEvent& e) {
    if (e.type != ShellCheckEvent::COMPLETE) {
        // No content server answered: nothing says the module is out of date, so the launcher goes on with the
        // module it has.
        Utility::debug(kClass, "版本检查失败，使用本地的逻辑模块：" + e.text);
        codeChecker_.reset();
        return finish();
    }
    base_ = codeChecker_->baseUrl();
    if (codeChecker_->hasNewVersion()) {
        forcedUpdate_ = !ShellUtility::isSDKVersionUpdate();
        return finish();  // the logic module's own update check shows the store's new version
    }
    state_ = State::CheckingLogic;
    logicChecker_ = std::make_unique<ShellVersionChecker>(options_.client);
    logicChecker_->onEvent([this](const ShellCheckEvent& ev) { onLogicCheck(ev); });
    setPercent(5);
    logicChecker_->check({base_}, LOGIC_VERSION, std::nullopt, true);
}

void Shell::onLogicCheck(const ShellCheckEvent& e) {
    if (e.type != ShellCheckEvent::COMPLETE) {
        Utility::debug(kClass, "逻辑版本检查失败，使用本地的逻辑模块：" + e.text);
        logicChecker_.reset();
        return finish();
    }
    if (!logicChecker_->hasNewVersion()) return finish();
    state_ = State::FetchingList;
    setPercent(10);
    requestPieceList();
}

void Shell::requestPieceList() {
    const uint64_t gen = gen_;
    http::Options o;
    o.maxBodyBytes = MAX_PIECE_LIST_BYTES;
    listRequest_ = options_.client->get(
        base_ + PIECE_LIST, [this, gen](const http::Response& r) { onPieceList(gen, r); }, o);
    auto t = std::make_shared<GlobalTimerStruct>();
    t->byRealTime = false;
    t->frameInterval = 1;
    t->bLoop = true;
    poll_ = ShellGlobalTimer::instance().addOwnedCallback(TimerFn::keyed(this, kPollTag, [this] { pollFrame(); }),
                                                          t);
}

void Shell::pollFrame() {
    // The piece list's answer may fail the updater, which ends this poll's entry: nothing of it is used after.
    if (listRequest_) options_.client->poll(0);
    if (!listRequest_) poll_.reset();
}

void Shell::onPieceList(uint64_t gen, const http::Response& r) {
    if (gen != gen_) return;
    listRequest_ = 0;
    if (r.event != http::Event::Complete) return fail("无法下载逻辑模块列表：" + r.url);
    if (!runtime::Files::write(PIECE_LIST, r.data)) Utility::error(kClass, std::string("写入失败：") + PIECE_LIST);
    pieces_ = Utility::splitResList(std::string_view(reinterpret_cast<const char*>(r.data.data()), r.data.size()));
    for (const auto& name : pieces_)
        if (!isPlainPieceName(name)) return fail("逻辑模块列表中有非法的文件名：" + name);
    received_ = 0;
    state_ = State::FetchingPieces;
    setPercent(15);
    // An empty list names no module: the stored one cannot be rebuilt from it, so it stands as it is.
    if (pieces_.empty()) return finish();
    batch_ = std::make_unique<ShellBinBatchLoader>(options_.client);
    batch_->maxFileBytes = MAX_PIECE_BYTES;
    batch_->addEventListener(BinBatchLoaderEvent::PROGRESS,
                             BinBatchListener::keyed(this, 1, [this](const BinBatchLoaderEvent&) { onPieceProgress(); }));
    batch_->addEventListener(BinBatchLoaderEvent::COMPLETE,
                             BinBatchListener::keyed(this, 2, [this](const BinBatchLoaderEvent&) { onPiecesComplete(); }));
    auto onError = [this](const BinBatchLoaderEvent& e) { fail("逻辑模块下载失败：" + e.response.url); };
    batch_->addEventListener(BinBatchLoaderEvent::IO_ERROR, BinBatchListener::keyed(this, 3, onError));
    batch_->addEventListener(BinBatchLoaderEvent::SECURITY_ERROR, BinBatchListener::keyed(this, 4, onError));
    batch_->load(base_ + PIECE_FOLDER, std::make_shared<std::vector<std::string>>(pieces_), MAX_CONCURRENT);
}

void Shell::onPieceProgress() {
    ++received_;
    setPercent(15 + static_cast<int32_t>(80LL * received_ / static_cast<int64_t>(pieces_.size())));
}

void Shell::onPiecesComplete() {
    std::map<std::string, const std::vector<uint8_t>*> byName;
    auto results = batch_->result();
    if (!results) return fail("逻辑模块下载不完整");
    for (const auto& info : *results) byName[info.resName] = &info.data;
    size_t total = 0;
    for (const auto& name : pieces_) {
        auto it = byName.find(name);
        if (it == byName.end()) return fail("逻辑模块缺少分块：" + name);
        total += it->second->size();
    }
    std::vector<uint8_t> joined;
    joined.reserve(total);
    for (const auto& name : pieces_) joined.insert(joined.end(), byName[name]->begin(), byName[name]->end());
    retired_.push_back(std::move(batch_));
    std::string why;
    const std::string asked = logicChecker_->serverVersion().value_or("");
    if (!ShellModuleFiles::storeVerified(joined, asked, &why)) return fail("逻辑模块校验失败：" + why);
    moduleStored_ = true;
    finish();
}

void Shell::fail(const std::string& text) {
    Utility::error(kClass, text);
    ++gen_;
    listRequest_ = 0;
    poll_.reset();
    if (batch_) retired_.push_back(std::move(batch_));
    state_ = State::Failed;
    failure_ = text;
    // A module that fails to open does so after its screen went: the screen comes back to offer the retry.
    if (!view_ && options_.makeView) view_ = options_.makeView();
    if (view_) view_->showFailure(text, [this] { begin(); });
}

void Shell::finish() {
    state_ = State::Finishing;
    progressFinished_ = false;
    finish_.reset();
    setPercent(100);
    finish_ = ShellGlobalTimer::instance().addOwnedWaitCallback(TimerFn::keyed(this, kFinishTag, [this] { onFinished(); }),
                                                                FINISH_DELAY);
    // Whatever the check did, the module to load is settled now: reading and mapping it takes tens of
    // milliseconds that the hold's wait covers.
    prepareBeside();
}

void Shell::prepareBeside() {
    if (prepared_.valid()) prepared_.wait();  // a retry's hold: the earlier load has ended before the next starts
    if (!options_.runBeside) {
        prepared_ = std::async(std::launch::async, [] { return prepare(true); });
        return;
    }
    auto task = std::make_shared<std::packaged_task<PreparedModule()>>([] { return prepare(true); });
    prepared_ = task->get_future();
    options_.runBeside([task] { (*task)(); });
}

Shell::PreparedModule Shell::prepare(bool preferStored) {
    PreparedModule p;
    auto chosen = ShellModuleFiles::choose(preferStored, &p.why, &p.notes);
    if (!chosen) {
        p.why = "找不到逻辑模块：" + p.why;
        return p;
    }
    p.module = ShellModuleLoader::load(std::span<const uint8_t>(chosen->file).first(chosen->moduleSize), &p.why);
    if (!p.module) p.why = "逻辑模块加载失败：" + p.why;
    p.root = chosen->root;
    return p;
}

void Shell::onFinished() {
    PreparedModule p = prepared_.valid() ? prepared_.get() : prepare(true);
    // A module that cannot load is told on the progress screen, which stays for its retry.
    if (!p.module) return install(std::move(p));
    setPercent(100);  // through the normal path: marks the progress finished and takes the screen off
    progressFinished_ = true;
    if (view_) {
        view_->remove();
        view_.reset();
    }
    install(std::move(p));
}

void Shell::install(PreparedModule p) {
    // Logged here, on the main thread, whichever thread chose the module.
    for (const auto& n : p.notes)
        if (n.error) Utility::error(kClass, n.text);
        else Utility::debug(kClass, n.text);
    if (!p.module) return fail(p.why);
    module_ = p.module;
    loadedFrom_ = p.root;
    state_ = State::Loaded;
    if (options_.autoHandOver) completeHandOver();
}

void Shell::completeHandOver() {
    if (state_ != State::Loaded) return;
    std::optional<std::string> logicVersion;
    if (logicChecker_) {
        logicChecker_->onEvent(nullptr);
        // A newer list names a module; it becomes the stored list only once that module is stored, so a
        // check that stored nothing (an empty piece list) finds the newer version again next time.
        if (!logicChecker_->hasNewVersion() || moduleStored_) logicChecker_->writeVersionFile();
        logicVersion = logicChecker_->getLocalVersion();
    }
    const std::string installDir = runtime::Folders::installDir(), storageDir = runtime::Folders::storageDir();
    VtLogicOptions o{options_.width,         options_.height,    options_.headless, installDir.c_str(),
                     storageDir.c_str(),     options_.processMs, options_.deviceMs, options_.clockCtx};
    program_ = module_.api->open(&LogicAgentEntry::space(), &o);
    if (!program_) return fail("逻辑模块启动失败");
    LogicAgentEntry::write("vt.game.Constant", "CLIENT_CURRENT_PLATFORM", ShellConstant::CLIENT_CURRENT_PLATFORM);
    LogicAgentEntry::write("vt.game.Constant", "CLIENT_CURRENT_LANGUAGE", ShellConstant::CLIENT_CURRENT_LANGUAGE);
    if (logicVersion) LogicAgentEntry::write("vt.game.Constant", "SHELL_LOGIC_VERSION", *logicVersion);
    LogicAgentEntry::write("ruvudoda.CoreConstant", "DEVELOPMENT_MODE",
                           ShellCoreConstant::DEVELOPMENT_MODE ? "true" : "false");
    LogicAgentEntry::write("ui.game.UiConstant", "UI_URL_BASE", ShellConstant::UI_URL_BASE);
    LogicAgentEntry::write("ui.game.UiConstant", "UI_SRC_BASE", ShellConstant::UI_SRC_BASE);
    state_ = State::HandedOver;
    // The launcher's own work ends here: its checkers and scheduled entries go; the module runs on its own.
    codeChecker_.reset();
    logicChecker_.reset();
    leaveStage();
}

void Shell::leaveStage() {
    finish_.reset();
    poll_.reset();
    stage_ = nullptr;
    ShellGlobalTimer::dispose();
}

}  // namespace vt
