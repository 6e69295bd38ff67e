#include "PlayerStore.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Files.h"

namespace fs = std::filesystem;

namespace vt::zone {

namespace {
constexpr const char* kSuffix = ".account";
}

std::string PlayerStore::fileNameOf(const std::string& loginId) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(loginId.size() * 2 + 8);
    for (unsigned char c : loginId) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out + kSuffix;
}

PlayerStore::PlayerStore(std::string folder) : folder_(std::move(folder)) {
    amf::registerClass<ZoneAccount>(ZoneAccount::ALIAS);
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (!fs::is_directory(folder_, ec)) throw StoreError("store folder " + folder_ + " cannot be made");
    for (const auto& e : fs::directory_iterator(folder_, ec)) {
        std::string name = e.path().filename().string();
        if (name.size() <= std::string(kSuffix).size() || !name.ends_with(kSuffix)) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ZoneAccountPtr a;
        try {
            size_t end = 0;
            a = amf::decodeAs<ZoneAccount>(bytes, &end);
            if (a && end != bytes.size()) a = nullptr;
        } catch (const std::exception& ex) {
            throw StoreError("store file " + e.path().string() + " is damaged (" + ex.what() +
                             "); it is left untouched: repair or remove it");
        }
        if (!a || a->loginId.empty() || fileNameOf(a->loginId) != name)
            throw StoreError("store file " + e.path().string() +
                             " is damaged (no account of this name in it); it is left untouched: repair or remove it");
        accounts_[a->loginId] = a;
    }
    if (ec) throw StoreError("store folder " + folder_ + " cannot be read: " + ec.message());
}

ZoneAccountPtr PlayerStore::find(const std::string& loginId) const {
    auto it = accounts_.find(loginId);
    return it == accounts_.end() ? nullptr : it->second;
}

ZoneAccountPtr PlayerStore::findByUserId(const std::string& userId) const {
    for (const auto& [id, a] : accounts_)
        if (a->user && a->user->id == userId) return a;
    return nullptr;
}

ZoneAccountPtr PlayerStore::create(const std::string& loginId) {
    auto a = std::make_shared<ZoneAccount>();
    a->loginId = loginId;
    accounts_[loginId] = a;
    return a;
}

bool PlayerStore::save(const ZoneAccountPtr& account) {
    std::vector<uint8_t> bytes = amf::encodeAs(account);
    std::string path = (fs::path(folder_) / fileNameOf(account->loginId)).string();
    return runtime::Files::writeDurably(path, bytes.data(), bytes.size());
}

bool PlayerStore::nameTaken(const std::string& name) const {
    for (const auto& [id, a] : accounts_)
        if (a->user && a->user->name == name) return true;
    return false;
}

}  // namespace vt::zone
