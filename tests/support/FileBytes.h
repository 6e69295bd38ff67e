#pragma once
// A whole file in one block of its size, read at once: a benchmark's child process finds a heap that has freed
// nothing yet (a vector grown to the size leaves its smaller blocks behind), and reading through stream
// iterators, byte by byte, took minutes under the sanitizers for the logic module the launcher tests serve.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vt::test {

template <class Container = std::vector<uint8_t>>
inline Container readWholeFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return {};
    Container bytes(static_cast<size_t>(size), 0);
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return {};
    return bytes;
}

}  // namespace vt::test
