#include "dialogs/SettingsChoosers.h"

#include <cstdio>
#include <cstdlib>

namespace {
TSettingsChoosers* Installed = nullptr;
}

void SetSettingsChoosers(TSettingsChoosers* choosers) {
    Installed = choosers;
}

TSettingsChoosers& SettingsChoosers() {
    if (Installed == nullptr) {
        std::fputs("The settings dialog has no file choosers\n", stderr);
        std::abort();
    }
    return *Installed;
}
