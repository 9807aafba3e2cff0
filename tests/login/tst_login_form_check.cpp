// The sign-in form's checks on submit: which message each field shows.
#include "login/login_form_check.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The exact texts the form must show. They are spelled out again here, so a change of wording in
// the form has to be repeated in this test.
const QString enterEmail = u"أدخل البريد الإلكتروني"_s;
const QString enterPassword = u"أدخل كلمة المرور"_s;
const QString confirmPassword = u"أكّد كلمة المرور"_s;
const QString passwordsDiffer = u"كلمتا المرور غير متطابقتين"_s;

} // namespace

class LoginFormCheckTest : public QObject {
    Q_OBJECT

private slots:
    void messages_data();
    void messages();
};

// The first four columns are the arguments of checkLoginForm and the last three the message
// expected for each field, where an empty string means that the field passes.
void LoginFormCheckTest::messages_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<bool>("createAccount");
    QTest::addColumn<QString>("emailMessage");
    QTest::addColumn<QString>("passwordMessage");
    QTest::addColumn<QString>("confirmMessage");

    QTest::newRow("sign-in, all filled")
        << u"a@b.c"_s << u"x"_s << QString() << false << QString() << QString() << QString();
    QTest::newRow("empty e-mail") << QString() << u"x"_s << QString() << false << enterEmail << QString()
                                  << QString();
    // The e-mail is judged without its surrounding white space, so spaces and tabs alone count as
    // empty.
    QTest::newRow("e-mail of spaces and tabs")
        << u"  \t "_s << u"x"_s << QString() << false << enterEmail << QString() << QString();
    // The form asks only that an e-mail is there, not that it looks like one.
    QTest::newRow("e-mail without at sign passes")
        << u"not-an-address"_s << u"x"_s << QString() << false << QString() << QString() << QString();
    QTest::newRow("empty password") << u"a@b.c"_s << QString() << QString() << false << QString()
                                    << enterPassword << QString();
    // Unlike the e-mail, the password is taken as typed, so three spaces count as a password.
    QTest::newRow("password of spaces passes")
        << u"a@b.c"_s << u"   "_s << QString() << false << QString() << QString() << QString();
    // The confirmation differs from the password here, yet it is not looked at while createAccount
    // is false.
    QTest::newRow("sign-in ignores the hidden confirmation")
        << u"a@b.c"_s << u"x"_s << u"other"_s << false << QString() << QString() << QString();
    // A five-character password passes: the form sets no minimum length.
    QTest::newRow("create, matching confirmation")
        << u"a@b.c"_s << u"short"_s << u"short"_s << true << QString() << QString() << QString();
    QTest::newRow("create, empty confirmation")
        << u"a@b.c"_s << u"x"_s << QString() << true << QString() << QString() << confirmPassword;
    QTest::newRow("create, different confirmation")
        << u"a@b.c"_s << u"Secret12"_s << u"Secret13"_s << true << QString() << QString() << passwordsDiffer;
    // The comparison is exact, with nothing trimmed from either side.
    QTest::newRow("create, confirmation differs only by a space")
        << u"a@b.c"_s << u"Secret12"_s << u"Secret12 "_s << true << QString() << QString() << passwordsDiffer;
    // Both are empty and therefore equal, but an empty confirmation still gets its own message:
    // emptiness is tested before equality.
    QTest::newRow("create, empty password and empty confirmation")
        << u"a@b.c"_s << QString() << QString() << true << QString() << enterPassword << confirmPassword;
    // The confirmation is judged even though the password already failed. The fields do not stop
    // one another, so two messages appear at once.
    QTest::newRow("create, empty password and a confirmation")
        << u"a@b.c"_s << QString() << u"x"_s << true << QString() << enterPassword << passwordsDiffer;
    QTest::newRow("create, everything empty")
        << QString() << QString() << QString() << true << enterEmail << enterPassword << confirmPassword;
}

// Runs one row and compares the three messages separately, so a failure names the field that is
// wrong.
void LoginFormCheckTest::messages() {
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(bool, createAccount);
    QFETCH(QString, emailMessage);
    QFETCH(QString, passwordMessage);
    QFETCH(QString, confirmMessage);

    const LoginFormErrors errors = checkLoginForm(email, password, confirm, createAccount);
    QCOMPARE(errors.email, emailMessage);
    QCOMPARE(errors.password, passwordMessage);
    QCOMPARE(errors.confirm, confirmMessage);
    // any() must agree with the messages: true as soon as one of the three is not empty.
    QCOMPARE(errors.any(),
             !emailMessage.isEmpty() || !passwordMessage.isEmpty() || !confirmMessage.isEmpty());
}

// No application object is created; the check is a plain function that needs no event loop.
QTEST_APPLESS_MAIN(LoginFormCheckTest)
#include "tst_login_form_check.moc"
