#pragma once
// A shared library loaded when it is first needed instead of with the program, and kept to the end of the
// process (threads it started may still run its code). Functions are looked up by name into pointers of the
// declared type; the first failure, a library that would not load or a function it lacks, is kept as the
// library's error.
#include <string>

namespace vt::runtime {

class Library {
public:
    explicit Library(const char* soname);
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    template <class Fn>
    void bind(Fn*& fn, const char* symbol) {
        fn = reinterpret_cast<Fn*>(find(symbol));
    }

private:
    void* find(const char* symbol);
    std::string soname_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace vt::runtime
