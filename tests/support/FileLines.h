// The lines of a file the system writes with CR LF after every line.
#pragma once

#include <string>
#include <vector>

// The file's lines without their CR LF; text after the last CR LF fails the test.
std::vector<std::string> FileLines(const std::string& path);
