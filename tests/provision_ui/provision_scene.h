#pragma once

#include "provisioning_world.h"
#include "quick_scene.h"

class LoginPageState;
class MessageBarQueue;
class ProvisionPageState;

// The application window offscreen with the provisioning screen open, as a
// technician reaches it: signed in through the sign-in screen against the
// world's scripted cloud. The screen's state is the real one, made by the
// view; it works in the provisioning world, with the PC joined to the strip's
// network unless told otherwise.
// How long a step that runs netsh and talks to the world may take on a busy
// machine; on an idle one it takes a fraction of a second.
inline constexpr int worldWait = 30'000;

// The role a colour stands for on this screen, or the colour itself.
QString roleOf(const QColor &colour, qreal neutralOpacity);

// The world comes first, so it goes only after the window.
class ProvisionScene : public ProvisioningWorld, public RootScene {
public:
    // A router network nowhere in range, which the screen asks about before testing it.
    static inline const QString absentRouterSsid = QStringLiteral("Nowhere-Net");

    ProvisionScene();
    ~ProvisionScene();

    // Signs in and waits until the provisioning screen is shown; false if it is not.
    bool open();
    // Opens the screen and confirms the strip network, so card 2 is usable.
    bool openAtRouterStep();

    // The item of that name on the screen, also where a repeater made it.
    QQuickItem *item(const QString &name) const;
    QQuickItem *input(const QString &fieldName) const;
    // Scrolls the screen so the item is in view.
    void reveal(const QQuickItem *item);
    // Scrolls the screen so the item is in view, then clicks it.
    void press(const QQuickItem *item);
    void press(const QString &name) { press(item(name)); }
    // Clicks into the field's input and types Latin-1 text at its end.
    void typeInto(const QString &fieldName, const QString &text);

    // The wizard driven through its buttons up to the step named, on the happy path.
    bool confirmStrip();
    bool verifyRouter();
    bool findStrip();
    // Confirms, verifies and finds the strip, so "ربط المشترك" is usable.
    bool reachLinkStep();
    // Asks to verify the absent router network: the warning dialog once it is
    // open, else null.
    QObject *verifyAbsentRouter();
    // The strip acknowledges both requests, after the pause, if any.
    void stripAcknowledges(std::chrono::milliseconds pause = std::chrono::milliseconds(0));

    // What the screen shows, read from its items as a user would see them.
    // Stepper badges: "✓ 2 3 4"; filled badges and lines: "1,2", "all" or "none".
    QString stepperBadges() const;
    QString stepperFilled() const;
    QString connectorsFilled() const;
    // Card n (1 to 4): "open", "locked", "done, open" or "done, locked"; "mixed: ..."
    // when its parts disagree (a lock line beside content, say).
    QString cardState(int number) const;
    // The colour role of card n's badge: "primary", "success", "neutral" or the colour.
    QString cardBadgeRole(int number) const;
    // The text of a button's label.
    QString labelOf(const QString &buttonName) const;
    // Whether the button shows its spinner in place of its icon.
    bool spinning(const QString &buttonName) const;

    // The journal the screen writes to, in the world's own folder.
    QString journalPath() const;

    LoginPageState *login = nullptr;
    QQuickItem *page = nullptr;
    ProvisionPageState *state = nullptr;
    MessageBarQueue *messages = nullptr;

private:
    void useThisWorld();
};
