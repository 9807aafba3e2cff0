// How the steps reach the screen: through a reporter that holds the screen
// weakly, so a step that outlives it shows nothing more.
#include "provision/provision_page_state.h"

// Forwards what a step reports to one card of the screen. Each method checks the screen again at
// the moment of the call, because it can be hidden or destroyed between two reports.
class ProvisionPageState::CardReporter : public StepReporter {
public:
    CardReporter(ProvisionPageState *state, int card)
        : m_page(state)
        , m_card(card) {}

    bool shown() const override { return m_page && m_page->isShown(); }

    void logLine(const QString &line) override {
        if (shown())
            m_page->_log(line);
        showActivity(line);
    }

    void addToLog(const QString &line) override {
        if (shown())
            m_page->_log(line);
    }

    // Replaces the card's whole activity, so join check numbers set earlier do not stay beside the
    // new line.
    void showActivity(const QString &line) override {
        if (shown())
            m_page->setStepActivity(m_card, StepActivity{line});
    }

    void showMessage(const QString &text, bool error) override {
        if (shown())
            m_page->showMessage(text, error);
    }

    LogCallback log() const override { return cardLog(m_page, m_card); }

    JoinProgress joinProgress() const override { return cardJoinProgress(m_page, m_card); }

    void showNetworks(NetworkScan scan) override {
        if (shown())
            m_page->setVisibleNetworks(std::move(scan));
    }

    // The texts are taken by value because a coroutine's reference parameters could dangle once it
    // is suspended. No value means that no answer was given, which callers must keep apart from a
    // false answer.
    QCoro::Task<std::optional<bool>> ask(QString title, QString message, QString confirmText,
                                         QString cancelText) override {
        if (!shown())
            co_return std::nullopt;
        // The dialog belongs to the screen; it answers none when the screen goes away.
        co_return co_await m_page->warnDialog()->ask(title, message, confirmText, cancelText);
    }

private:
    QPointer<ProvisionPageState> m_page;
    int m_card;
};

// The callback captures the weak pointer, not a reporter or action, so it can outlive both. A
// hidden screen still gets the line in its log; only the card's activity needs it shown.
LogCallback ProvisionPageState::cardLog(QPointer<ProvisionPageState> page, int card) {
    return [page, card](const QString &line) {
        if (!page)
            return;
        page->_log(line);
        if (page->isShown())
            page->setStepActivity(card, StepActivity{line});
    };
}

JoinProgress ProvisionPageState::cardJoinProgress(QPointer<ProvisionPageState> page, int card) {
    return [page, card](int check, int checks) {
        if (!page || !page->isShown())
            return;
        // Starts from the present activity so that its line stays: a report of check 2 of 3
        // changes just the two numbers.
        StepActivity activity = page->stepActivity(card);
        activity.check = check;
        activity.checks = checks;
        page->setStepActivity(card, activity);
    };
}

// Shared ownership covers the reporter alone; a step holding it does not keep the screen alive.
std::shared_ptr<StepReporter> ProvisionPageState::cardReporter(int card) {
    return std::make_shared<CardReporter>(this, card);
}

// m_wifi must be set by now: the strip probe is read from its options, not from m_dependencies.
ProvisionContext ProvisionPageState::context() const {
    ProvisionContext context;
    context.wifi = m_wifi;
    context.service = m_service;
    context.api = m_dependencies.api;
    context.stripProbe = m_wifi->options().stripProbe;
    context.timings = m_dependencies.timings;
    return context;
}
