/*
 * Holds the one pointer through which the settings dialog reaches the main window; SetSettingsHost
 * must run before SettingsHost is called.
 */
#include "dialogs/SettingsHost.h"

#include <cstdio>
#include <cstdlib>

namespace {
TSettingsHost* installed = nullptr;
}

void SetSettingsHost(TSettingsHost* host) {
    installed = host;
}

TSettingsHost& SettingsHost() {
    if (installed == nullptr) {
        std::fputs("The settings dialog has no main window\n", stderr);
        std::abort();
    }
    return *installed;
}
