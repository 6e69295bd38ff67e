#include "display/classic/LoaderSwf.h"

#include "core/res/PictureName.h"

namespace vt {

LoaderSwf::LoaderSwf() : loader_(overlay::ContentLoader::create()) {
    loader_->addEventListener(overlay::Event::COMPLETE, overlay::Listener(this, &LoaderSwf::onComplete));
    loader_->addEventListener(overlay::Event::IO_ERROR, overlay::Listener(this, &LoaderSwf::onError));
}

LoaderSwf::~LoaderSwf() {
    // A load still under way outlives this loader; it must not call back into it.
    loader_->removeEventListener(overlay::Event::COMPLETE, overlay::Listener(this, &LoaderSwf::onComplete));
    loader_->removeEventListener(overlay::Event::IO_ERROR, overlay::Listener(this, &LoaderSwf::onError));
}

void LoaderSwf::loaderUrl(const FileRef& file, PageCallback fc) {
    if (file.directory) return;
    std::optional<runtime::Bytes> bytes = file.read();
    if (!bytes) return;
    fc_ = std::move(fc);
    loader_->loadBytes(std::move(*bytes));
}

void LoaderSwf::onComplete(overlay::Event&) {
    overlay::DisplayObjectPtr page = loader_->content();
    if (!page || !fc_) return;
    // The callback is called once; it may drop this loader, so nothing of it is touched afterwards.
    PageCallback fc = std::move(fc_);
    fc_ = nullptr;
    fc(page);
}

void LoaderSwf::onError(overlay::Event&) {
    // A failed load is ignored: no call, no message.
}

bool LoaderSwf::isPageName(const std::string& pageName) { return PictureName::isFileName(pageName); }

std::optional<std::string> LoaderSwf::pagePath(const std::string& folder, const std::string& pageName) {
    if (!isPageName(pageName)) {
        Utility::debug(std::string("vt::LoaderSwf"), "页面名无效，不是文件名：" + pageName);
        return std::nullopt;
    }
    return folder + pageName + PAGE_EXTENSION;
}

bool LoaderSwf::loadPage(const std::string& folder, const std::string& pageName, PageCallback fc) {
    std::optional<std::string> path = pagePath(folder, pageName);
    if (!path) return false;
    std::optional<FileRef> file = Utility::loadFile(*path);
    if (!file || file->directory) return false;
    loaderUrl(*file, std::move(fc));
    return true;
}

}  // namespace vt
