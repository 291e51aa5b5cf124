// The registry store: QSettings in INI format, user scope, organisation "QORB", application
// "registry", below the group of the root key. A key is a group; its default value (the
// empty name) is the entry "Default".
#pragma once

#include <functional>
#include <memory>
#include <string>

class QSettings;

namespace platform {

inline const std::string HKEY_CLASSES_ROOT = "HKEY_CLASSES_ROOT";

class TRegistry {
public:
    TRegistry();
    ~TRegistry();

    std::string RootKey = HKEY_CLASSES_ROOT;

    // Opens a key: "\a\b" counts from the root key, "a\b" from the open key. Without
    // canCreate it fails where the key holds nothing. True when the key is open.
    bool OpenKey(const std::string& key, bool canCreate);

    // Writes a text value into the open key and writes the store out. Raises
    // ERegistryException when no key is open or the store cannot be written.
    void WriteString(const std::string& name, const std::string& value);

    void CloseKey();

private:
    std::unique_ptr<QSettings> Store;
    std::string CurrentKey; // the group path of the open key, "" when none
};

// Test seam: runs before each write with the key path, the value's name and the text; false
// makes that write fail. nullptr removes it.
using TRegistryWriteHook =
    std::function<bool(const std::string& key, const std::string& name, const std::string& value)>;
void SetRegistryWriteHookForTests(TRegistryWriteHook hook);

// The file the store lives in: $XDG_CONFIG_HOME (or ~/.config) + "/QORB/registry.ini".
std::string RegistryFileName();

} // namespace platform
