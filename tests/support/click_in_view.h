#pragma once

#include "scroll_into_view.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>

// Whether a popup other than the item's own floats over the item's point (a
// message bar, a dialog): a click there would land on it, not on the item.
inline bool coveredByPopup(QQuickWindow *window, const QQuickItem *item, QPointF scenePoint) {
    for (QQuickItem *layer : window->contentItem()->childItems()) {
        if (!layer->inherits("QQuickOverlay"))
            continue;
        for (QQuickItem *popup : layer->childItems()) {
            if (popup->isVisible() && !popup->isAncestorOf(item) &&
                popup->contains(popup->mapFromScene(scenePoint)))
                return true;
        }
    }
    return false;
}

// Clicks the item as a user would: once the layout has settled, scrolled into
// view, and when nothing floats over it. A message bar that appears while the
// page grows room below its last part must not take the click.
inline bool clickInView(QQuickWindow *window, QQuickItem *item, int timeoutMs = 10'000) {
    const auto centre = [item] { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); };
    const bool reachable = QTest::qWaitFor(
        [&] {
            QQuickTest::qWaitForPolish(window);
            scrollIntoView(item);
            QQuickTest::qWaitForPolish(window);
            return !coveredByPopup(window, item, centre());
        },
        timeoutMs);
    if (!reachable)
        return false;
    QTest::mouseClick(window, Qt::LeftButton, {}, centre().toPoint());
    return true;
}
