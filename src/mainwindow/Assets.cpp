/*
 * Resolves an asset's file name to a full path by testing which candidate exists.
 */
#include "mainwindow/Assets.h"

#include <QCoreApplication>
#include <QFileInfo>

#ifndef NURSE_SOURCE_DIR
#define NURSE_SOURCE_DIR ""
#endif

namespace mainwindow {

QString AssetPath(const QString &fileName)
{
    const QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/assets/") + fileName;
    if (QFileInfo::exists(besideProgram))
        return besideProgram;
    // A zero-length directory is skipped, since it would turn the candidate into "/assets/..." at
    // the root of the file system.
    if (qstrlen(NURSE_SOURCE_DIR) > 0) {
        const QString inSource = QString::fromUtf8(NURSE_SOURCE_DIR) + QStringLiteral("/assets/") + fileName;
        if (QFileInfo::exists(inSource))
            return inSource;
    }
    return besideProgram;
}

} // namespace mainwindow
