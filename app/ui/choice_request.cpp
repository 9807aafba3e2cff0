/*
 * Suspends the caller of ask() on a one-shot until an answer, a dismissal, a newer question or the
 * destructor completes it through m_pending.
 */
#include "choice_request.h"

ChoiceRequest::ChoiceRequest(QObject *parent)
    : QObject(parent) {}

ChoiceRequest::~ChoiceRequest() {
    // Bypasses close(), so no openChanged is emitted during destruction.
    completeAndForget(m_pending, Answer{});
}

QCoro::Task<ChoiceRequest::Answer> ChoiceRequest::ask(QString title, QString message, QString confirmText,
                                                      QString cancelText) {
    // Must come before m_pending is replaced, or the earlier caller would lose its answer.
    close(Answer{});
    const OneShot<Answer> answer;
    m_pending = answer;
    m_title = std::move(title);
    m_message = std::move(message);
    m_confirmText = std::move(confirmText);
    m_cancelText = std::move(cancelText);
    // The texts are announced before opening, so the dialog appears with the new question.
    emit questionChanged();
    setOpen(true);
    // Only the frame's own one-shot is touched after this wait.
    co_return co_await answer;
}

void ChoiceRequest::confirm() {
    close(true);
}

void ChoiceRequest::cancel() {
    close(false);
}

void ChoiceRequest::dismiss() {
    close(Answer{});
}

void ChoiceRequest::close(Answer answer) {
    setOpen(false);
    completeAndForget(m_pending, answer);
}

void ChoiceRequest::setOpen(bool open) {
    if (m_open == open)
        return;
    m_open = open;
    emit openChanged();
}
