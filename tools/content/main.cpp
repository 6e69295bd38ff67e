// content-gen CONTENT_DIR OUT_DIR: writes the sample install folder OUT_DIR from the sources in CONTENT_DIR.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <thread>

#include "ContentBuilder.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: content-gen CONTENT_DIR OUT_DIR\n");
        return 2;
    }
    try {
        vt::content::ContentBuilder builder(argv[1], argv[2]);
        // Eight at most: the machine is shared with the build that runs us.
        builder.build(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "content-gen: %s\n", e.what());
        return 1;
    }
    return 0;
}
