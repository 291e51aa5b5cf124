/*
 * Keeps one file-local pointer that SetInteraction replaces and CurrentInteraction dereferences,
 * aborting while it is null.
 */
#include "platform/Interaction.h"

#include "platform/Installed.h"

namespace platform {

namespace {
TInstalled<TInteraction> Installed("No modal interaction is installed");
}

void SetInteraction(TInteraction* interaction) {
    Installed.Set(interaction);
}

TInteraction& CurrentInteraction() {
    return Installed.Get();
}

} // namespace platform
