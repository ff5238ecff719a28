#pragma once
// The lines of a text the program writes with CR LF line ends, for checks line by line.
#include <string>
#include <vector>

namespace korvex::testing {

// Each line without its CR LF; text after the last CR LF is not a line.
inline std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        out.push_back(text.substr(start, end - start));
    return out;
}

}  // namespace korvex::testing
