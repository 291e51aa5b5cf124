#include "platform/Interaction.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
TInteraction* Installed = nullptr;
}

void SetInteraction(TInteraction* interaction) {
    Installed = interaction;
}

TInteraction& CurrentInteraction() {
    if (Installed == nullptr) {
        std::fputs("No modal interaction is installed\n", stderr);
        std::abort();
    }
    return *Installed;
}

} // namespace platform
