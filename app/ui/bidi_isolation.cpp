/*
 * Forwards calls from QML to the shared C++ helpers, so both mark text by the same rules.
 */
#include "bidi_isolation.h"

#include "common/bidi_isolate.h"

BidiIsolation::BidiIsolation(QObject *parent)
    : QObject(parent) {}

QString BidiIsolation::isolated(const QString &text) const {
    return bidiIsolated(text);
}

QString BidiIsolation::leftToRight(const QString &text) const {
    return bidiLeftToRight(text);
}
