#pragma once

#include "shell/root_loader.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <memory>

// The application's root window, loaded and shown offscreen, with helpers to
// find its items by objectName and press them like a user would.
class RootScene {
public:
    RootScene() {
        window = loadRootWindow(engine);
        if (!window)
            return;
        window->show();
        exposed = QTest::qWaitForWindowExposed(window);
    }

    // The window goes before the engine that created it.
    ~RootScene() { delete window; }

    bool ready() const { return window && exposed; }

    template <typename T = QQuickItem> T *find(const QString &name, QObject *within = nullptr) const {
        return (within ? within : static_cast<QObject *>(window))->findChild<T *>(name);
    }

    QQuickItem *pageStack() const { return find(QStringLiteral("pageStack")); }
    QQuickItem *currentPage() const { return pageStack()->property("currentItem").value<QQuickItem *>(); }
    int depth() const { return pageStack()->property("depth").toInt(); }

    // What an item shows as its text, or a marker when it is missing.
    static QString textOf(const QQuickItem *item) {
        return item ? item->property("text").toString() : QStringLiteral("<absent>");
    }

    // The item's centre in window coordinates.
    static QPoint centreOf(const QQuickItem *item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    static QRectF sceneRect(const QQuickItem *item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }

    // Clicks where the item is once the layout has settled.
    void click(const QQuickItem *item) const {
        QQuickTest::qWaitForPolish(window);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item));
    }
    void clickAt(QPoint point) const {
        QQuickTest::qWaitForPolish(window);
        QTest::mouseClick(window, Qt::LeftButton, {}, point);
    }

    // Waits until the page stack has no transition running.
    bool waitForStackIdle() const {
        return QTest::qWaitFor([this] { return !pageStack()->property("busy").toBool(); });
    }

    // Types Latin-1 text key by key into the item that has the focus.
    void type(const QString &text) const {
        for (const QChar character : text)
            QTest::keyClick(window, character.toLatin1());
    }

    // Creates QML (importing the application's module) as a child of `parent`,
    // so it sits in the window with the window's layout direction.
    QQuickItem *create(const QByteArray &qml, QQuickItem *parent) {
        auto component = std::make_unique<QQmlComponent>(&engine);
        component->setData("import QtQuick\nimport Ravlo\n" + qml,
                           QUrl(QStringLiteral("qrc:/test/Harness.qml")));
        QObject *object = component->beginCreate(engine.rootContext());
        auto *item = qobject_cast<QQuickItem *>(object);
        if (!item) {
            qWarning() << component->errors();
            delete object;
            return nullptr;
        }
        item->setParentItem(parent);
        item->setParent(parent);
        component->completeCreate();
        return item;
    }

    QQmlEngine engine;
    QQuickWindow *window = nullptr;
    bool exposed = false;
};
