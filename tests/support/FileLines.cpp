/*
 * Reads a whole file and cuts it at each CR LF, so that "a\r\nb" gives "a" and fails the test over
 * "b".
 */
#include "FileLines.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

std::vector<std::string> FileLines(const std::string& path) {
    // Binary mode keeps the CR LF pairs as they are in the file. A file that cannot be opened
    // reads as empty and gives no lines, without failing the test.
    std::ifstream file(path, std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(file),
                              std::istreambuf_iterator<char>()};
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < content.size()) {
        const auto end = content.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line without CR LF: " << content.substr(start);
            break;
        }
        lines.push_back(content.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}
