// Stands in for the client behind a starter: prints the allocator tunables it was started with and its
// arguments, one a line, and ends with status 7.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const char* t = std::getenv("GLIBC_TUNABLES");
    std::printf("%s\n", t ? t : "(unset)");
    for (int i = 1; i < argc; ++i) std::printf("%s\n", argv[i]);
    return 7;
}
