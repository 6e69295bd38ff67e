/*
 * Loads the table once, in the constructor, and then works on it in memory; the settings file is
 * rewritten only when flush encodes the whole table. Changes flush only if asked, so several can
 * share one write. The account methods prefix the key and pass on to the plain ones; while
 * accountId is unset, reads give the default or false and changes are dropped.
 */
#include "core/base/Properties.h"

#include <algorithm>
#include <memory>

#include "core/base/Utility.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Files.h"

namespace vt {

namespace {
std::unique_ptr<Properties>& slot() {
    static std::unique_ptr<Properties> p;
    return p;
}
}  // namespace

Properties& Properties::instance() {
    // The constructor is private, so std::make_unique could not call it.
    if (!slot()) slot().reset(new Properties());
    return *slot();
}

void Properties::resetForTests() { slot().reset(); }

Properties::Properties() : data_(amf::makeObject()) {
    auto bytes = runtime::Files::read(runtime::Root::Storage, FILE_NAME);
    // A missing or empty file just leaves the empty object in place, and nothing is set aside.
    if (!bytes || bytes->empty()) return;
    try {
        amf::Value v = amf::decode(*bytes);
        if (v.isObject()) {
            data_ = v.asObject();
            return;
        }
        Utility::error(this, std::string(FILE_NAME) + " does not hold an object; starting with empty settings");
    } catch (const std::exception& e) {
        Utility::error(this, std::string(FILE_NAME) + " cannot be read (" + e.what() + "); starting with empty settings");
    }
    // Kept for inspection; the next flush writes a fresh store.
    runtime::Files::remove(DAMAGED_NAME);
    // Reached both when decoding throws and when it yields something other than an object.
    runtime::Files::rename(FILE_NAME, DAMAGED_NAME);
}

amf::Value Properties::getProperty(const std::string& key, const amf::Value& defaultValue) const {
    const amf::Value* v = data_->find(key);
    if (!v || v->isNil()) return defaultValue;
    return *v;
}

void Properties::setProperty(const std::string& key, const amf::Value& value, bool needFlush) {
    // Undefined is stored as null, which getProperty and containsProperty treat as absent although
    // the key stays in the table.
    data_->set(key, value.isUndefined() ? amf::Value(amf::Null{}) : value);
    if (needFlush) flush();
}

void Properties::removeProperty(const std::string& key, bool needFlush) {
    // Repeats until nothing is removed, in case the object holds the key more than once.
    while (data_->remove(key)) {
    }
    if (needFlush) flush();
}

bool Properties::containsProperty(const std::string& key) const {
    const amf::Value* v = data_->find(key);
    return v && !v->isNil();
}

amf::Value Properties::getAccountProperty(const std::string& key, const amf::Value& defaultValue) const {
    // Must come before accountKey, which dereferences accountId; id "42" and key "sound" give
    // "42@sound".
    if (!accountId) return defaultValue;
    return getProperty(accountKey(key), defaultValue);
}

void Properties::setAccountProperty(const std::string& key, const amf::Value& value, bool needFlush) {
    if (!accountId) return;
    setProperty(accountKey(key), value, needFlush);
}

void Properties::removeAccountProperty(const std::string& key, bool needFlush) {
    if (!accountId) return;
    removeProperty(accountKey(key), needFlush);
}

bool Properties::containsAccountProperty(const std::string& key) const {
    if (!accountId) return false;
    return containsProperty(accountKey(key));
}

// The setters ignore this result; after a failed write the change stays in memory for the next
// flush.
bool Properties::flush() {
    std::vector<uint8_t> bytes = amf::encode(amf::Value(data_));
    // Files::write goes through a temporary file and a rename: the old store stays whole until the new one is.
    if (runtime::Files::write(FILE_NAME, bytes)) return true;
    Utility::error(this, std::string("cannot write ") + FILE_NAME);
    return false;
}

}  // namespace vt
