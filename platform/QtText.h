// Texts of the system, byte strings, as the windows show them: read as UTF-8.
#pragma once

#include <QString>
#include <string_view>

namespace platform {

inline QString Shown(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace platform
