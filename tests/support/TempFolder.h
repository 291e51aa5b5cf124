// A fresh folder under the system's temporary folder: the current directory and
// XDG_CONFIG_HOME while it lives, removed with everything in it afterwards.
#pragma once

#include <string>

class TempFolder {
public:
    // Throws std::runtime_error when the folder cannot be made or entered.
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path, free of symbolic links.
    const std::string& Path() const { return Folder; }
    // Path of `relative` inside the folder.
    std::string Join(const std::string& relative) const { return Folder + "/" + relative; }
    // Writes `content` into the file `relative`, making its folders first; gives its path.
    std::string Write(const std::string& relative, const std::string& content = "") const;
    // Makes the folder `relative` and its parents; gives its path.
    std::string MakeFolder(const std::string& relative) const;

private:
    std::string Folder;
    std::string Previous;
};
