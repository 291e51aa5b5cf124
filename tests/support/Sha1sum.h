// Digests as the standard sha1sum tool gives them, to check the system's own against.
#pragma once

#include <string>
#include <vector>

// The digest sha1sum gives for the file, in upper case; "" when the tool cannot be run.
std::string Sha1sumOf(const std::string& path);

// The hash line of each path as the writers make it: sha1sum's digest, a TAB, the path.
std::vector<std::string> HashLinesOf(const std::vector<std::string>& paths);
