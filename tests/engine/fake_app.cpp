// A stand-in application library for engine and host tests. Its entry point
// records what it was given and what happened to its window in the file named
// by RAVLO_FAKE_APP_RECORD, one event per line.
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace {

void record(const QByteArray &line) {
    QFile file(qEnvironmentVariable("RAVLO_FAKE_APP_RECORD"));
    if (file.fileName().isEmpty() || !file.open(QIODevice::Append))
        return;
    file.write(line + '\n');
}

// keepOpen: the window refuses to close, as a screen that asks first does.
const char rootQml[] = R"(
import QtQuick
Window {
    property bool keepOpen: false
    width: 320; height: 200; visible: false
    onClosing: (close) => { if (keepOpen) close.accepted = false }
    Rectangle { anchors.fill: parent; color: "#0A63D1" }
})";

} // namespace

extern "C" Q_DECL_EXPORT int app_main(int argc, const char *const *argv) {
    for (int i = 0; i < argc; ++i)
        record("arg " + QByteArray(argv[i]).toHex());
    if (qEnvironmentVariableIsSet("RAVLO_FAKE_APP_FAIL"))
        return 3;

    auto *engine = new QQmlEngine(qApp);
    QQmlComponent component(engine);
    component.setData(rootQml, QUrl());
    auto *window = qobject_cast<QQuickWindow *>(component.create());
    if (!window)
        return 2;
    window->setProperty("keepOpen", qEnvironmentVariableIsSet("RAVLO_FAKE_APP_KEEP_OPEN"));
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window] {
            if (!window->isExposed())
                return;
            record("exposed frame");
            if (qEnvironmentVariableIsSet("RAVLO_FAKE_APP_CLOSE_WHEN_SHOWN"))
                window->close();
        },
        Qt::QueuedConnection);
    return 0;
}
