// Texts of the system, byte strings, as the windows show them: read as UTF-8.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline QString Shown(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Each text as one line of a list.
inline QStringList Shown(const std::vector<std::string>& texts) {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts)
        lines.append(Shown(text));
    return lines;
}

} // namespace platform
