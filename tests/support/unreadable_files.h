#pragma once
// Paths that every reader must refuse before it reads a byte: names of no regular file (a folder,
// a pipe that nothing writes to, a device without end) and files larger than a reader's bound.
// A reader that waited on the pipe or read the device to its end would hang the test. And nodes of
// the test's own that no writer may replace.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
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

// Nodes of no regular file that a writer must leave as they are, each made by the test in the
// folder (never one of the system's): a folder, a pipe, a unix socket and a character device node.
// Only a privileged user may make a device node; elsewhere that node is left out and `leftOut`
// says so.
struct OwnNodes {
    std::vector<std::pair<std::string, std::filesystem::path>> nodes;  // what each is, where
    std::string leftOut;
};
inline OwnNodes ownNotRegularNodes(const ScratchFolder& folder) {
    OwnNodes out;
    const std::filesystem::path dir = folder.path() / "own folder";
    std::filesystem::create_directories(dir / "inside");
    out.nodes.push_back({"a folder", dir});
    const std::filesystem::path pipe = folder.path() / "own pipe";
    if (::mkfifo(pipe.c_str(), 0600) == 0) out.nodes.push_back({"a pipe", pipe});
    const std::filesystem::path socketPath = folder.path() / "own socket";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        out.nodes.push_back({"a socket", socketPath});
    if (fd >= 0) ::close(fd);
    // A node of the null device's numbers: should a faulty writer open it, nothing is written anywhere.
    const std::filesystem::path device = folder.path() / "own device";
    if (::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        out.nodes.push_back({"a device node", device});
    else
        out.leftOut = std::string("no device node: this user may not make one (") + std::strerror(errno) + ")";
    return out;
}

// The kind of node at a path, not following a link (the S_IFMT bits of its mode); 0 when there is none.
inline unsigned nodeKind(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & S_IFMT) : 0u;
}

// The bytes with blanks after them up to `size` bytes: a file as good as the bytes, but as large
// as wanted.
inline std::string paddedTo(std::string bytes, std::size_t size) {
    bytes.resize(size, ' ');
    return bytes;
}

}  // namespace korvex::testing
