#pragma once

#include <QDir>
#include <QFile>
#include <QString>

// A captured netsh output from tests/wifi/fixtures (CR LF line ends, trailing
// spaces as Windows prints them), decoded as UTF-8.
inline QString fixture(const QString &name) {
    QFile file(QDir(QStringLiteral(WIFI_FIXTURES_DIR)).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}
