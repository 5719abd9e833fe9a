#pragma once
// The read-only files that lie beside the program (pictures, sound, help
// page), found beside the program first and then in the source tree, so a
// build runs without installing.

#include <QString>

namespace mainwindow {

// The full path of an asset by its file name; the name beside the program
// when it is found nowhere.
QString AssetPath(const QString &fileName);

} // namespace mainwindow
