// The fake logic module: the classes a hand-over writes, and a record of the writes in their order and of what
// the module saw at its first frame ("test.FakeLogic": "writes", "firstFrame", "frames", "opened"). It refuses to
// open while its storage folder holds "refuse_open".
#include <filesystem>
#include <memory>
#include <string>

#include "platform/runtime/ClassSpace.h"
#include "platform/runtime/LogicModuleAbi.h"

namespace {

struct State {
    std::string platform = "talvLocal", language = "zh-CN", logicVersion, devMode = "false";
    std::string urlBase = "ui_assets/", srcBase = "panel/";
    std::string writes, firstFrame;
    int frames = 0;
    bool stopped = false;
};
State* g = nullptr;

std::shared_ptr<vt::runtime::FnClassRef> recorded(const std::string& cls) {
    return std::make_shared<vt::runtime::FnClassRef>(cls);
}

void field(vt::runtime::FnClassRef& c, const std::string& name, std::string* f) {
    const std::string cls = c.name();
    c.getter(name, [f] { return std::optional<std::string>(*f); });
    c.setter(name, [f, cls, name](const std::string& v) {
        *f = v;
        g->writes += (g->writes.empty() ? "" : ",") + cls + "." + name;
    });
}

void* open(vt::runtime::ClassSpace* space, const VtLogicOptions* o) {
    // A test makes the open fail by a file in the storage folder.
    if (o && o->storageDir && std::filesystem::exists(std::filesystem::path(o->storageDir) / "refuse_open")) return nullptr;
    g = new State();
    auto constant = recorded("vt.game.Constant");
    field(*constant, "CLIENT_CURRENT_PLATFORM", &g->platform);
    field(*constant, "CLIENT_CURRENT_LANGUAGE", &g->language);
    field(*constant, "SHELL_LOGIC_VERSION", &g->logicVersion);
    auto core = recorded("ruvudoda.CoreConstant");
    field(*core, "DEVELOPMENT_MODE", &g->devMode);
    auto ui = recorded("ui.game.UiConstant");
    field(*ui, "UI_URL_BASE", &g->urlBase);
    field(*ui, "UI_SRC_BASE", &g->srcBase);
    auto rec = recorded("test.FakeLogic");
    rec->getter("writes", [] { return std::optional<std::string>(g->writes); });
    rec->getter("firstFrame", [] { return std::optional<std::string>(g->firstFrame); });
    rec->getter("frames", [] { return std::optional<std::string>(std::to_string(g->frames)); });
    space->define(constant);
    space->define(core);
    space->define(ui);
    space->define(rec);
    return g;
}

void step(void* p, double) {
    auto* s = static_cast<State*>(p);
    if (s->frames++ == 0) s->firstFrame = s->platform + "|" + s->language + "|" + s->logicVersion + "|" + s->urlBase;
}

int32_t run(void* p) {
    auto* s = static_cast<State*>(p);
    while (!s->stopped && s->frames < 3) step(p, 1.0 / 30);
    return 0;
}

void stop(void* p) { static_cast<State*>(p)->stopped = true; }

void close(void* p) {
    delete static_cast<State*>(p);
    if (p == g) g = nullptr;
}

const VtLogicApi kApi{VT_LOGIC_ABI_VERSION, open, step, run, stop, close};

}  // namespace

extern "C" __attribute__((visibility("default"))) const VtLogicApi* vantor_logic_api() { return &kApi; }
