// Names that the line-based files (hash files, the log, configurations) cannot hold: one
// holding CR or LF would read back as other lines.
#pragma once

#include <string>
#include <string_view>

#include "platform/StringList.h"

namespace platform {

// True when the name holds CR or LF.
bool HoldsLineBreak(std::string_view name);

// Throws platform::Exception "QORB cannot store a name holding a line break: " + name when the
// name holds CR or LF; a command calls it before it writes anything the name would reach.
void CheckStorable(const std::string& name);
// The same for every entry of the list, in order.
void CheckStorable(const TStringList& names);

} // namespace platform
