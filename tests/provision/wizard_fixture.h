#pragma once

#include "provisioning_world.h"

#include <QSignalSpy>

#include <memory>

// The provisioning screen's state, without its views, in the provisioning
// world, with two more routers: one without Internet and one on 5 GHz only.
class WizardFixture : public ProvisioningWorld {
public:
    static const QString offlineSsid; // Cafe-NoNet, WPA2, no Internet
    static const QString fiveGhzSsid; // Office-5G, channel 36 only

    WizardFixture();
    ~WizardFixture();

    // A state for the world, shown (started) unless told otherwise.
    std::unique_ptr<ProvisionPageState> makeState(bool start = true);
    // A state at step 2: the PC confirmed on the strip network.
    std::unique_ptr<ProvisionPageState> confirmedState();
    // A state at step 4: the strip confirmed, the router verified and the strip
    // found, the clock moving on by `eachStep` after each of the three.
    std::unique_ptr<ProvisionPageState> readyToLink(std::chrono::seconds eachStep = {});

    // The strip takes both settings lines.
    void stripAcceptsTheSettings();

    // Messages the state raised so far: "error: text" or "success: text".
    QStringList messages() const;
    // The same without the first, the confirmation of a confirmedState().
    QStringList messagesAfterConfirm() const;

    // Answers the state's next warning dialogs in turn: true, false or none each.
    void answerDialogs(ProvisionPageState &state, QList<std::optional<bool>> answers);

    // When set before makeState(), nothing listens where the strip's setup service should be.
    bool stripUnreachable = false;
    std::shared_ptr<ApiClient> api;
    std::chrono::milliseconds netshTimeLimit{5'000};
    // Date and time for the journal and the step timings.
    QDateTime now = QDateTime(QDate(2024, 5, 1), QTime(9, 5, 7));
    // Where the state keeps its journal; empty: none.
    QString journalPath;
    QString accountEmail = QStringLiteral("tech@ravlo.test");

private:
    std::unique_ptr<QSignalSpy> m_messages;
};
