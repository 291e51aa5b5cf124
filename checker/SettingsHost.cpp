#include "checker/SettingsHost.h"

#include <cstdio>
#include <cstdlib>

namespace {
TSettingsHost* Installed = nullptr;
}

void SetSettingsHost(TSettingsHost* host) {
    Installed = host;
}

TSettingsHost& SettingsHost() {
    if (Installed == nullptr) {
        std::fputs("The settings dialog has no main window\n", stderr);
        std::abort();
    }
    return *Installed;
}
