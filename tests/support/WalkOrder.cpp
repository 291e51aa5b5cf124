/*
 * Gives the paths a walk should find, in the order the system itself lists each folder.
 * ExpectedWalk takes the files of a folder first and then goes down into its subfolders, calling
 * itself for each.
 */
#include "WalkOrder.h"

#include <dirent.h>
#include <sys/stat.h>

std::vector<DirEntry> ReadDirOrder(const std::string& dir) {
    std::vector<DirEntry> entries;
    DIR* stream = opendir(dir.c_str());
    if (stream == nullptr)
        return entries;
    while (dirent* entry = readdir(stream)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat own {};
        struct stat target {};
        const std::string path = dir + "/" + name;
        // Describes the entry itself, even when it is a link; only the stat below follows it. A
        // link whose target is missing therefore counts as a file.
        lstat(path.c_str(), &own);
        const bool link = S_ISLNK(own.st_mode);
        const bool linkToDir = link && stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
        entries.push_back({name, S_ISDIR(own.st_mode), linkToDir});
    }
    closedir(stream);
    return entries;
}

std::vector<std::string> ExpectedWalk(const std::string& dir, const std::string& prefix) {
    const std::string joined = prefix.ends_with('/') ? prefix : prefix + "/";
    std::vector<std::string> paths;
    const std::vector<DirEntry> entries = ReadDirOrder(dir);
    for (const DirEntry& entry : entries) {
        if (!entry.IsDirectory && !entry.IsLinkToDirectory)
            paths.push_back(joined + entry.Name);
    }
    // Links to folders are neither listed nor entered, so a link back to a parent cannot make the
    // walk endless.
    for (const DirEntry& entry : entries) {
        if (entry.IsDirectory) {
            for (std::string& path : ExpectedWalk(dir + "/" + entry.Name, joined + entry.Name))
                paths.push_back(std::move(path));
        }
    }
    return paths;
}
