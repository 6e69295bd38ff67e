#pragma once
// Class-wide helpers of the framework: logging and log events, file lookup (storage before install folder), the
// server clock offset, random numbers, device checks, throttles, formatting and small conveniences.
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/base/Date.h"
#include "core/base/UtilityEvent.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Fields.h"
#include "platform/amf/Value.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Fn.h"

namespace vt {

struct XmlNode;
class XMLInfo;

// A file or folder found under one of the two roots.
struct FileRef {
    runtime::Root root = runtime::Root::Install;
    std::string path;  // relative to the root
    bool directory = false;
    std::string nativePath() const { return runtime::Files::resolve(root, path); }
    std::optional<runtime::Bytes> read() const { return runtime::Files::read(root, path); }
    bool exists() const { return runtime::Files::exists(root, path); }
};

using UtilityListener = Fn<void(const UtilityEvent&)>;

class Utility {
public:
    // The qualified class name of an object's dynamic type: namespace path, "::", class name.
    static std::string qualifiedClassName(const std::type_info& t);
    template <class T>
    static std::string qualifiedClassName(const T* instance) {
        return instance ? qualifiedClassName(typeid(*instance)) : std::string("null");
    }

    // --- logging
    template <class T>
    static void debug(const T* instance, const std::string& msg) {
        if (!developmentMode()) return;
        debugLine(qualifiedClassName(instance), msg);
    }
    static void debug(const std::string& className, const std::string& msg) {
        if (!developmentMode()) return;
        debugLine(className, msg);
    }
    template <class T>
    static void error(const T* instance, const std::string& msg, const std::optional<std::string>& stackTrace = {}) {
        errorLine(qualifiedClassName(instance), msg, stackTrace);
    }
    static void error(const std::string& className, const std::string& msg,
                      const std::optional<std::string>& stackTrace = {}) {
        errorLine(className, msg, stackTrace);
    }
    // Runs f in a guard: an exception it raises becomes an error line of the owner (prefix + separator + its
    // text, or its text alone without a prefix; the prefix alone, or "unknown exception", for one that is no
    // std::exception) instead of unwinding further. A class name is given as a std::string. False when f threw,
    // for callers with a fallback.
    template <class Owner, class F>
    static bool guarded(const Owner& owner, F&& f, const std::string& prefix = "",
                        const std::string& separator = ": ") {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            error(owner, prefix.empty() ? std::string(e.what()) : prefix + separator + e.what());
        } catch (...) {
            error(owner, prefix.empty() ? std::string("unknown exception") : prefix);
        }
        return false;
    }
    // The same with a fixed message and the exception's text as the error line's stack trace.
    template <class Owner, class F>
    static bool guardedWithTrace(const Owner& owner, F&& f, const std::string& message) {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            error(owner, message, std::string(e.what()));
        } catch (...) {
            error(owner, message);
        }
        return false;
    }
    static void debugStatic(const std::string& strClazz, const std::string& msg);
    static void printByteArray(const std::vector<uint8_t>* btArray);
    static void addEventListener(const std::string& type, const UtilityListener& listener);
    static void removeEventListener(const std::string& type, const UtilityListener& listener);

    // --- files and text
    static std::optional<FileRef> loadFile(const std::optional<std::string>& fullPath);
    static std::map<std::string, FileRef> readAllSubFiles(const std::string& folderPath, bool useStorageDir = false);
    static std::optional<std::string> readJsonString(const std::string& filePath, bool useStorageDir = true);
    static std::string readAppName();
    static std::string trim(const std::string& s);
    // The whole text, white space around it trimmed, as a decimal number; blank text reads as 0; anything
    // else (a number with more after it included) is no number. Callers apply their own default and range.
    static std::optional<double> parseNumber(const std::string& text);
    static int32_t getStringLength(const std::string& str);
    static bool checkEmail(const std::string& email);

    // --- server clock
    static void setServerTime(double time);
    static double getServerTime();
    static Date getServerDate();
    static int32_t getRemainingSecond(double time, double presetSecond);
    static int32_t getRemainingMinute(double time, double presetSecond);
    static bool checkDayTimePoint(double lastTime, int hour, int minute, int second);

    // --- random numbers
    static int32_t randomInt(int32_t min, int32_t max);
    static double randomNumber(double min, double max);
    template <class T>
    static std::optional<T> randomArray(const std::vector<T>& array) {
        if (array.empty()) return std::nullopt;
        if (array.size() == 1) return array[0];
        return array[static_cast<size_t>(randomInt(0, static_cast<int32_t>(array.size()) - 1))];
    }

    // --- device
    static bool isAndroid();
    static bool isIOS();
    // The runtime's platform and version text ("LNX 1,0,0" here); tests set it.
    static std::string runtimeVersion;

    // --- serialization and records
    // Registers T with the AMF3 serializer under its qualified name, package path and class joined with dots
    // ("ruvudoda.RandomBox", "vt.server.ServerContainer").
    template <class T>
    static void registerClassAlias(const std::string& alias) {
        amf::registerClass<T>(alias);
    }
    // The names of T's members (its own and inherited, as fields() lists them), computed once per class.
    template <class T>
    static const std::vector<std::string>& getAllField() {
        static const std::vector<std::string> names = [] {
            T probe{};
            amf::Fields f;
            probe.fields(f);
            std::vector<std::string> out;
            for (size_t i = 0; i < f.size(); ++i) out.emplace_back(f[i].name);
            return out;
        }();
        return names;
    }
    // For every member of src's class that dest's class also has, copies src's value into dest, except null
    // values (zero, false and empty texts are copied).
    static void copyFieldValue(const amf::Typed& src, amf::Typed& dest);
    // obj written as one AMF3 value, then compressed with zlib.
    static std::vector<uint8_t> compressObjToByteArray(const amf::Value& obj);
    // The reverse; the inflated size is bounded by maxDecompressedBytes (a malformed or hostile buffer raises).
    static amf::Value decompressByteArrayToObj(const std::vector<uint8_t>& ba);
    static inline size_t maxDecompressedBytes = size_t{64} << 20;

    // Adds the numeric amounts of dest into src (see the header comment of the source).
    static void mergeHashMapIntegerNumber(std::map<int32_t, amf::Value>& src, const std::map<int32_t, amf::Value>& dest);
    template <class M>
    static int32_t getHashMapLength(const M& map) {
        return static_cast<int32_t>(map.size());
    }
    static int32_t getHashMapLength(const amf::Value& obj);

    // --- throttles, stopwatch, formatting, requests
    static bool checkTimeout(std::unordered_map<std::string, int64_t>& param, const std::string& key, double interval);
    static void beginTimeTracker();
    static void endTimeTracker(const std::string& title = "");
    static std::string getTimeStrFromDate(const Date& date);
    static std::string createURLRequestNoCache(const std::string& url, bool random = false,
                                               const std::string& postfix = "");

    // --- line lists, version files and version comparison (UtilityLists.cpp)
    // The lines of a file: every CR and every LF ends a line; empty lines and lines starting with "#" are
    // dropped; nothing is trimmed. A file that cannot be read gives no lines.
    static std::vector<std::string> resolveResList(const FileRef& file);
    static std::vector<std::string> splitResList(std::string_view bytes);
    // The version for a platform key from the lines of a version file ("key=version" or a default line).
    static std::optional<std::string> resolveLatestVersion(const std::vector<std::string>& list,
                                                           const std::optional<std::string>& platform = std::nullopt);
    // Whether dotted version `local` is older than `server`. A missing server version is never newer; a missing
    // local version is older than any server version.
    static bool isLocalVersionOld(const std::optional<std::string>& local, const std::optional<std::string>& server,
                                  const std::string& seperator = ".");
    // Whether this is a small-memory device (small hero art).
    static bool needSmallRes();
    static inline double totalMemoryMb = -1;                // megabytes; negative until read
    static inline std::string memInfoSource = "/proc/meminfo";  // where the memory table is copied from
    static inline std::string osDescription;                // the device's system description (model last)

    // --- layer names of motion descriptions (UtilityXml.cpp): the "symbolName" of the root's first grandchild,
    // without everything up to its last "/". From XML a missing attribute gives ""; from the tree, nothing.
    static std::optional<std::string> readSymbolName(const XmlNode& tweenXml);
    static std::optional<std::string> readSymbolNameFromXmlInfo(const std::shared_ptr<XMLInfo>& tweenXml);

    // --- state, for tests
    static double serverTimeOffset() { return serverOffset_; }
    static void resetForTests();

private:
    static bool developmentMode();
    static void debugLine(const std::string& className, const std::string& msg);
    static void errorLine(const std::string& className, const std::string& msg,
                          const std::optional<std::string>& stackTrace);
    static void dispatch(const UtilityEvent& e);

    static inline double serverOffset_ = 0;
    static inline int64_t stopwatchStart_ = -1;
};

}  // namespace vt
