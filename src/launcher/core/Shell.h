#pragma once
// The launcher's updater and hand-over. start() runs once, after the splash:
//   updater off (a platform that only ships its module): load the installed module at once;
//   updater on: progress 0, read the content servers from "data_bin/ServerContainer", check the code version
//   (installed list, launcher's platform key); not newer: check the logic version (stored list, else installed;
//   5 %); newer: fetch "logic_main/list.txt" (10 %) and every listed piece, five at a time (15 % .. 95 %), join
//   them in list order, check the signature and store the module; then 100 %, and 1000 ms later the progress
//   screen goes and the stored module (checked again) or else the installed one is loaded and handed over.
//   The module is read, checked and loaded beside those 1000 ms (the screen only waits then); its result is
//   taken when they are over, and a module that cannot load is shown then on the screen, which stays.
// When no content server answers the version check, the launcher goes on with the module it has. Any other
// failure (a piece list or piece that cannot be fetched, a download that fails its signature check, a module
// that will not load) is shown with a retry, which starts the check again; nothing is left half-stored.
// The hand-over writes the launcher's settings into the module's classes through the class space, in one
// turn before the module's first frame, and disposes the launcher scheduler.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/res/BinBatchLoader.h"
#include "launcher/core/ShellGlobalTimer.h"
#include "launcher/core/ShellModuleFiles.h"
#include "launcher/core/ShellModuleLoader.h"
#include "launcher/core/ShellVersionChecker.h"
#include "platform/http/HttpClient.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/FrameSource.h"
#include "platform/runtime/LogicModuleAbi.h"

namespace vt::gpu {
class Engine;
}

namespace vt {

using ShellBinBatchLoader = BinBatchLoader;

// What the updater shows: its progress screen. The program gives a drawn one; tests record the calls.
class ShellProgressView {
public:
    virtual ~ShellProgressView() = default;
    virtual void progressPct(double fraction) = 0;
    // A failure the player can retry; retry() starts the check again.
    virtual void showFailure(const std::string& text, std::function<void()> retry) = 0;
    virtual void hideFailure() {}
    // The screen is taken off the display before the module loads.
    virtual void remove() = 0;
};

struct ShellOptions {
    bool updater = true;
    http::HttpClient* client = &http::HttpClient::shared();
    // What the progress screen is made of (none: the updater runs without one).
    std::function<std::unique_ptr<ShellProgressView>()> makeView;
    // false: the updater stops at Loaded, and the program hands over itself (completeHandOver) once it has left
    // its frame loop and closed its own display; true: the hand-over follows the load at once.
    bool autoHandOver = true;
    // The module's display; its folders are the launcher's own.
    int32_t width = 960;
    int32_t height = 640;
    int32_t headless = -1;
    // The module's clock (tests: the manual clock); none: the system clock.
    int64_t (*processMs)(void*) = nullptr;
    int64_t (*deviceMs)(void*) = nullptr;
    void* clockCtx = nullptr;
    // Runs the module's read, check and load beside the frames while the progress screen holds at 100 %; none:
    // a thread of its own. Tests run it at once, to see it start with the hold.
    std::function<void(std::function<void()>)> runBeside;
    // A development build: the entry turns development mode on (the development log and overlay, and in the
    // module the GM console); the player's build leaves it off.
    bool development = false;
    // The display, whose statistics readout a development build switches on; none: no readout.
    gpu::Engine* engine = nullptr;
};

class Shell {
public:
    static constexpr const char* SERVER_LIST = "data_bin/ServerContainer";
    static constexpr const char* CODE_VERSION = "versions/codeVersion";
    static constexpr const char* LOGIC_VERSION = "versions/logicVersion";
    static constexpr const char* PIECE_LIST = "logic_main/list.txt";
    static constexpr const char* PIECE_FOLDER = "logic_main/";
    static constexpr int32_t FINISH_DELAY = 1000;
    static constexpr int32_t MAX_CONCURRENT = 5;
    // The piece list names a few files; a piece's size is not listed, so each is bounded by what a module
    // piece can reasonably be.
    static constexpr size_t MAX_PIECE_LIST_BYTES = 64u << 10;
    static constexpr size_t MAX_PIECE_BYTES = 256u << 20;

    enum class State {
        Idle, CheckingCode, CheckingLogic, FetchingList, FetchingPieces, Finishing, Failed, Loaded, HandedOver
    };

    static Shell& instance();
    // Tests: a fresh updater (the old one's requests and entries dropped).
    static void resetForTests();

    void start(runtime::FrameSource* stage, ShellOptions options = {});

    State state() const { return state_; }
    int32_t percent() const { return percent_; }
    const std::string& failure() const { return failure_; }
    // The progress screen while it shows (none before the check starts and after the hand-over).
    ShellProgressView* view() const { return view_.get(); }
    // After Loaded: the stored version list, the module opened on the stage, the launcher's settings written
    // into it and the launcher's own work ended, in one turn.
    void completeHandOver();
    // The launcher's own frame work ends: its scheduled entries and its scheduler leave the stage the updater
    // started on, and the stage is forgotten. Whoever attached the scheduler to a stage calls this before that
    // stage goes (the launcher's display root does in its destructor); completeHandOver calls it when nobody
    // did. Repeating it does nothing.
    void leaveStage();
    // Whether the logic check ran (its version is handed over).
    bool logicChecked() const { return logicChecker_ != nullptr; }
    // After the hand-over: the loaded module and the program it opened.
    const LoadedModule& module() const { return module_; }
    void* program() const { return program_; }
    // A newer code version that the platform's SDK does not update: the player needs the store's new version.
    bool forcedUpdate() const { return forcedUpdate_; }
#ifndef NDEBUG
    // Development builds only, and attached to nothing: empties the storage folder but the settings entry
    // "kestova_properties", so a forced update starts from the installed files.
    static void emptyStorageForForcedUpdate();
#endif
    // Where the loaded module came from.
    std::optional<runtime::Root> loadedFrom() const { return loadedFrom_; }

    // A piece name the server may give: a plain file name (no path, no "..", no control character), so it
    // can only name a file below "logic_main/".
    static bool isPlainPieceName(const std::string& name);
    // The content-server list of a server-list file (the storage copy when there is one); none when the
    // installed copy is missing.
    static std::optional<std::vector<std::string>> readCdnList();

private:
    Shell() = default;
    void begin();
    void setPercent(int32_t p);
    void onCodeCheck(const ShellCheckEvent& e);
    void onLogicCheck(const ShellCheckEvent& e);
    void requestPieceList();
    void onPieceList(uint64_t gen, const http::Response& r);
    void onPieceProgress();
    void onPiecesComplete();
    void fail(const std::string& text);
    void finish();
    void onFinished();
    // What loading a module found: the module, where it came from, or why none; and what choosing it logs.
    struct PreparedModule {
        LoadedModule module;
        std::optional<runtime::Root> root;
        std::string why;
        std::vector<ModuleNote> notes;
    };
    // Chooses and loads the module; touches nothing of the updater, so it can run off the main thread.
    static PreparedModule prepare(bool preferStored);
    void prepareBeside();
    void install(PreparedModule p);
    void pollFrame();

    runtime::FrameSource* stage_ = nullptr;
    ShellOptions options_;
    State state_ = State::Idle;
    uint64_t gen_ = 0;
    std::vector<std::string> cdnList_;
    std::string base_;
    std::unique_ptr<ShellVersionChecker> codeChecker_, logicChecker_;
    std::unique_ptr<ShellProgressView> view_;
    bool progressFinished_ = false;
    bool forcedUpdate_ = false;
    bool moduleStored_ = false;  // this check stored the module its newer version list names
    std::vector<std::string> pieces_;
    int32_t received_ = 0;
    std::unique_ptr<ShellBinBatchLoader> batch_;
    std::vector<std::unique_ptr<ShellBinBatchLoader>> retired_;
    http::RequestId listRequest_ = 0;
    int32_t percent_ = 0;
    std::string failure_;
    LoadedModule module_;
    void* program_ = nullptr;
    std::optional<runtime::Root> loadedFrom_;
    TimerHandle finish_, poll_;
    std::future<PreparedModule> prepared_;  // the load started with the hold
};

}  // namespace vt
