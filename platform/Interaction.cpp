/*
 * Keeps a bare pointer that is not deleted here, so an installed interaction must outlive its use
 * or be replaced first.
 */
#include "platform/Interaction.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
Interaction* installed = nullptr;
}

void SetInteraction(Interaction* interaction) {
    installed = interaction;
}

Interaction& CurrentInteraction() {
    if (installed == nullptr) {
        std::fputs("No modal interaction is installed\n", stderr);
        std::abort();
    }
    return *installed;
}

} // namespace platform
