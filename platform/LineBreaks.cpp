/*
 * Finds CR or LF in names and throws for them; the list form stops at the first such entry, and an
 * empty list passes.
 */
#include "platform/LineBreaks.h"

#include "platform/Exceptions.h"

namespace platform {

bool HoldsLineBreak(std::string_view name) {
    return name.find_first_of("\r\n") != std::string_view::npos;
}

void CheckStorable(const std::string& name) {
    if (HoldsLineBreak(name))
        throw Exception("QORB cannot store a name holding a line break: " + name);
}

void CheckStorable(const TStringList& names) {
    for (int i = 0; i < names.Count(); ++i)
        CheckStorable(names[i]);
}

} // namespace platform
