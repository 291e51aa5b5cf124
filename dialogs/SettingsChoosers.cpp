#include "dialogs/SettingsChoosers.h"

#include "platform/Installed.h"

namespace {
platform::TInstalled<TSettingsChoosers> Installed("The settings dialog has no file choosers");
}

void SetSettingsChoosers(TSettingsChoosers* choosers) {
    Installed.Set(choosers);
}

TSettingsChoosers& SettingsChoosers() {
    return Installed.Get();
}
