// The shell association of the hash-file type, written anew at every start.
#include "main/QorbMain.h"

#include "platform/ProgramFile.h"
#include "platform/Registry.h"

void TLogoAppForm::RegistryUpdate() {
    const std::string program = platform::ProgramFileName();
    auto registry = std::make_unique<platform::TRegistry>();
    registry->RootKey = platform::HKEY_CLASSES_ROOT;
    try {
        registry->OpenKey("\\.kdh", true);
        registry->WriteString("", "QorbFormattedHash");
        registry->CloseKey();
        registry->OpenKey("\\QorbFormattedHash", true);
        registry->WriteString("", "Qorb Formatted Hash");
        registry->CloseKey();
        registry->OpenKey("\\QorbFormattedHash\\shell\\open\\command", true);
        registry->WriteString("", "\"" + program + "\" \"%1\"");
        registry->CloseKey();
        registry->OpenKey("\\Applications", false);
        registry->WriteString("", program);
        registry->CloseKey();
    } catch (...) {
        // The first step that fails ends the registration; nothing is reported.
    }
}
