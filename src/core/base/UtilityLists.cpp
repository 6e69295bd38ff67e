// Line lists, version files and version comparison of Utility.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "core/base/Utility.h"

namespace vt {

namespace {

// Table key for lines without "=". A line that names this key itself lands in the same slot.
const char* const NULL_PLATFORM_KEY = "NULL_PLATFORM_KEY";

// A version part: read as a number and cut to a whole number; anything that is not a number counts as 0.
double versionPart(const std::string& text) {
    // parseNumber() takes the part as a whole, so "2a" counts as 0 and not as 2.
    const auto v = Utility::parseNumber(text);
    if (!v || !std::isfinite(*v)) return 0;
    return std::trunc(*v);
}

// Gives at least one part: "1.2" split at "." gives "1" and "2", "1..2" has an empty part in the
// middle, and an empty text gives one empty part.
std::vector<std::string> split(const std::string& s, const std::string& sep) {
    std::vector<std::string> parts;
    // An empty separator is found at every position without moving start forward, so the loop
    // below would never end.
    if (sep.empty()) {
        parts.push_back(s);
        return parts;
    }
    size_t start = 0;
    for (size_t p; (p = s.find(sep, start)) != std::string::npos; start = p + sep.size())
        parts.push_back(s.substr(start, p - start));
    parts.push_back(s.substr(start));
    return parts;
}

}  // namespace

std::vector<std::string> Utility::splitResList(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Closes the line that runs from start up to end. The length is tested first, so bytes[start]
    // is not read for an empty line at the end of the text. CR LF needs no special case: the LF
    // closes an empty line, which is dropped. "a\r\n#b\nc" gives "a" and "c".
    auto take = [&](size_t end) {
        if (end > start && bytes[start] != '#') lines.emplace_back(bytes.substr(start, end - start));
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r' || c == '\n') {
            take(i);
            start = i + 1;
        }
    }
    // The last line may have no line end after it.
    take(bytes.size());
    return lines;
}

std::vector<std::string> Utility::resolveResList(const FileRef& file) {
    debugStatic("Utility", "resolveResList file:" + file.nativePath());
    auto bytes = file.read();
    if (!bytes) return {};
    // The view only borrows the buffer; splitResList() copies each line into its own string, so
    // the result outlives bytes.
    return splitResList(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// All lines go into a table first, so for a repeated key, or several default lines, the last one
// wins. An empty list, or one with neither the platform nor a default line, gives nothing.
std::optional<std::string> Utility::resolveLatestVersion(const std::vector<std::string>& list,
                                                         const std::optional<std::string>& platform) {
    if (list.empty()) return std::nullopt;
    std::map<std::string, std::string> table;
    for (const auto& line : list) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            table[NULL_PLATFORM_KEY] = line;
        } else {
            // The value stops at a second "=": in "android=1.2=x" the signs are at 7 and 11, so 11
            // - 7 - 1 = 3 characters, "1.2", are kept.
            size_t next = line.find('=', eq + 1);
            table[line.substr(0, eq)] = line.substr(eq + 1, next == std::string::npos ? std::string::npos : next - eq - 1);
        }
    }
    // A platform that is not listed falls through to the default line.
    if (platform) {
        auto it = table.find(*platform);
        if (it != table.end()) return it->second;
    }
    auto def = table.find(NULL_PLATFORM_KEY);
    if (def == table.end()) return std::nullopt;
    return def->second;
}

bool Utility::isLocalVersionOld(const std::optional<std::string>& local, const std::optional<std::string>& server,
                                const std::string& seperator) {
    if (!server) return false;
    if (!local) return true;
    auto l = split(*local, seperator);
    auto s = split(*server, seperator);
    // The shorter version is filled up with zeros, so "1.2" and "1.2.0" are equal and neither is
    // old.
    size_t n = std::max(l.size(), s.size());
    for (size_t i = 0; i < n; ++i) {
        double a = i < l.size() ? versionPart(l[i]) : 0;
        double b = i < s.size() ? versionPart(s[i]) : 0;
        // The first differing part decides, compared as a number: local "1.9" is older than server
        // "1.10" because 9 < 10, although the text would sort the other way.
        if (a < b) return true;
        if (a > b) return false;
    }
    return false;
}

bool Utility::needSmallRes() {
    if (isAndroid()) {
        // The result is kept in totalMemoryMb. A failed attempt leaves it negative, so the next
        // call tries again.
        if (totalMemoryMb < 0) {
            const char* copyName = "meminfo.txt";
            // An existing copy in storage is used as it is and not refreshed from memInfoSource.
            if (!runtime::Files::exists(runtime::Root::Storage, copyName)) {
                std::ifstream in(memInfoSource, std::ios::binary);
                if (in) {
                    // Read up to the end of the stream and not by size, since files under /proc
                    // commonly report a size of 0.
                    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                    runtime::Files::writeText(copyName, text);
                }
            }
            if (runtime::Files::exists(runtime::Root::Storage, copyName)) {
                FileRef ref{runtime::Root::Storage, copyName, false};
                for (const auto& line : resolveResList(ref)) {
                    if (line.find("MemTotal") == std::string::npos) continue;
                    size_t colon = line.find(':');
                    if (colon == std::string::npos) break;
                    std::string rest = trim(line.substr(colon + 1));
                    // Cuts off the unit; without a space find() gives npos and the whole text
                    // stays. "MemTotal: 524288 kB" leaves "524288", which is 524288 / 1024 = 512
                    // megabytes and still counts as small.
                    rest = rest.substr(0, rest.find(' '));
                    char* end = nullptr;
                    double kb = std::strtod(rest.c_str(), &end);
                    if (end != rest.c_str() && std::isfinite(kb) && kb > 0) totalMemoryMb = kb / 1024;
                    break;
                }
            }
        }
        // Memory that could not be read counts as not small.
        return totalMemoryMb > 0 && totalMemoryMb <= 512;
    }
    if (isIOS()) {
        static const std::set<std::string> smallModels = {
            "iPhone1,1", "iPhone1,2", "iPhone2,1", "iPhone3,1", "iPhone4,1", "iPad1,1", "iPad2,1", "iPad2,2",
            "iPad2,3",   "iPad2,4",   "iPad2,5",   "iPad2,6",   "iPad2,7",   "iPod1,1", "iPod2,1", "iPod3,1",
            "iPod4,1",   "iPod5,1"};
        std::istringstream words(osDescription);
        // Keeps the last word, where the model stands. An empty description leaves last empty,
        // which matches no model.
        std::string word, last;
        while (words >> word) last = word;
        return smallModels.count(last) > 0;
    }
    return false;
}

}  // namespace vt
