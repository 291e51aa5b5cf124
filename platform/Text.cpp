/*
 * Compares texts byte by byte with A-Z folded, and joins a folder and a name.
 */
#include "platform/Text.h"

namespace platform {

bool SameFoldedAZ(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && LowerAZ(a[i]) != LowerAZ(b[i]))
            return false;
    }
    return true;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    // An empty folder gets the slash too: "" and "a" give "/a".
    return dir.empty() || dir.back() != '/' ? dir + '/' + name : dir + name;
}

} // namespace platform
