/*
 * Maps registry-style keys onto groups of an INI file. OpenKey turns a backslash path into a slash
 * path kept in CurrentKey; WriteString stores one value below it and flushes the store. A write
 * throws until a key has been opened, and again after CloseKey.
 */
#include "platform/Registry.h"

#include <QSettings>
#include <QStandardPaths>

#include "platform/Exceptions.h"
#include "platform/QtText.h"

namespace platform {

namespace {

TRegistryWriteHook WriteHook;

// "\a\b" or "a\b" as group path components joined with "/".
std::string GroupPath(const std::string& key) {
    std::string path;
    std::string::size_type start = 0;
    while (start <= key.size()) {
        auto end = key.find('\\', start);
        if (end == std::string::npos)
            end = key.size();
        // Empty components are dropped: "\a\\b\" gives "a/b", and a lone "\" gives "".
        if (end > start) {
            if (!path.empty())
                path += '/';
            path.append(key, start, end - start);
        }
        start = end + 1;
    }
    return path;
}

} // namespace

std::string RegistryFileName() {
    // Computed at each opening, so that the store follows XDG_CONFIG_HOME as it stands then.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
           "/QORB/registry.ini";
}

TRegistry::TRegistry()
    : Store(std::make_unique<QSettings>(Shown(RegistryFileName()), QSettings::IniFormat)) {}

TRegistry::~TRegistry() = default;

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
    const std::string relative = GroupPath(key);
    // With "HKEY_CLASSES_ROOT/a" open, "b" leads to "HKEY_CLASSES_ROOT/a/b" but "\b" to
    // "HKEY_CLASSES_ROOT/b".
    std::string path = key.rfind('\\', 0) == 0 || CurrentKey.empty() ? RootKey : CurrentKey;
    if (!relative.empty()) {
        path += '/';
        path += relative;
    }
    // A group exists only through its entries, so one without entries at any depth counts as
    // absent. On failure CurrentKey is untouched and the key opened before stays open.
    if (!canCreate) {
        Store->beginGroup(Shown(path));
        const bool holdsSomething = !Store->allKeys().isEmpty();
        Store->endGroup();
        if (!holdsSomething)
            return false;
    }
    CurrentKey = path;
    return true;
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
    const std::string shownName = name.empty() ? "Default" : name;
    const ERegistryException failure("Echec lors de la définition des données de '" + name + "'");
    if (CurrentKey.empty())
        throw failure;
    if (WriteHook && !WriteHook(CurrentKey, name, value))
        throw failure;
    Store->setValue(Shown(CurrentKey + "/" + shownName), Shown(value));
    // setValue alone may leave the value in memory; sync writes it out, so that status() can
    // report a failed write here.
    Store->sync();
    if (Store->status() != QSettings::NoError)
        throw failure;
}

void TRegistry::CloseKey() {
    CurrentKey.clear();
}

void SetRegistryWriteHookForTests(TRegistryWriteHook hook) {
    WriteHook = std::move(hook);
}

} // namespace platform
