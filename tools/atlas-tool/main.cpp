// atlas-tool: writes the atlas XML beside each sprite-sheet JSON.
//
//   atlas-tool [--image-ext .png] FOLDER|FILE.json ...
//
// A folder F converts F/<last part of F>.json (each art folder holds one sheet named after it); a .json file
// converts that file. The XML is written beside its JSON as <name up to the first dot>.xml.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "JsonToGpuXml.h"

namespace fs = std::filesystem;
using vt::atlas::JsonToGpuXml;

static int usage() {
    std::cerr << "usage: atlas-tool [--image-ext EXT] FOLDER|FILE.json ...\n";
    return 2;
}

int main(int argc, char** argv) {
    std::string ext = JsonToGpuXml::DEFAULT_IMAGE_EXTENSION;
    std::vector<std::string> targets;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--image-ext") {
            if (++i >= argc) return usage();
            ext = argv[i];
        } else if (a == "-h" || a == "--help") {
            usage();
            return 0;
        } else {
            targets.push_back(a);
        }
    }
    if (targets.empty()) return usage();

    int failures = 0;
    for (const std::string& t : targets) {
        fs::path p(t);
        std::string dir, file;
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            fs::path clean = p.lexically_normal();
            if (!clean.has_filename()) clean = clean.parent_path();
            dir = p.string();
            file = clean.filename().string() + ".json";
        } else {
            dir = p.has_parent_path() ? p.parent_path().string() : ".";
            file = p.filename().string();
        }
        try {
            std::string xml = JsonToGpuXml::convert(dir, file, ext);
            std::cout << "atlas-tool: " << (fs::path(dir) / file).string() << " -> " << xml << " done\n";
        } catch (const std::exception& e) {
            std::cerr << "atlas-tool: " << (fs::path(dir) / file).string() << ": " << e.what() << "\n";
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
