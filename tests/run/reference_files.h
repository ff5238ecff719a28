#pragma once
// The files of the sections the engine was verified on (tests/data/engine/fortdll_reference).
#include <filesystem>
#include <string>

#include "app/textfile.h"

namespace run::test {

// The PAVE.DAT of the reference section `name`, as the engine was verified on it.
inline std::string referenceFile(const std::string& name) {
    return textfile::readFile(std::filesystem::path(KORVEX_TEST_DATA) / "engine/fortdll_reference" / name / "PAVE.DAT");
}

}  // namespace run::test
