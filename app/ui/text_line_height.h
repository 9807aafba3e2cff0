#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QtQml/qqmlregistration.h>

class QTextDocument;

// Gives the lines of a TextEdit, which has no line height of its own, a
// fixed height in pixels: every block of its document gets it, again after
// each change of the text.
class TextLineHeight : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(qreal lineHeight READ lineHeight WRITE setLineHeight NOTIFY lineHeightChanged)

public:
    explicit TextLineHeight(QObject *parent = nullptr);

    QQuickTextDocument *document() const { return m_document; }
    void setDocument(QQuickTextDocument *document);
    qreal lineHeight() const { return m_lineHeight; }
    void setLineHeight(qreal pixels);

signals:
    void documentChanged();
    void lineHeightChanged();

private:
    QTextDocument *textDocument() const;
    void apply();

    QPointer<QQuickTextDocument> m_document;
    QMetaObject::Connection m_contentsConnection;
    qreal m_lineHeight = 0; // 0: the font's own
    bool m_applying = false;
};
