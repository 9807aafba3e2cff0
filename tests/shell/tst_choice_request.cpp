// The question behind the two-action dialog: what ask() yields for each way
// the dialog is closed, and when the asker's object goes away.
#include "ui/choice_request.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Keeps asking in the background and records the answer when it comes.
struct Asker {
    // An untouched answer equals the one a dismissed question yields, so only this flag tells a
    // finished ask from one still waiting.
    bool answered = false;
    ChoiceRequest::Answer answer;

    // Starts running at the call and returns at the await, so the question is already open when
    // the caller goes on. The callers drop the returned task and the coroutine carries on without
    // it; it writes to this object when it resumes, so the Asker must live until then.
    QCoro::Task<> ask(ChoiceRequest &request) {
        answer =
            co_await request.ask(u"الشبكة غير مرصودة"_s, u"body"_s, u"المتابعة على أي حال"_s, u"إلغاء"_s);
        answered = true;
    }
};

} // namespace

class ChoiceRequestTest : public QObject {
    Q_OBJECT

private slots:
    void yieldsTheAnswerOfTheDialog_data();
    void yieldsTheAnswerOfTheDialog();
    void aNewQuestionDismissesTheOpenOne();
    void destroyedWhileAskingYieldsNone();
    void answersWithoutAQuestionDoNothing();
};

void ChoiceRequestTest::yieldsTheAnswerOfTheDialog_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<ChoiceRequest::Answer>("expected");
    QTest::newRow("confirm") << u"confirm"_s << ChoiceRequest::Answer(true);
    QTest::newRow("cancel") << u"cancel"_s << ChoiceRequest::Answer(false);
    QTest::newRow("dismiss") << u"dismiss"_s << ChoiceRequest::Answer();
}

void ChoiceRequestTest::yieldsTheAnswerOfTheDialog() {
    QFETCH(QString, action);
    QFETCH(ChoiceRequest::Answer, expected);

    ChoiceRequest request;
    // Spying starts before the question, so that the opening is counted along with the closing.
    QSignalSpy openChanges(&request, &ChoiceRequest::openChanged);
    Asker asker;
    asker.ask(request);
    QVERIFY(request.isOpen());
    QCOMPARE(request.title(), u"الشبكة غير مرصودة"_s);
    QCOMPARE(request.message(), u"body"_s);
    QCOMPARE(request.confirmText(), u"المتابعة على أي حال"_s);
    QCOMPARE(request.cancelText(), u"إلغاء"_s);

    // The row's text is the name of the method to invoke. The call runs at once in the same
    // thread, hence the checks that follow without waiting.
    QMetaObject::invokeMethod(&request, action.toLatin1().constData());
    QVERIFY(!request.isOpen());
    QCOMPARE(openChanges.count(), 2);
    // The asker resumes from the event loop, not inside the click.
    QVERIFY(!asker.answered);
    QTRY_VERIFY(asker.answered);
    QCOMPARE(asker.answer, expected);
}

void ChoiceRequestTest::aNewQuestionDismissesTheOpenOne() {
    ChoiceRequest request;
    Asker first;
    Asker second;
    first.ask(request);
    second.ask(request);
    // Open for the second question now; the first has to end with no answer, neither true nor
    // false.
    QVERIFY(request.isOpen());
    QTRY_VERIFY(first.answered);
    QCOMPARE(first.answer, ChoiceRequest::Answer());

    request.confirm();
    QTRY_VERIFY(second.answered);
    QCOMPARE(second.answer, ChoiceRequest::Answer(true));
}

void ChoiceRequestTest::destroyedWhileAskingYieldsNone() {
    // On the heap, so that it can go away while the coroutine is still suspended in its ask().
    auto *request = new ChoiceRequest;
    Asker asker;
    asker.ask(*request);
    delete request;
    QTRY_VERIFY(asker.answered);
    QCOMPARE(asker.answer, ChoiceRequest::Answer());
}

void ChoiceRequestTest::answersWithoutAQuestionDoNothing() {
    ChoiceRequest request;
    QSignalSpy openChanges(&request, &ChoiceRequest::openChanged);
    request.confirm();
    request.dismiss();
    QCOMPARE(openChanges.count(), 0);
    QVERIFY(!request.isOpen());
}

QTEST_GUILESS_MAIN(ChoiceRequestTest)
#include "tst_choice_request.moc"
