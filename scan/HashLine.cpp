/*
 * Overwrites `line` before reading `path`, so `path` must not view `line`.
 */
#include "scan/HashLine.h"

void AssignHashLine(std::string& line, std::string_view digest, std::string_view path) {
    line.assign(digest.substr(0, DigestLength));
    line += '\t';
    line += path;
}
