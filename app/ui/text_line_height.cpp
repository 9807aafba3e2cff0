/*
 * Applies one block format to a whole text document whenever the document, the height or the
 * contents change. All three paths end in apply(), which does nothing while no document is set.
 */
#include "text_line_height.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

TextLineHeight::TextLineHeight(QObject *parent)
    : QObject(parent) {}

void TextLineHeight::setDocument(QQuickTextDocument *document) {
    if (document == m_document)
        return;
    // Without this, edits in the previous document would go on triggering apply() for the new one.
    disconnect(m_contentsConnection);
    m_document = document;
    if (QTextDocument *text = textDocument())
        m_contentsConnection = connect(text, &QTextDocument::contentsChanged, this, &TextLineHeight::apply);
    emit documentChanged();
    apply();
}

void TextLineHeight::setLineHeight(qreal pixels) {
    if (qFuzzyCompare(pixels, m_lineHeight))
        return;
    m_lineHeight = pixels;
    emit lineHeightChanged();
    apply();
}

QTextDocument *TextLineHeight::textDocument() const {
    return m_document ? m_document->textDocument() : nullptr;
}

void TextLineHeight::apply() {
    QTextDocument *text = textDocument();
    // Formatting the blocks changes the document's contents once more.
    if (!text || m_applying)
        return;
    // mergeBlockFormat() emits contentsChanged, which calls apply() again; the flag stops that
    // from recursing without end.
    m_applying = true;
    QTextCursor cursor(text);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    if (m_lineHeight > 0)
        format.setLineHeight(m_lineHeight, QTextBlockFormat::FixedHeight);
    else
        format.setLineHeight(0, QTextBlockFormat::SingleHeight);
    // Merging changes the line height alone and leaves other block properties, such as alignment,
    // as they were.
    cursor.mergeBlockFormat(format);
    m_applying = false;
}
