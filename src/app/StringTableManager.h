#pragma once
// The text table of the current language. Until a language's table is loaded, the entries the framework
// needs answer their default (Chinese) texts.
#include <map>
#include <string>

namespace vt {

class StringTableManager {
public:
    static StringTableManager& instance();

    // The entry's text; "" for a key the table does not hold.
    std::string getValue(const std::string& key) const;
    // Replaces the entries (a loaded language table); keys it lacks keep their defaults.
    void setEntries(const std::map<std::string, std::string>& entries);

private:
    StringTableManager();
    std::map<std::string, std::string> entries_;
};

}  // namespace vt
