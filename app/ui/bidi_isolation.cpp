#include "bidi_isolation.h"

#include "common/bidi_text.h"

BidiIsolation::BidiIsolation(QObject *parent)
    : QObject(parent) {}

QString BidiIsolation::isolated(const QString &text) const {
    return BidiText::isolated(text);
}

QString BidiIsolation::leftToRight(const QString &text) const {
    return BidiText::leftToRight(text);
}
