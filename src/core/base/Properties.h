#pragma once
// The client's own settings: one table of keys and values, kept as one AMF3 object in "game_properties" in
// the storage folder, read at first use and written whole on request. Writes go to a temporary file renamed
// over the old one, so an interrupted write never damages the store; a file that cannot be decoded is set
// aside as "game_properties.damaged" and the client starts with an empty store.
#include <optional>
#include <string>

#include "platform/amf/Value.h"

namespace vt {

class Properties {
public:
    static constexpr const char* FILE_NAME = "game_properties";
    static constexpr const char* DAMAGED_NAME = "game_properties.damaged";

    static Properties& instance();

    // The whole table (an anonymous object).
    const amf::ObjectPtr& data() const { return data_; }
    // The stored value when it is not null; otherwise the default. A stored false, 0 or "" is returned as is.
    amf::Value getProperty(const std::string& key, const amf::Value& defaultValue = amf::Null{}) const;
    void setProperty(const std::string& key, const amf::Value& value, bool needFlush);
    void removeProperty(const std::string& key, bool needFlush);
    bool containsProperty(const std::string& key) const;

    // The logged-in player's user id; selects the per-account keys (id + "@" + key).
    std::optional<std::string> accountId;
    amf::Value getAccountProperty(const std::string& key, const amf::Value& defaultValue = amf::Null{}) const;
    void setAccountProperty(const std::string& key, const amf::Value& value, bool needFlush);
    void removeAccountProperty(const std::string& key, bool needFlush);
    bool containsAccountProperty(const std::string& key) const;

    // Writes the whole table; false (and an error line) when the file could not be written.
    bool flush();

    // Tests: forget the store, so the next instance() reads the file again.
    static void resetForTests();

private:
    Properties();
    std::string accountKey(const std::string& key) const { return *accountId + "@" + key; }

    amf::ObjectPtr data_;
};

}  // namespace vt
