#pragma once
// Loads a page file of the classic overlay (help, announcement and activity pages) and hands back the page as an
// overlay display object. Pages are pictures (PNG) and are only ever read as data: a page may have come from the
// content servers into the storage folder, so nothing in it is run, and its name is a file name, never a path.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/base/Utility.h"
#include "platform/overlay/ContentLoader.h"
#include "platform/overlay/DisplayObject.h"

namespace vt {

class LoaderSwf {
public:
    using PageCallback = std::function<void(const overlay::DisplayObjectPtr&)>;

    // Folders of the pages, and the extension every page file has.
    static inline const std::string HELP_FOLDER = "swfs/help/";
    static inline const std::string ANNOUNCEMENT_FOLDER = "swfs/announcement/";
    static std::string activityFolder(const std::string& language) { return "swfs/" + language + "/activity/"; }
    static inline const std::string PAGE_EXTENSION = ".png";

    LoaderSwf();
    ~LoaderSwf();
    LoaderSwf(const LoaderSwf&) = delete;
    LoaderSwf& operator=(const LoaderSwf&) = delete;

    // Reads the whole file and starts loading the page from its bytes. When the load yields a page, fc is
    // called once with it (on a later display frame) and forgotten. A file that cannot be read, or bytes that
    // are no page, call nothing.
    void loaderUrl(const FileRef& file, PageCallback fc);

    // Whether a page name can name a page file: a plain file name, without "/", "\", "..", control characters,
    // and not empty.
    static bool isPageName(const std::string& pageName);
    // The relative path of a page in a folder (folder + name + extension), or nothing for a refused name.
    static std::optional<std::string> pagePath(const std::string& folder, const std::string& pageName);
    // Finds the named page (storage folder first, then the install folder) and loads it; false, with nothing
    // started, for a refused name or a page that is in neither folder.
    bool loadPage(const std::string& folder, const std::string& pageName, PageCallback fc);

private:
    void onComplete(overlay::Event& e);
    void onError(overlay::Event& e);

    overlay::ContentLoaderPtr loader_;
    PageCallback fc_;
};

}  // namespace vt
