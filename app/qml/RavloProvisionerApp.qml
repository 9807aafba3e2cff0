import QtQuick
import QtQuick.Templates as T
import Ravlo

// The application root: title, theme and the page stack, starting signed out
// on the sign-in screen. Everything is laid out right to left, including the
// overlay that holds dialogs, popups and floating message bars.
T.ApplicationWindow {
    id: window

    objectName: "ravloProvisionerApp"
    title: "Ravlo — ربط المشتركات"
    // Its size and smallest size are given by loadRootWindow (root_window_size.h).
    visible: false
    color: Theme.pageBackground
    // The controls take their font from the window, not from the application:
    // without this they would draw in the platform's default family. (The
    // linter types Qt.application without the font that Qt Quick adds.)
    font: Qt.application.font // qmllint disable type

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    // Set once the technician confirmed closing during a linking.
    property bool closeConfirmed: false

    // Closing during a linking asks first, as back does.
    onClosing: close => {
        const provisioning = pages.find(item => item.objectName === "provisionPage");
        if (window.closeConfirmed || !provisioning || !provisioning.provision.leavingAsks)
            return;
        close.accepted = false;
        provisioning.leaveAfterConfirmation(() => {
                window.closeConfirmed = true;
                Qt.callLater(() => WindowClosing.close(window));
            });
    }

    T.StackView {
        id: pages

        objectName: "pageStack"
        anchors.fill: parent
        // Made by the stack, inside the window: its controls lay their texts
        // out once, in the window's font.
        initialItem: Component {
            LoginPage {
            }
        }

        pushEnter: Transition {
            NumberAnimation {
                property: "opacity"
                from: 0
                to: 1
                duration: 150
            }
        }
        pushExit: Transition {
            NumberAnimation {
                property: "opacity"
                from: 1
                to: 0
                duration: 150
            }
        }
        popEnter: Transition {
            NumberAnimation {
                property: "opacity"
                from: 0
                to: 1
                duration: 150
            }
        }
        popExit: Transition {
            NumberAnimation {
                property: "opacity"
                from: 1
                to: 0
                duration: 150
            }
        }
    }
}
