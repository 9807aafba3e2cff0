#pragma once

#include <QDir>
#include <QString>

#include <functional>

class QQuickWindow;

// Lets bindings, animations and the next frames settle.
void settle(int milliseconds = 400);

// Runs the event loop until the condition holds; false when it did not within the time.
bool settleUntil(const std::function<bool()> &condition, int milliseconds = 10'000);

// Writes what the window shows now into the directory; settles first unless told not to.
bool shoot(QQuickWindow &window, const QDir &directory, const QString &name, bool settleFirst = true);
