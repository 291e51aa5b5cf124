/*
 * Answers icon and type queries for a file listing by matching name patterns against the MIME
 * database, leaving roots and folders to the toolkit.
 */
#include "platform/NameIconProvider.h"

namespace platform {

QMimeType TNameIconProvider::TypeOfName(const QFileInfo& info) const {
    // The types the name's patterns give; the file is not opened.
    const QList<QMimeType> types = MimeTypes.mimeTypesForFileName(info.fileName());
    return types.isEmpty() ? MimeTypes.mimeTypeForName("application/octet-stream") : types.front();
}

QIcon TNameIconProvider::icon(const QFileInfo& info) const {
    // A root is a directory too, so it is tested first.
    if (info.isRoot())
        return icon(Drive);
    if (info.isDir())
        return icon(Folder);
    const QMimeType type = TypeOfName(info);
    // Falls from the type's own theme icon to its generic one, then to the toolkit's file icon.
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), icon(File)));
}

QString TNameIconProvider::type(const QFileInfo& info) const {
    if (!info.isFile())
        return QFileIconProvider::type(info);
    const QMimeType type = TypeOfName(info);
    return type.comment().isEmpty() ? type.name() : type.comment();
}

} // namespace platform
