#pragma once

#include <QQuickItem>
#include <QtGlobal>

// Scrolls the nearest Flickable around the item so the item is in view, a
// third of the way down, as a user would before pressing it.
inline void scrollIntoView(QQuickItem *item) {
    for (QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
        if (!parent->inherits("QQuickFlickable"))
            continue;
        auto *content = parent->property("contentItem").value<QQuickItem *>();
        const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
        const qreal room = parent->property("contentHeight").toReal() - parent->height();
        parent->setProperty("contentY", qBound(0.0, top - parent->height() / 3, qMax(0.0, room)));
        return;
    }
}
