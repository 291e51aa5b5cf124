/*
 * Builds the marker lines of a hash file without their line ends; DirsLine and FilesLine take text
 * already joined by Items, where "a" and "b" give "a;b;".
 */
#include "main/HashFile.h"

namespace hashfile {

std::string BeginLine(const std::string& version) {
    return "# BEGINQORB - " + version;
}

std::string DirsLine(const std::string& items) {
    return "$ DIRS - " + items;
}

std::string FilesLine(const std::string& items) {
    return "$ FILES - " + items;
}

std::string EndLine(int32_t count) {
    return "# ENDQORB - " + std::to_string(count);
}

std::string Items(const platform::TStringList& list) {
    std::string items;
    for (int i = 0; i < list.Count(); ++i)
        items += list[i] + ";";
    return items;
}

} // namespace hashfile
