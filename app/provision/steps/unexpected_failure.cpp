/*
 * Rethrows a captured exception to read its text, then writes that with the action's name as a Qt
 * warning.
 */
#include "unexpected_failure.h"

#include <QDebug>
#include <QString>

void reportUnexpectedFailure(const char *action, const std::exception_ptr &failure) {
    QString reason = QStringLiteral("unknown error");
    try {
        // Rethrowing a null pointer is undefined behaviour, so null keeps the default reason, as
        // does an exception not derived from std::exception.
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        reason = QString::fromUtf8(error.what());
    } catch (...) {
    }
    qWarning().noquote() << "provisioning:" << action << "stopped by an unexpected error:" << reason;
}
