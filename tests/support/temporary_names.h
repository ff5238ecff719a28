#pragma once
// The names the program's writer gives its temporary files beside a saved file: ".kx<pid>-<n>.tmp",
// n counting up through the run. A test plants symbolic links at these names to prove that the
// writer never opens a name that is already there.
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace korvex::testing {

// Links to `target` (a name in the same folder) at the writer's temporary names of this process,
// for every even n below 2000. Whatever the writer's count stands at (below 1998), of two saves in
// a row at least one tries a linked name first. Returns the links' names.
inline std::vector<std::string> linksAtTemporaryNames(const std::filesystem::path& dir, const std::string& target) {
    std::vector<std::string> names;
    for (int n = 0; n < 2000; n += 2) {
        names.push_back(".kx" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp");
        std::filesystem::create_symlink(target, dir / names.back());
    }
    return names;
}

}  // namespace korvex::testing
