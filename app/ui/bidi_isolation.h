#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The views' way to set a Latin name apart inside an Arabic text, as the C++
// texts do (common/bidi_isolate.h): Bidi.leftToRight("SSID").
class BidiIsolation : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Bidi)
    QML_SINGLETON

public:
    explicit BidiIsolation(QObject *parent = nullptr);

    Q_INVOKABLE QString isolated(const QString &text) const;
    Q_INVOKABLE QString leftToRight(const QString &text) const;
};
