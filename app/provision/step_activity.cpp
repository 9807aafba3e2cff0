/*
 * Puts the join's check count under the progress line, or alone when that line is empty.
 */
#include "step_activity.h"

QString StepActivity::text() const {
    if (check <= 0)
        return line;
    const QString progress = QStringLiteral("بانتظار الانضمام للشبكة — فحص %1 من %2").arg(check).arg(checks);
    return line.isEmpty() ? progress : line + u'\n' + progress;
}
