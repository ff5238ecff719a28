#pragma once
// Paths that every reader must refuse before it reads a byte: names of no regular file (a folder,
// a pipe that nothing writes to, a device without end) and files larger than a reader's bound.
// A reader that waited on the pipe or read the device to its end would hang the test.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace korvex::testing {

// A fresh folder of its own for one test, removed with everything in it at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes the bytes into a file of the folder and returns its path.
    std::filesystem::path file(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path p = path_ / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

private:
    std::filesystem::path path_;
};

// Names of no regular file, made in the folder (the device is the system's), with what each is.
inline std::vector<std::pair<const char*, std::filesystem::path>> notRegularFiles(const ScratchFolder& folder) {
    const std::filesystem::path dir = folder.path() / "a folder";
    const std::filesystem::path pipe = folder.path() / "a pipe";
    std::filesystem::create_directories(dir);
    ::mkfifo(pipe.c_str(), 0600);
    return {{"a folder", dir}, {"a pipe nothing writes to", pipe}, {"a device without end", "/dev/zero"}};
}

// The bytes with blanks after them up to `size` bytes: a file as good as the bytes, but as large
// as wanted.
inline std::string paddedTo(std::string bytes, std::size_t size) {
    bytes.resize(size, ' ');
    return bytes;
}

}  // namespace korvex::testing
