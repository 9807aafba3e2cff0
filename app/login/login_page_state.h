#pragma once

#include "cloud/api_client.h"
#include "common/one_shot.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

class ApiClientHandle;

// State of the sign-in screen: the form, the mode, the busy flag and the
// error box. It owns the screen's cloud client; after a successful sign-in it
// asks the view to open the provisioning screen with that client and stays
// busy until the view reports that screen closed.
class LoginPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString confirm READ confirm WRITE setConfirm NOTIFY confirmChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool obscure READ obscure NOTIFY obscureChanged)
    Q_PROPERTY(bool registerMode READ registerMode NOTIFY registerModeChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(QString emailError READ emailError NOTIFY fieldErrorsChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY fieldErrorsChanged)
    Q_PROPERTY(QString confirmError READ confirmError NOTIFY fieldErrorsChanged)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY registerModeChanged)
    Q_PROPERTY(QString modeSwitchLabel READ modeSwitchLabel NOTIFY registerModeChanged)
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    Q_PROPERTY(ApiClientHandle *client READ client CONSTANT)
    Q_PROPERTY(QUrl cloudBaseUrl READ cloudBaseUrl WRITE setCloudBaseUrl NOTIFY cloudBaseUrlChanged)

public:
    explicit LoginPageState(QObject *parent = nullptr);
    explicit LoginPageState(ApiClient::Options cloud, QObject *parent = nullptr);
    ~LoginPageState() override;

    // What a screen made by the views starts from; the demo build and the
    // end-to-end tests point it at the simulated cloud.
    static ApiClient::Options &appDefaults();

    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    QString confirm() const { return m_confirm; }
    void setConfirm(const QString &confirm);

    bool busy() const { return m_busy; }
    bool obscure() const { return m_obscure; }
    bool registerMode() const { return m_registerMode; }
    QString error() const { return m_error; }
    QString emailError() const { return m_emailError; }
    QString passwordError() const { return m_passwordError; }
    QString confirmError() const { return m_confirmError; }
    QString submitLabel() const;
    QString modeSwitchLabel() const;
    QString versionLine() const;

    ApiClientHandle *client() const { return m_client; }

    // The cloud address; it can be changed only before the first request.
    QUrl cloudBaseUrl() const { return m_cloud.baseUrl; }
    void setCloudBaseUrl(const QUrl &url);

    // Checks the form and, when it passes, signs in (creating the account
    // first in create-account mode).
    Q_INVOKABLE void submit();
    Q_INVOKABLE void toggleObscure();
    Q_INVOKABLE void switchMode();
    // The view reports that the provisioning screen it opened is gone.
    Q_INVOKABLE void provisioningClosed();

signals:
    void emailChanged();
    void passwordChanged();
    void confirmChanged();
    void busyChanged();
    void obscureChanged();
    void registerModeChanged();
    void errorChanged();
    void fieldErrorsChanged();
    void cloudBaseUrlChanged();
    // Open the provisioning screen on top of this one, handing it `client`.
    void provisioningRequested();

private:
    QCoro::Task<> _submit(bool createAccount, QString email, QString password);

    void setBusy(bool busy);
    void setError(const QString &error);
    void setFieldErrors(const QString &email, const QString &password, const QString &confirm);

    ApiClient::Options m_cloud;
    ApiClientHandle *m_client = nullptr;
    bool m_clientUsed = false;

    QString m_email;
    QString m_password;
    QString m_confirm;
    bool m_busy = false;
    bool m_obscure = true;
    bool m_registerMode = false;
    QString m_error;
    QString m_emailError;
    QString m_passwordError;
    QString m_confirmError;

    std::optional<OneShot<>> m_provisioningOpen;
};
