#pragma once

#include "common/log_callback.h"
#include "wifi/visible_networks.h"
#include "wifi/wifi_windows_service.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// How a step reaches the technician while it runs: lines of the operation log,
// the activity of its step card, messages in the message bar, the networks in
// range and questions. Once the screen is gone a reporter shows nothing more,
// asks nothing, and says so through shown().
class StepReporter {
public:
    virtual ~StepReporter() = default;

    virtual bool shown() const = 0;
    // A line of the operation log, also shown as the card's activity.
    virtual void logLine(const QString &line) = 0;
    // A line of the operation log alone, such as the technician's answer to a question.
    virtual void addToLog(const QString &line) = 0;
    // A new line of the card's activity alone.
    virtual void showActivity(const QString &line) = 0;
    // A message in the message bar: red for errors, green for success.
    virtual void showMessage(const QString &text, bool error = true) = 0;
    // The same as logLine(), for services that report as they go.
    virtual LogCallback log() const = 0;
    // Which join check the PC is at, for the card.
    virtual JoinProgress joinProgress() const = 0;
    // The networks the PC saw, for the router picker.
    virtual void showNetworks(NetworkScan scan) = 0;
    // A question with two answers; none when it was closed otherwise or the screen is gone.
    virtual QCoro::Task<std::optional<bool>> ask(QString title, QString message, QString confirmText,
                                                 QString cancelText) = 0;
};
