// Icons and types of the files a chooser lists, told from their names alone.
#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>

namespace platform {

// A chooser's listing never opens a file to look at it: a special file that stat calls a
// regular one (such as /proc/kmsg, whose read waits for the kernel) would hold the program.
// A file's icon and type come from its name's MIME type; folders, links and drives keep the
// toolkit's own, which come from stat alone.
class TNameIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    QMimeType TypeOfName(const QFileInfo& info) const;

    QMimeDatabase MimeTypes;
};

} // namespace platform
