#pragma once

#include "api_client.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

// The signed-in cloud client as QML passes it from the sign-in screen to the
// provisioning screen. Whoever needs the client takes the shared pointer, so a
// call that is still running keeps the client alive.
class ApiClientHandle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed over by the sign-in screen")

public:
    explicit ApiClientHandle(std::shared_ptr<ApiClient> client, QObject *parent = nullptr)
        : QObject(parent)
        , m_client(std::move(client)) {}

    std::shared_ptr<ApiClient> client() const { return m_client; }
    void setClient(std::shared_ptr<ApiClient> client) { m_client = std::move(client); }

    // The e-mail the client was signed in with.
    QString accountEmail() const { return m_accountEmail; }
    void setAccountEmail(const QString &email) { m_accountEmail = email; }

private:
    std::shared_ptr<ApiClient> m_client;
    QString m_accountEmail;
};
