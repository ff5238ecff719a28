// Whole files: a bounded read of a regular file, and a write that never leaves a half-written file.
#include "app/textfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textfile {

std::string readFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Opened without waiting, so that a pipe with no writer cannot hold the program; only a
    // regular file is then read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw Error("cannot open " + path.string() + ": " + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    const auto failure = [&](const std::string& why) { return Error("cannot read " + path.string() + ": " + why); };
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw failure(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) throw failure("it is a folder");
    if (!S_ISREG(st.st_mode)) throw failure("it is not a regular file");
    const auto tooLarge = [&] {
        return failure("it is larger than " + std::to_string(maxBytes) + " bytes, more than a file of its kind holds");
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) throw tooLarge();

    // The size may change while the file is read: read to its end, but never past the bound.
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (bytes.size() > maxBytes) throw tooLarge();
            bytes.resize(std::min(bytes.size() + 4096, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) done += static_cast<std::size_t>(n);
        else if (n == 0) break;
        else if (errno != EINTR) throw failure(std::strerror(errno));
    }
    bytes.resize(done);
    return bytes;
}

namespace {

// The file a path names, through any symbolic links: a save through a link writes the file the
// link points to and keeps the link. A link that points nowhere names the file it would point to.
std::filesystem::path linkTarget(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    constexpr int kMaxLinks = 40;  // a chain longer than this is a loop
    fs::path target = path;
    std::error_code ec;
    for (int hops = 0; fs::is_symlink(fs::symlink_status(target, ec)); ++hops) {
        const fs::path next = fs::read_symlink(target, ec);
        if (ec || hops == kMaxLinks)
            throw Error("cannot write " + path.string() + ": too many symbolic links or an unreadable link");
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

}  // namespace

void writeFileAtomically(const std::filesystem::path& linkOrFile, std::string_view bytes) {
    const std::filesystem::path path = linkTarget(linkOrFile);
    const auto failure = [&](const char* what) {
        return Error(std::string(what) + " " + linkOrFile.string() + ": " + std::strerror(errno));
    };
    // Only a regular file is replaced: a folder, a pipe, a socket or a device at the name stays as it
    // is, as writing in place could not turn it into a file either.
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        throw Error("cannot write " + linkOrFile.string() + ": " +
                    (S_ISDIR(existing.st_mode) ? std::strerror(EISDIR) : "it is not a regular file"));
    // A file the user protected stays protected, as it would if it were written in place.
    if (exists && ::access(path.c_str(), W_OK) != 0) throw failure("cannot write");

    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    static unsigned counter = 0;
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        // A short name of its own, not one made from the target's: a target whose name is as long
        // as the file system allows must still have room beside it. O_EXCL never opens an
        // existing name, nor follows a link of that name.
        temp = dir / (".kx" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp");
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) throw failure("cannot create a file beside");
    // The new file keeps the permissions of the one it replaces.
    if (exists) ::fchmod(fd, existing.st_mode & 07777);

    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) done += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR) continue;
        else ok = false;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        const Error error = failure("cannot write");
        ::unlink(temp.c_str());
        throw error;
    }
}

}  // namespace textfile
