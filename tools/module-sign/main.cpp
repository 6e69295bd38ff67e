// Signs a logic module for the launcher: module-sign KEY.pem VERSION_FILE IN OUT. The version is the default
// line of the version list (as the launcher reads it); the signed file is IN with the signature trailer.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string_view>
#include <vector>

#include "core/base/Utility.h"
#include "launcher/core/ModuleSignature.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: module-sign KEY.pem VERSION_FILE IN OUT\n";
        return 2;
    }
    auto key = vt::ModuleSignature::readPrivateKeyPem(argv[1]);
    if (!key) {
        std::cerr << "module-sign: no Ed25519 private key in " << argv[1] << "\n";
        return 1;
    }
    // In one read of the file's size: byte by byte through stream iterators took minutes for a sanitized module.
    auto readAll = [](const char* path) {
        std::vector<uint8_t> bytes;
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (!in) return bytes;
        bytes.resize(static_cast<size_t>(in.tellg()));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) bytes.clear();
        return bytes;
    };
    const auto versionFile = readAll(argv[2]);
    const auto version = vt::Utility::resolveLatestVersion(vt::Utility::splitResList(
        std::string_view(reinterpret_cast<const char*>(versionFile.data()), versionFile.size())));
    if (!version) {
        std::cerr << "module-sign: no version line in " << argv[2] << "\n";
        return 1;
    }
    const auto module = readAll(argv[3]);
    if (module.empty()) {
        std::cerr << "module-sign: cannot read " << argv[3] << "\n";
        return 1;
    }
    const auto signedFile = vt::ModuleSignature::sign(module, *version, *key);
    const std::string tmp = std::string(argv[4]) + ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(signedFile.data()), static_cast<std::streamsize>(signedFile.size()));
        if (!out) {
            std::cerr << "module-sign: cannot write " << tmp << "\n";
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), argv[4]) != 0) {
        std::cerr << "module-sign: cannot rename to " << argv[4] << "\n";
        return 1;
    }
    return 0;
}
