/*
 * Turns a content folder into an install folder in stages whose order matters. The output folder
 * is first emptied and marked, then a pool of threads writes font, art, tables, sounds, copied
 * files and motions as separate tasks. Battle art and snapshots follow one after the other on the
 * calling thread, because the snapshots are read back from the files just written. The tasks share
 * only the two folder paths, which they don't change, and make their own rasterizers. Failures
 * travel as exceptions: the small builders add the name of the source file, and the thread pool
 * hands the first one back to the caller.
 */
#include "ContentBuilder.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <future>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ArtBuilder.h"
#include "AtlasPacker.h"
#include "BattleArtBuilder.h"
#include "JsonAmf.h"
#include "MotionWriter.h"
#include "Mp3Synth.h"
#include "TextRaster.h"
#include "core/data/XMLInfo.h"
#include "core/data/XmlDocument.h"
#include "display/anim/InfoMultiLayerMc.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Files.h"
#include "platform/zip/Zip.h"

namespace vt::content {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The built-in texts of the default text table: every one of their characters must be in the font.
const char* const kDefaultTexts[] = {
#define VT_TEXT(key, text) text,
#include "app/text/StringTableChsTexts.inc"
#undef VT_TEXT
};

// Binary mode passes the bytes through untouched, so UTF-8 text and line ends reach the parsers
// exactly as stored.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw ContentError("cannot read " + p.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // One test covers a failed open as well, since a stream that did not open stays in its failed
    // state through the write.
    if (!out) throw ContentError("cannot write " + p.string());
}

void writeString(const fs::path& p, const std::string& text) {
    writeBytes(p, std::vector<uint8_t>(text.begin(), text.end()));
}

// Parser errors carry no file name, so they are rethrown with the path in front. The ContentError
// of readText is not a json::exception and passes through with the path it already has.
json readJson(const fs::path& p) {
    try {
        return json::parse(readText(p));
    } catch (const json::exception& e) {
        throw ContentError(p.string() + ": " + e.what());
    }
}

// Files below dir whose name ends in ext, sorted so the output never depends on the listing order.
std::vector<fs::path> filesUnder(const fs::path& dir, const std::string& ext) {
    std::vector<fs::path> out;
    // A missing folder counts as an empty one, which makes the source folders listed through this
    // function optional. An empty ext takes files of any name.
    if (!fs::is_directory(dir)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && (ext.empty() || e.path().extension() == ext)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// UTF-8 to UTF-16 units; characters beyond the basic plane are left out (the font names glyphs by one unit).
void addUnits(const std::string& s, std::set<char16_t>& out) {
    // Each round decodes one character: the lead byte gives the length and the top bits, and every
    // following byte adds six bits. For the bytes C3 A9, C3 gives length 2 and the value 3, and A9
    // makes it 3 << 6 | 0x29 = 0xE9.
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        size_t len;
        if (c < 0x80) cp = c, len = 1;
        else if ((c >> 5) == 0x6) cp = c & 0x1F, len = 2;
        else if ((c >> 4) == 0xE) cp = c & 0x0F, len = 3;
        else cp = c & 0x07, len = 4;
        // A sequence cut off by the end of the text ends the loop, so the bytes past the end are
        // never read.
        if (i + len > s.size()) break;
        for (size_t k = 1; k < len; ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += len;
        // Control characters are dropped too, so the line breaks of a character list don't become
        // glyphs. Surrogate values are refused because one alone is not a character.
        if (cp >= 0x20 && cp < 0xFFFF && !(cp >= 0xD800 && cp < 0xE000)) out.insert(char16_t(cp));
    }
}

// A compact XML tree with every child built and the parsed XML let go: what a snapshot must carry, since the
// reader has no XML to build children from.
void buildTree(XMLInfo& info) {
    // The children have to be built before this node's XML is dropped, and the recursion finishes
    // each subtree first.
    const auto children = info.readChildren();
    for (auto& c : *children) buildTree(*c);
    info.xml = XmlNode{};
}

// Runs every task, `jobs` at a time; the first failure is rethrown once all have stopped.
void runAll(std::vector<std::function<void()>> tasks, unsigned jobs) {
    std::atomic<size_t> next{0};
    std::mutex lock;
    std::exception_ptr failure;
    auto worker = [&] {
        // The atomic counter gives every index to exactly one worker, so tasks start in list order
        // but may finish in any order.
        for (size_t i; (i = next++) < tasks.size();) {
            try {
                tasks[i]();
            } catch (...) {
                std::lock_guard<std::mutex> g(lock);
                // Only the first exception is kept. A failure does not cancel anything: the
                // workers go on taking tasks until the list is used up.
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    // The calling thread is a worker too, so jobs = 4 starts three threads, and 0 or 1 runs
    // everything on the caller.
    for (unsigned k = 1; k < std::max(1u, jobs); ++k) threads.emplace_back(worker);
    worker();
    // The workers use this function's locals by reference, so all must be joined before it returns
    // or throws. After the joins, failure can be read without the lock.
    for (auto& t : threads) t.join();
    if (failure) std::rethrow_exception(failure);
}

std::string where(const fs::path& p, const std::exception& e) { return p.string() + ": " + e.what(); }

}  // namespace

ContentBuilder::ContentBuilder(fs::path contentDir, fs::path outDir)
    : content_(std::move(contentDir)), out_(std::move(outDir)) {}

void ContentBuilder::prepareOutput() {
    if (!fs::is_directory(content_)) throw ContentError("no content folder: " + content_.string());
    if (fs::exists(out_)) {
        // An existing empty folder is accepted without a marker. A plain file at this path counts
        // as not empty and cannot contain a marker, so it is refused rather than deleted.
        const bool empty = fs::is_directory(out_) && fs::directory_iterator(out_) == fs::directory_iterator();
        if (!empty && !fs::exists(out_ / MARKER))
            throw ContentError(out_.string() + " exists and was not made by the content generator: not emptied");
        fs::remove_all(out_);
    }
    fs::create_directories(out_);
    // Marking the folder before anything else is written means that a build which fails halfway
    // leaves a folder the next run may empty again.
    writeMarker();
}

void ContentBuilder::writeMarker() const {
    writeString(out_ / MARKER, "made by content-gen from the sources in content/; rebuilt on every change\n");
}

std::u16string ContentBuilder::fontCharacters() const {
    // The set removes duplicates and keeps the units in ascending order, so the resulting string
    // does not depend on the order in which the sources are read.
    std::set<char16_t> units;
    for (const char* t : kDefaultTexts) addUnits(t, units);
    if (fs::exists(content_ / "font" / "chars.txt")) addUnits(readText(content_ / "font" / "chars.txt"), units);
    std::set<std::string> texts;
    // Whole texts are gathered in a set first, so a text repeated across the tables is decoded
    // only once.
    for (const auto& p : filesUnder(content_ / "data", ".json")) collectTexts(readJson(p), texts);
    for (const auto& t : texts) addUnits(t, units);
    return std::u16string(units.begin(), units.end());
}

void ContentBuilder::buildFont(unsigned jobs) const {
    const std::u16string chars = fontCharacters();
    // Glyphs are drawn in slices side by side, each with fonts of its own, then packed in character order.
    const size_t slices = std::max<size_t>(1, std::min<size_t>(jobs, chars.size() / 64 + 1));
    // One list per slice, sized before the threads start: task k touches only parts[k], so no lock
    // is needed. With 100 characters and 8 jobs there are min(8, 100 / 64 + 1) = 2 slices; with no
    // characters there is still one.
    std::vector<std::vector<Sprite>> parts(slices);
    std::vector<std::function<void()>> work;
    for (size_t k = 0; k < slices; ++k)
        work.push_back([&, k] {
            TextRaster text;
            // Slice k takes every slices-th character starting at k, which spreads neighbouring
            // characters over all slices.
            for (size_t i = k; i < chars.size(); i += slices) {
                image::Bitmap g = text.glyph(uint16_t(chars[i]), FONT_PIXELS);
                if (g.empty()) continue;  // the system font has no such character: the text widget skips it
                // The sprite is named by its unit in decimal, so "A" becomes "65". The sort below
                // parses this name back into a number.
                parts[k].push_back({std::to_string(unsigned(chars[i])), std::move(g), std::nullopt});
            }
        });
    // This already runs inside a task of build, so the threads started here come on top of those
    // of the outer pool.
    runAll(std::move(work), unsigned(slices));
    std::vector<Sprite> glyphs;
    for (auto& part : parts)
        for (auto& g : part) glyphs.push_back(std::move(g));
    // Joining the slices leaves the characters interleaved. They are compared as numbers because
    // as text "100" would come before "65".
    std::sort(glyphs.begin(), glyphs.end(), [](const Sprite& a, const Sprite& b) { return std::stoul(a.name) < std::stoul(b.name); });
    AtlasPacker::write(out_ / "ui_assets" / "font", "font", glyphs);
}

void ContentBuilder::buildData(const fs::path& p) const {
    try {
        const auto rel = fs::relative(p, content_ / "data");
        const auto bytes = amf::encode(jsonToAmf(readJson(p)));
        writeBytes(out_ / "data_bin" / rel.parent_path() / rel.stem(), bytes);
    } catch (const ContentError&) {
        // A ContentError already names its file, so it goes on unchanged. This handler must stand
        // before the general one, which would catch it as well and add the path a second time.
        throw;
    } catch (const std::exception& e) {
        throw ContentError(where(p, e));
    }
}

void ContentBuilder::buildSound(const fs::path& p) const {
    try {
        const json s = readJson(p);
        // The output name comes from the "file" member, not from the name of the JSON file. If
        // "file" is absent, at() throws and the error is reported with the source path.
        writeBytes(out_ / "musics" / (s.at("file").get<std::string>() + ".mp3"), Mp3Synth::encode(Mp3Synth::render(s)));
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& e) {
        throw ContentError(where(p, e));
    }
}

void ContentBuilder::copyFiles() const {
    const fs::path base = content_ / "files";
    for (const auto& p : filesUnder(base, "")) {
        // Paths are kept relative to files/, so files/a/b.xml lands in a/b.xml directly below the
        // output folder.
        const auto target = out_ / fs::relative(p, base);
        fs::create_directories(target.parent_path());
        fs::copy_file(p, target, fs::copy_options::overwrite_existing);
    }
}

void ContentBuilder::buildMotions() const {
    for (const auto& p : filesUnder(content_ / "motions" / "actions", ".json")) {
        try {
            // A UI motion takes its name from its source file, whereas a movie below names its
            // target folder itself, relative to the output folder.
            writeString(out_ / "ui_assets" / "actions" / (p.stem().string() + ".xml"), MotionWriter::motionXml(readJson(p)));
        } catch (const std::exception& e) {
            throw ContentError(where(p, e));
        }
    }
    for (const auto& p : filesUnder(content_ / "motions" / "movies", ".json")) {
        try {
            const json movie = readJson(p);
            MotionWriter::writeMovie(out_ / movie.at("folder").get<std::string>(), movie);
        } catch (const std::exception& e) {
            throw ContentError(where(p, e));
        }
    }
}

void ContentBuilder::buildSnapshots() const {
    // The snapshots are made by the client's own readers, pointed at the folder just written and at an empty
    // storage folder, so a snapshot always says what the folders say.
    const fs::path storage = out_.parent_path() / (out_.filename().string() + ".empty-storage");
    // A run that threw before reaching the end of this method leaves this folder behind, so it is
    // cleared before use.
    fs::remove_all(storage);
    fs::create_directories(storage);
    // The loaders below are given only relative paths, so the folders must be set before the first
    // of them runs.
    runtime::Folders::setInstallDir(out_.string());
    runtime::Folders::setStorageDir(storage.string());

    UIXmlInfoManager::init(false);
    // A fresh object receives just the two maps, and it is this object that is encoded, not the
    // shared instance.
    auto ui = std::make_shared<UIXmlInfoManager>();
    ui->mapCommonInfo = UIXmlInfoManager::instance().mapCommonInfo;
    ui->mapCommonInfoMulti = UIXmlInfoManager::instance().mapCommonInfoMulti;
    writeBytes(out_ / UIXmlInfoManager::SNAPSHOT, amf::encode(amf::Value(ui)));

    auto login = amf::makeObject("vt.game.LoginXmlInfoManager");
    login->setDynamic(false);
    for (const auto& [field, folder] : std::vector<std::pair<std::string, std::string>>{
             {"infoLoading", "loading"}, {"infoLoadingLoop", "loading_loop"}, {"infoLogo", "logo"}, {"infoLogoLoop", "logo_loop"}}) {
        // Checking here turns a missing start-up animation into an error that names the folder,
        // before the loader is asked for it.
        if (!fs::exists(out_ / "art_assets/common" / folder / "config.xml"))
            throw ContentError("start-up animation folder missing: art_assets/common/" + folder);
        login->addSealed(field, amf::Value(MultiLayerMc::loadXmlInfoFromPath("art_assets/common/" + folder)));
    }
    const auto loginBytes = amf::encode(amf::Value(login));
    // This snapshot and those of the scenes are compressed before writing, while the UI cache
    // above is written as plain AMF.
    writeBytes(out_ / "art_assets/common/LoginXmlInfoManager.amf3", zip::compress(loginBytes));

    const fs::path scenes = out_ / "art_assets" / "scenes";
    if (fs::is_directory(scenes)) {
        for (const auto& e : fs::directory_iterator(scenes)) {
            if (!e.is_directory()) continue;
            const std::string name = e.path().filename().string();
            const std::string url = "art_assets/scenes/" + name;
            std::string xmlName;
            for (const auto& f : fs::directory_iterator(e.path())) {
                const std::string fn = f.path().filename().string();
                // The search starts at position 1, so a file called just ".xml" is not taken. Of
                // several candidates the smallest name wins, whatever order the folder is listed
                // in: a.xml is chosen over b.xml.
                if (f.is_regular_file() && fn.find(".xml", 1) != std::string::npos && (xmlName.empty() || fn < xmlName))
                    xmlName = fn;
            }
            if (xmlName.empty()) throw ContentError("scene " + name + " has no stage description");
            auto doc = XmlDocument::parse(readText(e.path() / xmlName));
            auto stage = std::make_shared<XMLInfo>(doc->root());
            // This must happen before the stage is encoded, as the encoded tree has to hold its
            // children already.
            buildTree(*stage);
            auto mcs = amf::makeObject();
            const fs::path anims = e.path() / "animations";
            if (fs::is_directory(anims)) {
                std::vector<fs::path> subs;
                for (const auto& a : fs::directory_iterator(anims))
                    if (a.is_directory()) subs.push_back(a.path());
                std::sort(subs.begin(), subs.end());
                for (const auto& a : subs) {
                    const std::string mc = a.filename().string();
                    const std::string rel = url + "/animations/" + mc;
                    // An animation folder with its own config.xml is a single movie. Otherwise
                    // each of its subfolders is loaded as a movie, and they are grouped in one
                    // object under their folder names.
                    if (fs::exists(a / "config.xml")) {
                        mcs->members.emplace_back(mc, amf::Value(MultiLayerMc::loadXmlInfoFromPath(rel)));
                        continue;
                    }
                    auto clip = amf::makeObject();
                    for (const auto& m : fs::directory_iterator(a))
                        if (m.is_directory())
                            clip->members.emplace_back(m.path().filename().string(),
                                                       amf::Value(MultiLayerMc::loadXmlInfoFromPath(rel + "/" + m.path().filename().string())));
                    mcs->members.emplace_back(mc, amf::Value(clip));
                }
            }
            auto info = amf::makeObject("vt.scene.SceneInfo", {{"name", amf::Value(name)},
                                                               {"sceneUrl", amf::Value(url)},
                                                               {"xmlUrl", amf::Value(url + "/" + xmlName)},
                                                               {"mapTextureToAtlasName", amf::Value(amf::makeObject())},
                                                               {"xmlInfoStage", amf::Value(stage)},
                                                               {"mapMcInfo", amf::Value(mcs)}});
            info->setDynamic(false);
            writeBytes(e.path() / "stage.amf3", zip::compress(amf::encode(amf::Value(info))));
        }
    }
    fs::remove_all(storage);
}

void ContentBuilder::build(unsigned jobs) {
    prepareOutput();
    std::vector<std::function<void()>> tasks;
    // The font first: it is the longest single job.
    tasks.push_back([this, jobs] { buildFont(jobs); });
    for (const auto& p : filesUnder(content_ / "art", ".json")) {
        // Each atlas (and each single picture of a list of them) draws with fonts of its own, so they are
        // drawn side by side.
        const json art = readJson(p);
        // The path is captured by value because the tasks run after this loop has ended. The tasks
        // below copy the JSON for the same reason.
        auto draw = [p, this](const json& what, bool single) {
            try {
                TextRaster text;
                std::mutex textLock;
                ArtBuilder builder(text, textLock);
                if (single) builder.buildFile(what, out_);
                else builder.build(what, out_);
            } catch (const ContentError&) {
                throw;
            } catch (const std::exception& e) {
                throw ContentError(where(p, e));
            }
        };
        // A "files" array becomes one task per picture, so a long list is spread over the threads.
        // Any other description is drawn as a whole in one task.
        if (auto files = art.find("files"); files != art.end() && files->is_array())
            for (const auto& f : *files) tasks.push_back([draw, f] { draw(f, true); });
        else
            tasks.push_back([draw, art] { draw(art, false); });
    }
    for (const auto& p : filesUnder(content_ / "data", ".json")) tasks.push_back([p, this] { buildData(p); });
    for (const auto& p : filesUnder(content_ / "sounds", ".json")) tasks.push_back([p, this] { buildSound(p); });
    tasks.push_back([this] { copyFiles(); });
    tasks.push_back([this] { buildMotions(); });
    // Returns only when every task has finished, and throws if one failed, so the steps below
    // never run on a partly written folder.
    runAll(std::move(tasks), jobs);
    BattleArtBuilder(content_, out_).build();
    buildSnapshots();
    // Written again at the end: the build takes the marker's time as the time the folder was complete.
    writeMarker();
}

}  // namespace vt::content
