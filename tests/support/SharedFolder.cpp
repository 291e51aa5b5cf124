/*
 * Prepares shared folders and links with chosen owners, and tells beforehand whether this machine
 * and user allow it.
 */
#include "SharedFolder.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

std::string WhyNoPlantedLinks() {
    int protectedLinks = 0;
    // If the setting cannot be read the value stays 0, which counts as unprotected.
    std::ifstream("/proc/sys/fs/protected_symlinks") >> protectedLinks;
    if (protectedLinks == 0)
        return "fs.protected_symlinks is 0: the kernel follows every link in shared folders";
    if (::geteuid() != 0)
        return "only root can give a link another user's ownership";
    return "";
}

std::string MakeSharedFolder(const std::string& path, uid_t owner) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error || ::chown(path.c_str(), owner, static_cast<gid_t>(-1)) != 0 ||
        ::chmod(path.c_str(), 01777) != 0)
        return "";
    return path;
}

bool PlantLink(const std::string& target, const std::string& link, uid_t owner) {
    // lchown changes the owner of the link itself, where chown would follow it to the target.
    return ::symlink(target.c_str(), link.c_str()) == 0 &&
           ::lchown(link.c_str(), owner, static_cast<gid_t>(-1)) == 0;
}
