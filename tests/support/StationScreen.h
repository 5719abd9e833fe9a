#pragma once
// The station's screen for a test drawn offscreen: one screen of 1280 x 1024
// at 96 dpi, the size the windows are laid out for (the platform's own
// offscreen screen is 800 x 600, smaller than a station's). Called before
// the application is made; the setting lives in `config`, which must outlive
// the application.

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace testing {

inline void UseStationScreen(const QTemporaryDir &config)
{
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen")))
        return;
    QFile file(config.filePath(QStringLiteral("screens.json")));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(R"({"screens": [{"name": "station", "x": 0, "y": 0, "width": 1280, "height": 1024,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.fileName().toLocal8Bit());
}

} // namespace testing
