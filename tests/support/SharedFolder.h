// A folder every user may write in, as /tmp (mode 1777), holding links that users other than
// the one running the test planted there. The kernel (fs.protected_symlinks) follows such a
// link only for its owner, or where the folder's owner planted it.
#pragma once

#include <string>
#include <sys/types.h>

// The user that plants links in the tests: nobody.
inline constexpr uid_t OtherUser = 65534;

// Why links planted by another user cannot be tried here ("" when they can): the kernel must
// protect links in shared folders, and only root can give a link another owner.
std::string WhyNoPlantedLinks();

// Makes the folder `path` and its parents, the folder itself with mode 1777 and the owner
// `owner`; gives its path, or "" on failure.
std::string MakeSharedFolder(const std::string& path, uid_t owner);

// Makes the symbolic link `link` pointing at `target`, owned by `owner`. False on failure.
bool PlantLink(const std::string& target, const std::string& link, uid_t owner);
