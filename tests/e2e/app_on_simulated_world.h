#pragma once

#include "login/login_page_state.h"
#include "provision/provision_page_state.h"
#include "quick_scene.h"
#include "simulated_world.h"
#include "world.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

class MessageBarQueue;

// The whole application, loaded from its root and shown offscreen, against a
// simulated world in this process: the cloud, the strip and the network gates
// here, the netsh simulator as a program of its own. The app is pointed at the
// world by the demo build's own reading of the world's description, then its
// waits are scaled down so a whole provisioning takes moments.
class AppOnSimulatedWorld {
public:
    // `adjustWorld` changes the scaled-down demo world before it is made:
    // no usual network for the PC (an empty homeSsid), a strip that comes
    // online only after a long delay, and so on.
    explicit AppOnSimulatedWorld(const std::function<void(SimulatedWorld::Options &)> &adjustWorld = {});
    ~AppOnSimulatedWorld();

    // Starts the world and opens the app on its sign-in screen; false with the reason.
    bool start(QString &error);

    // Signs in through the real fields and buttons, creating the account first
    // when asked; the provisioning page once it is on top, else null.
    QQuickItem *signIn(const QString &email, const QString &password, bool createAccount);

    LoginPageState *login() const;
    std::optional<QString> accessToken() const;

    // The Wi-Fi world as the netsh simulator left it.
    std::optional<World> wifi() const;
    QStringList profileNames() const;
    QString joinedSsid() const;

    // The floating messages shown on the provisioning page so far, in order.
    QStringList messagesShown() const { return m_messagesShown; }
    // Files left in the directory the Wi-Fi service writes its profiles to.
    QStringList temporaryFilesLeft() const;
    // Settings pages the app asked to open.
    QStringList settingsPagesOpened() const;
    // The journal the app keeps its provisionings in, in the test's own folder.
    QString journalPath() const;
    // The record of what the Wi-Fi joins leave behind.
    QString leftBehindRecordPath() const;

    SimulatedWorld world;
    std::unique_ptr<RootScene> scene;

private:
    void watchMessages(QQuickItem *page);

    QTemporaryDir m_scratch;
    QString m_temporaryDirectory;
    QString m_pagesRecord;
    ApiClient::Options m_savedLoginDefaults;
    ProvisionDependencies m_savedProvisionDefaults;
    QStringList m_messagesShown;
    // What the world did, with the time, shown when a test fails.
    QStringList m_worldActivity;
};
