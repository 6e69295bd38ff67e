#include "launcher/core/ShellModuleFiles.h"

#include "core/base/Utility.h"
#include "launcher/core/ModuleKeys.h"

namespace vt {

namespace {
Ed25519PublicKey& key() {
    static Ed25519PublicKey k = buildModulePublicKey();
    return k;
}
}  // namespace

const Ed25519PublicKey& ShellModuleFiles::publicKey() { return key(); }
void ShellModuleFiles::setPublicKey(const Ed25519PublicKey& k) { key() = k; }
void ShellModuleFiles::resetPublicKey() { key() = buildModulePublicKey(); }

bool ShellModuleFiles::storeVerified(const std::vector<uint8_t>& file, const std::string& expectedVersion,
                                     std::string* why) {
    auto refuse = [why](const std::string& what) {
        if (why) *why = what;
        Utility::error("vt.updater.shell.Shell", "下载的逻辑模块未通过校验，保留原有模块：" + what);
        return false;
    };
    SignedModule m;
    const ModuleCheck c = ModuleSignature::verify(file, key(), &m);
    if (c != ModuleCheck::Valid) return refuse(ModuleSignature::describe(c));
    if (m.version != expectedVersion)
        return refuse("the module is signed as version " + m.version + ", the version list asked for " + expectedVersion);
    if (auto stored = runtime::Files::read(runtime::Root::Storage, MODULE_FILE)) {
        SignedModule old;
        if (ModuleSignature::verify(*stored, key(), &old) == ModuleCheck::Valid &&
            Utility::isLocalVersionOld(m.version, old.version))
            return refuse("version " + m.version + " is older than the stored module's " + old.version);
    }
    if (!runtime::Files::write(MODULE_FILE, file)) {
        if (why) *why = "the module could not be written to the storage folder";
        Utility::error("vt.updater.shell.Shell", std::string("逻辑模块写入失败：") + MODULE_FILE);
        return false;
    }
    return true;
}

std::optional<ChosenModule> ShellModuleFiles::choose(bool preferStored, std::string* why,
                                                     std::vector<ModuleNote>* notes) {
    auto note = [notes](bool error, const std::string& text) {
        if (notes) notes->push_back({error, text});
        else if (error) Utility::error("vt.updater.shell.Shell", text);
        else Utility::debug("vt.updater.shell.Shell", text);
    };
    auto installed = runtime::Files::read(runtime::Root::Install, MODULE_FILE);
    std::optional<std::string> installedVersion;
    if (installed) installedVersion = ModuleSignature::peekVersion(*installed);
    if (preferStored) {
        if (auto stored = runtime::Files::read(runtime::Root::Storage, MODULE_FILE)) {
            SignedModule m;
            const ModuleCheck c = ModuleSignature::verify(*stored, key(), &m);
            if (c != ModuleCheck::Valid) {
                note(true, std::string("存储的逻辑模块未通过校验，改用安装的模块：") + ModuleSignature::describe(c));
            } else if (installedVersion && Utility::isLocalVersionOld(m.version, installedVersion)) {
                // An update of the whole application brought a newer module than the one downloaded before.
                note(false, "存储的逻辑模块比安装的旧，使用安装的模块：" + m.version);
            } else {
                ChosenModule out;
                out.root = runtime::Root::Storage;
                out.moduleSize = m.module.size();
                out.version = m.version;
                out.file = std::move(*stored);
                return out;
            }
        }
    }
    if (!installed) {
        if (why) *why = std::string("no installed module ") + MODULE_FILE;
        return std::nullopt;
    }
    ChosenModule out;
    out.root = runtime::Root::Install;
    out.version = installedVersion;
    out.moduleSize = installed->size();
    if (installedVersion) {
        // The trailer of a signed installed copy is no part of the module.
        out.moduleSize = installed->size() - installedVersion->size() - 2 - ModuleSignature::SIGNATURE_SIZE -
                         ModuleSignature::MAGIC_SIZE;
    }
    out.file = std::move(*installed);
    return out;
}

}  // namespace vt
