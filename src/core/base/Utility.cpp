/*
 * Static helpers for logging, file lookup, text checks, server time, random numbers, and copying
 * or packing AMF values. Log calls write to the console and then hand an event to dispatch, which
 * runs the listeners subscribed to its type. Server time is the device clock minus one offset
 * stored by setServerTime, and the countdown and daily reset checks read it through getServerTime.
 * In loadFile and readAllSubFiles a storage file wins over an install file of the same name. The
 * offset, the stopwatch and the listener lists are shared state, which resetForTests clears.
 */
#include "core/base/Utility.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/base/CoreConstant.h"
#include "core/data/XmlDocument.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/IntCut.h"
#include "platform/runtime/Random.h"
#include "platform/zip/Zip.h"

namespace vt {

std::string Utility::runtimeVersion = "LNX 1,0,0";

namespace {
// The map is a function-local static, so it exists from the first call on, even if that comes
// while other static objects are still being built.
std::unordered_map<std::string, std::vector<UtilityListener>>& listeners() {
    static std::unordered_map<std::string, std::vector<UtilityListener>> l;
    return l;
}
}  // namespace

// Turns the C++ name into a dotted package, "::" and the class: vt::amf::Value becomes
// "vt.amf::Value". A name without a namespace is returned unchanged, and if demangling fails the
// raw type name is used.
std::string Utility::qualifiedClassName(const std::type_info& t) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer that the caller owns, hence std::free as the
    // deleter.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    std::string full = (status == 0 && d) ? d.get() : t.name();
    // Template arguments are not part of the class name.
    size_t lt = full.find('<');
    std::string head = lt == std::string::npos ? full : full.substr(0, lt);
    size_t cut = head.rfind("::");
    if (cut == std::string::npos) return full;
    std::string pkg = head.substr(0, cut);
    for (size_t p; (p = pkg.find("::")) != std::string::npos;) pkg.replace(p, 2, ".");
    return pkg + "::" + full.substr(cut + 2);
}

bool Utility::developmentMode() { return CoreConstant::DEVELOPMENT_MODE; }

// Runs the listeners in the order they subscribed. One that throws does not stop those after it,
// and one removed during the event is still called this time, since the loop walks the copy.
void Utility::dispatch(const UtilityEvent& e) {
    auto it = listeners().find(e.type);
    if (it == listeners().end()) return;
    auto copy = it->second;  // a listener may subscribe or leave while the event runs
    for (auto& l : copy) {
        try {
            l(e);
        } catch (...) {
            // Logging never fails its caller.
        }
    }
}

void Utility::debugLine(const std::string& className, const std::string& msg) {
    std::string line = runtime::Threads::isMainThread() ? "" : "[------Worker------]";
    line += className + ": " + msg;
    runtime::Console::write(line);
    // The event carries the bare message; the class name and the worker mark go to the console
    // only.
    dispatch({UtilityEvent::DEBUG, msg, std::nullopt});
}

void Utility::errorLine(const std::string& className, const std::string& msg,
                        const std::optional<std::string>& stackTrace) {
    std::string line = "[ERROR]" + className + ": " + msg;
    if (stackTrace) line += "\n" + *stackTrace;
    runtime::Console::write(line);
    dispatch({UtilityEvent::ERROR, msg, stackTrace});
}

void Utility::debugStatic(const std::string& strClazz, const std::string& msg) {
    // Outside development mode both the console line and the event are dropped, unlike in
    // debugLine, which has no such test.
    if (!developmentMode()) return;
    runtime::Console::write(strClazz + ":" + msg);
    dispatch({UtilityEvent::DEBUG, msg, std::nullopt});
}

void Utility::printByteArray(const std::vector<uint8_t>* btArray) {
    if (!btArray) {
        runtime::Console::write("null");
        return;
    }
    std::string line = std::to_string(btArray->size()) + " [";
    for (size_t i = 0; i < btArray->size(); ++i) {
        if (i) line += ",";
        // Bytes are shown signed, so {1, 255} prints as "2 [1,-1]".
        line += std::to_string(static_cast<int>(static_cast<int8_t>((*btArray)[i])));
    }
    runtime::Console::write(line + "]");
}

void Utility::addEventListener(const std::string& type, const UtilityListener& listener) {
    auto& v = listeners()[type];
    // An equal listener is kept once per type, so subscribing twice does not make it run twice.
    for (auto& l : v)
        if (l == listener) return;
    v.push_back(listener);
}

void Utility::removeEventListener(const std::string& type, const UtilityListener& listener) {
    auto it = listeners().find(type);
    if (it == listeners().end()) return;
    auto& v = it->second;
    for (auto i = v.begin(); i != v.end(); ++i)
        if (*i == listener) {
            // The erase invalidates i, so the loop must end here. Nothing is missed, because
            // addEventListener keeps no duplicates.
            v.erase(i);
            return;
        }
}

std::optional<FileRef> Utility::loadFile(const std::optional<std::string>& fullPath) {
    if (!fullPath) return std::nullopt;
    // Storage is asked first, so a file there hides the install file with the same path.
    for (runtime::Root r : {runtime::Root::Storage, runtime::Root::Install}) {
        if (runtime::Files::exists(r, *fullPath)) return FileRef{r, *fullPath, runtime::Files::isDirectory(r, *fullPath)};
    }
    return std::nullopt;
}

std::map<std::string, FileRef> Utility::readAllSubFiles(const std::string& folderPath, bool useStorageDir) {
    std::map<std::string, FileRef> out;
    auto add = [&](runtime::Root r) {
        for (const auto& e : runtime::Files::list(r, folderPath)) {
            std::string rel = folderPath.empty() ? e.name
                              : (folderPath.back() == '/' ? folderPath + e.name : folderPath + "/" + e.name);
            // The key is the bare name, without the folder. Storage is listed after install, so
            // its entry replaces an install entry of the same name.
            out[e.name] = FileRef{r, rel, e.isDirectory};
        }
    };
    add(runtime::Root::Install);
    if (useStorageDir) add(runtime::Root::Storage);
    return out;
}

// Returns the raw text without parsing it. A missing path, a folder and a failed read all end in
// the same log line and an empty result.
std::optional<std::string> Utility::readJsonString(const std::string& filePath, bool /*useStorageDir*/) {
    auto f = loadFile(filePath);
    std::optional<runtime::Bytes> bytes;
    if (f && !f->directory) bytes = f->read();
    if (!bytes) {
        debug(std::string("vt::Utility"), "指定的文件不存在，无法读取json对象，" + filePath);
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

std::string Utility::readAppName() {
    // The application descriptor: "application.xml" in the install folder.
    // Only a child of the root counts: file types and icons nest "name" elements of their own.
    auto text = runtime::Files::readText(runtime::Root::Install, "application.xml");
    if (text) {
        try {
            XmlNode root = XmlDocument::parse(*text)->root();
            for (auto c = root.node.first_child(); c; c = c.next_sibling())
                if (XmlDocument::localName(c) == std::optional<std::string>("name")) return c.text().get();
        } catch (const XmlError&) {
            // A damaged descriptor names nothing.
        }
    }
    // Reached when the descriptor is absent, is damaged or has no "name" directly under its root.
    return "RuvuDoda";
}

std::string Utility::trim(const std::string& s) {
    auto isSpace = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    size_t b = 0, e = s.size();
    while (b < e && isSpace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && isSpace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Blank text counts as 0, while text with anything left after the number gives nothing: " 12 " is
// 12, "12px" is empty. strtod also accepts "inf" and "nan", so callers that need a finite value
// must test for it, as patternValue does.
std::optional<double> Utility::parseNumber(const std::string& text) {
    // strtod skips leading spaces but not trailing ones, which would fail the end test below.
    const std::string t = trim(text);
    if (t.empty()) return 0.0;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size()) return std::nullopt;
    return v;
}

int32_t Utility::getStringLength(const std::string& str) {
    // GB2312 width: one byte per ASCII character, two per other character.
    int32_t n = 0;
    for (size_t i = 0; i < str.size();) {
        unsigned char c = static_cast<unsigned char>(str[i]);
        // The lead byte gives the length of the UTF-8 sequence: 0xE4 >> 4 is 0xE, so three bytes
        // are skipped and two columns counted. A stray continuation byte advances by one, so the
        // loop moves on even through malformed text.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        n += c < 0x80 ? 1 : 2;
        i += len;
    }
    return n;
}

bool Utility::checkEmail(const std::string& email) {
    // One pass over the text: a recursive regular-expression matcher runs out of stack on a long typed text.
    auto isPartChar = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    };
    // The number of dot-joined non-empty parts of [from, to), or 0 when the range is not such a list.
    auto countParts = [&](size_t from, size_t to) {
        size_t parts = 0, len = 0;
        for (size_t i = from; i < to; ++i) {
            const unsigned char c = static_cast<unsigned char>(email[i]);
            if (c == '.') {
                // An empty part spoils the whole range: "a..b" and ".a" stop here, and a trailing
                // dot is caught by the final length test.
                if (len == 0) return size_t(0);
                ++parts;
                len = 0;
            } else if (isPartChar(c)) {
                ++len;
            } else {
                return size_t(0);
            }
        }
        return len == 0 ? size_t(0) : parts + 1;
    };
    const size_t at = email.find('@');
    if (at == std::string::npos) return false;
    return countParts(0, at) >= 1 && countParts(at + 1, email.size()) >= 2;
}

// Stores how far the device clock is ahead of the server. With the device at 10000 and time 9000
// the offset is 1000, so at device time 12000 getServerTime gives 11000.
void Utility::setServerTime(double time) {
    // An infinite time from a damaged reply is ignored like a non-positive one (NaN fails the test by itself).
    if (time > 0 && std::isfinite(time)) serverOffset_ = static_cast<double>(runtime::Clock::deviceMs()) - time;
}

double Utility::getServerTime() { return static_cast<double>(runtime::Clock::deviceMs()) - serverOffset_; }

Date Utility::getServerDate() { return Date(getServerTime()); }

// Seconds left of a span of presetSecond that began at time, in milliseconds. With 60 seconds
// preset and 25500 ms gone, 34.5 rounds up to 35. The result is negative once the span is over by
// a second or more.
int32_t Utility::getRemainingSecond(double time, double presetSecond) {
    // Times come from server records: a far or damaged one is clamped, not converted out of range.
    return runtime::cutToInt32(std::ceil((presetSecond * 1000 - (getServerTime() - time)) / 1000));
}

int32_t Utility::getRemainingMinute(double time, double presetSecond) {
    // Rounds the already rounded seconds up again, so 61 seconds left show as 2 minutes. Dividing
    // by 60.0 keeps the fraction that ceil needs.
    return runtime::cutToInt32(std::ceil(getRemainingSecond(time, presetSecond) / 60.0));
}

// Tells whether the daily point passed between lastTime and now. For a 05:00 point at 03:00,
// today's point is still ahead, so yesterday's 05:00 is used, and a lastTime of yesterday 04:00
// gives true. Both comparisons are strict: a time exactly on the point does not count.
bool Utility::checkDayTimePoint(double lastTime, int hour, int minute, int second) {
    double now = getServerTime();
    // The day is the server's: a device clock a day off must not move the reset.
    runtime::LocalTime today = runtime::Calendar::local(static_cast<int64_t>(now));
    double point = static_cast<double>(runtime::Calendar::fromLocal(today.year, today.month, today.day, hour, minute, second));
    if (point > now)
        point = static_cast<double>(runtime::Calendar::fromLocal(today.year, today.month, today.day - 1, hour, minute, second));
    return lastTime < point && point < now;
}

// Both ends can be drawn: for 1 to 6, a random value of 0.5 gives floor(3) + 1 = 4. The clamp
// orders its own bounds, since std::clamp requires low <= high and the arguments may come
// reversed.
int32_t Utility::randomInt(int32_t min, int32_t max) {
    // Added in double: the offset alone can pass the int range when the span is wider than half of it.
    const double v = std::floor(runtime::Random::next() * (static_cast<double>(max) - min + 1)) + min;
    return static_cast<int32_t>(std::clamp(v, static_cast<double>(std::min(min, max)), static_cast<double>(std::max(min, max))));
}

double Utility::randomNumber(double min, double max) { return runtime::Random::next() * (max - min) + min; }

// Both platform tests search runtimeVersion, whose initial value matches neither, so they answer
// false until it is set to another text.
bool Utility::isAndroid() { return runtimeVersion.find("AND") != std::string::npos; }
bool Utility::isIOS() { return runtimeVersion.find("IOS") != std::string::npos; }

// For every key of dest whose value is a number: src[key] = dest[key] + src[key] when src holds a number there,
// else dest[key]. dest is not changed.
void Utility::mergeHashMapIntegerNumber(std::map<int32_t, amf::Value>& src, const std::map<int32_t, amf::Value>& dest) {
    // With src {1: 2} and dest {1: 5, 2: 3}, src ends as {1: 7, 2: 3}. Keys found only in src stay
    // as they are.
    for (const auto& [key, v] : dest) {
        if (!v.isNumber()) continue;
        auto it = src.find(key);
        if (it != src.end() && it->second.isNumber())
            it->second = amf::Value(v.toNumber() + it->second.toNumber());
        else
            src[key] = v;
    }
}

// Copies members by name between records that may differ in type, by encoding each source member
// to AMF and letting the target member read it back. Members without a counterpart are skipped.
void Utility::copyFieldValue(const amf::Typed& src, amf::Typed& dest) {
    amf::Fields from, to;
    const_cast<amf::Typed&>(src).fields(from);  // fields() only lists members; writing never changes them
    dest.fields(to);
    std::vector<uint8_t> buf;
    for (size_t i = 0; i < from.size(); ++i) {
        int j = to.find(from[i].name, i);
        if (j < 0) continue;
        buf.clear();
        {
            amf::Writer w(buf);
            from[i].write(w, from[i].addr);
        }
        // A null or undefined source member leaves the target's present value in place instead of
        // clearing it.
        if (buf.empty() || buf[0] == amf::marker::Null || buf[0] == amf::marker::Undefined) continue;
        amf::Reader r(buf);
        to[static_cast<size_t>(j)].read(r, to[static_cast<size_t>(j)].addr);
    }
}

// Encodes first and compresses second; decompressByteArrayToObj undoes the steps in reverse order
// and passes maxDecompressedBytes as the limit for the unpacked size.
std::vector<uint8_t> Utility::compressObjToByteArray(const amf::Value& obj) { return zip::compress(amf::encode(obj)); }

amf::Value Utility::decompressByteArrayToObj(const std::vector<uint8_t>& ba) {
    return amf::decode(zip::uncompress(ba, maxDecompressedBytes));
}

int32_t Utility::getHashMapLength(const amf::Value& obj) {
    if (obj.isObject()) return static_cast<int32_t>(obj.asObject()->size());
    // Named and indexed entries both count: one named and three dense entries give 4.
    if (obj.isArray()) return static_cast<int32_t>(obj.asArray()->assoc.size() + obj.asArray()->dense.size());
    if (obj.type() == amf::Type::Dictionary) return static_cast<int32_t>(obj.asDictionary()->entries.size());
    return 0;
}

bool Utility::checkTimeout(std::unordered_map<std::string, int64_t>& param, const std::string& key, double interval) {
    auto it = param.find(key);
    if (it == param.end()) {
        param[key] = 0;
        return true;
    }
    int64_t now = runtime::Clock::processMs();
    // A refused call leaves the stamp alone, so frequent calls do not postpone the next success:
    // with a stamp of 1000 and interval 500, 1400 is refused and 1500 accepted.
    if (static_cast<double>(now - it->second) >= interval) {
        it->second = now;
        return true;
    }
    return false;
}

void Utility::beginTimeTracker() { stopwatchStart_ = runtime::Clock::processMs(); }

void Utility::endTimeTracker(const std::string& title) {
    // The start is not reset, so several calls after one beginTimeTracker all measure from the
    // same moment.
    debugStatic("", "【" + title + "】的时间间隙:" + std::to_string(runtime::Clock::processMs() - stopwatchStart_));
}

std::string Utility::getTimeStrFromDate(const Date& date) {
    runtime::LocalTime l = date.local();
    char buf[64];
    // Months are counted from 0, hence the + 1. Only hours and minutes are padded: 5 March 2024,
    // 09:07 gives "2024/3/5 09:07".
    std::snprintf(buf, sizeof buf, "%d/%d/%d %02d:%02d", l.year, l.month + 1, l.day, l.hours, l.minutes);
    return buf;
}

std::string Utility::createURLRequestNoCache(const std::string& url, bool random, const std::string& postfix) {
    std::string address = url + "?";
    if (random) {
        char buf[32];
        // Seventeen significant digits tell any two doubles apart, so different random values give
        // different addresses. The postfix is ignored in this branch.
        std::snprintf(buf, sizeof buf, "%.17g", runtime::Random::next());
        address += buf;
    } else {
        address += postfix;
    }
    debugStatic("Utility", "createURLRequestNoCache, url:" + address);
    return address;
}

void Utility::resetForTests() {
    serverOffset_ = 0;
    stopwatchStart_ = -1;
    listeners().clear();
}

}  // namespace vt
