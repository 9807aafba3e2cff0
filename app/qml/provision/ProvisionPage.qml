import QtQuick
import QtQuick.Templates as T
import Ravlo

// The provisioning screen, opened over the sign-in screen with its signed-in
// cloud client. Back closes it and returns to the sign-in screen.
Item {
    id: page

    // The sign-in screen's client, holding the access token.
    property ApiClientHandle client: null
    // The screen's floating messages.
    property MessageBarQueue messages: MessageBarQueue {}

    // Emitted once the page has left the page stack.
    signal closed()

    objectName: "provisionPage"
    T.StackView.onRemoved: {
        pageState.dispose()
        closed()
    }
    Component.onCompleted: pageState.start()
    Component.onDestruction: pageState.dispose()

    ProvisionPageState {
        id: pageState

        objectName: "provisionState"
        client: page.client
        onSnackRequested: (text, error) => page.messages.show(text, error)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    GradientTitleBar {
        objectName: "provisionTitleBar"
        anchors.left: parent.left
        anchors.right: parent.right
        title: "ربط مشترك جديد"
        onBack: page.T.StackView.view.pop()
    }

    ChoiceDialog {
        request: pageState.warnDialog
    }

    MessageBarHost {
        queue: page.messages
    }
}
