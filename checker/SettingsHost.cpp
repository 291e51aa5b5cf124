#include "checker/SettingsHost.h"

#include "platform/Installed.h"

namespace {
platform::TInstalled<TSettingsHost> Installed("The settings dialog has no main window");
}

void SetSettingsHost(TSettingsHost* host) {
    Installed.Set(host);
}

TSettingsHost& SettingsHost() {
    return Installed.Get();
}
