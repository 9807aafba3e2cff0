/*
 * Checks each field on its own, so one submit can report several problems at once.
 */
#include "login_form_check.h"

using namespace Qt::StringLiterals;

LoginFormErrors checkLoginForm(const QString &email, const QString &password, const QString &confirm,
                               bool createAccount) {
    LoginFormErrors errors;
    if (email.trimmed().isEmpty())
        errors.email = u"أدخل البريد الإلكتروني"_s;
    // A password of spaces is a password: it is not trimmed.
    if (password.isEmpty())
        errors.password = u"أدخل كلمة المرور"_s;
    // An empty confirmation gets its own message instead of the mismatch one. The comparison is
    // exact, including case and spaces.
    if (createAccount) {
        if (confirm.isEmpty())
            errors.confirm = u"أكّد كلمة المرور"_s;
        else if (confirm != password)
            errors.confirm = u"كلمتا المرور غير متطابقتين"_s;
    }
    return errors;
}
