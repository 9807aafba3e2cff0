import QtQuick
import QtQuick.Templates as T
import Ravlo

// The provisioning screen, opened over the sign-in screen with its signed-in
// cloud client. Everything it shows comes from ProvisionPageState, through
// the look that ProvisionPageModel derives from it; the views only lay out,
// bind and forward input. Back closes it in every phase. The page scrolls to
// what the technician should see: the card that has just opened or works,
// the line that tells what a running action does, the linking or done view.
Item {
    id: page

    // The sign-in screen's client, holding the access token.
    property ApiClientHandle client: null
    // The screen's floating messages.
    property MessageBarQueue messages: MessageBarQueue {
    }
    // What to bring into view once the layout of the next frame has settled:
    // the part the technician should see now, once it has changed, then a
    // line inside it.
    property bool focusPending: false
    property Item pendingItem: null
    readonly property bool viewPending: focusPending || pendingItem !== null
    readonly property int focusTarget: provisionModel.focusTarget
    // The room at the bottom of the page that a shown message bar takes,
    // kept free of the part in view: the bar, its distance from the edge and a gap.
    readonly property real messageRoom: messages.showing ? messageBar.height + 24 + 16 : 16
    readonly property bool messageShowing: messages.showing

    // A bar that appears must not cover what the technician works on next.
    onMessageShowingChanged: {
        if (messageShowing) {
            focusPending = true;
            requestViewAfterFrame();
        }
    }

    onFocusTargetChanged: {
        focusPending = true;
        requestViewAfterFrame();
    }

    function bringIntoViewAfterFrame(item) {
        pendingItem = item;
        requestViewAfterFrame();
    }

    function requestViewAfterFrame() {
        if (page.Window.window)
            page.Window.window.update();
        else
            // The linter takes Qt.callLater for a value; it is a function.
            Qt.callLater(bringPendingIntoView); // qmllint disable type
    }

    function bringPendingIntoView() {
        const focusChanged = focusPending;
        const item = pendingItem;
        focusPending = false;
        pendingItem = null;
        // Back at card 1 (a new start, another strip): the page from its top,
        // the stepper and the banner in view again.
        if (focusChanged && focusTarget === ProvisionLook.StripConnectionCard)
            body.contentY = 0;
        else if (focusChanged)
            bringIntoView(focusedPart());
        bringIntoView(item);
    }

    // The linking or success view as a whole, else the step card of the focus target.
    function focusedPart() {
        if (focusTarget === ProvisionLook.LinkingView || focusTarget === ProvisionLook.DoneView)
            return phaseArea.item;
        return phaseArea.item && phaseArea.item.card ? phaseArea.item.card(focusTarget) : null;
    }

    // Scrolls as little as needed to show the whole item, clear of a floating
    // message at the bottom, or its top part when it is taller than the view.
    function bringIntoView(item) {
        if (!item || !item.visible)
            return;
        const margin = 16;
        const top = item.mapToItem(column, 0, 0).y + column.y - margin;
        const bottom = top + margin + item.height + messageRoom;
        let target = body.contentY;
        if (bottom > target + body.height)
            target = bottom - body.height;
        if (top < target)
            target = top;
        body.contentY = Math.max(0, Math.min(target, body.contentHeight - body.height));
    }

    // Emitted once the page has left the page stack.
    signal closed

    // What back or the window's close does once leaving is fine: during the
    // linking the state asks the technician first.
    property var leaveAction: null
    // The state, for the window's close.
    readonly property ProvisionPageState provision: pageState

    function leaveAfterConfirmation(action) {
        leaveAction = action;
        pageState.requestLeave();
    }

    objectName: "provisionPage"
    T.StackView.onRemoved: {
        pageState.dispose();
        closed();
    }
    Component.onCompleted: pageState.start()
    Component.onDestruction: pageState.dispose()

    Connections {
        target: page.Window.window
        enabled: page.viewPending

        function onFrameSwapped() {
            page.bringPendingIntoView();
        }
    }

    ProvisionPageState {
        id: pageState

        objectName: "provisionState"
        client: page.client
        onMessageRequested: (text, error) => page.messages.show(text, error)
        onReportSaveFinished: failure => reportDialog.finish(failure)
        onLeaveConfirmed: {
            const action = page.leaveAction;
            page.leaveAction = null;
            if (action)
                action();
        }
        onLogLineAdded: {
            if (logArea.item)
                (logArea.item as LogPanel).scrollToEndAfterFrame();
        }
    }

    ProvisionPageModel {
        id: provisionModel

        objectName: "provisionPageModel"
        state: pageState
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    GradientTitleBar {
        id: titleBar

        objectName: "provisionTitleBar"
        anchors.left: parent.left
        anchors.right: parent.right
        title: "ربط مشترك جديد"
        onBack: page.leaveAfterConfirmation(() => page.T.StackView.view.pop())

        IconButton {
            objectName: "historyButton"
            glyph: Icons.history
            color: "white"
            hint: provisionModel.historyButtonText
            onClicked: page.T.StackView.view.push(historyPage, {
                    "journalPath": pageState.journalPath,
                    "client": page.client,
                    "visitSince": pageState.openedAt
                })
        }

        IconButton {
            objectName: "supportReportButton"
            glyph: Icons.bugReport
            color: "white"
            hint: "حفظ تقرير للدعم الفني"
            enabled: !pageState.savingReport
            onClicked: reportDialog.ask(pageState.suggestedReportPath())
        }
    }

    Flickable {
        id: body

        objectName: "provisionBody"
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        // Room below the last part, so that it too can be scrolled above a message bar.
        contentHeight: column.height + 40 + (page.messageShowing ? page.messageRoom : 0)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column

            objectName: "provisionColumn"
            width: Math.min(560, body.width - 40)
            x: (body.width - width) / 2
            y: 20
            spacing: 16

            ProvisionStepper {
                width: parent.width
                pageModel: provisionModel
            }

            NetworkBanner {
                width: parent.width
                pageModel: provisionModel
            }

            Loader {
                id: phaseArea

                objectName: "phaseArea"
                width: parent.width
                sourceComponent: provisionModel.phase === ProvisionLook.Done ? doneView : provisionModel.phase === ProvisionLook.Linking ? linkingView : wizardCards
            }

            Loader {
                id: logArea

                objectName: "logArea"
                width: parent.width
                active: provisionModel.logPanelShown
                visible: active

                // Made by a Loader too: see the note on the phase views below.
                // qmllint disable unqualified
                sourceComponent: LogPanel {
                    title: provisionModel.logTitle
                    text: pageState.logText
                    onCopyRequested: pageState.copyLogs()
                }
                // qmllint enable unqualified
            }
        }
    }

    // Qt 6.4's Loader cannot make bound components (pragma ComponentBehavior:
    // Bound, with which the linter would see that they reach the page's ids).
    // qmllint disable unqualified
    Component {
        id: wizardCards

        WizardCards {
            provision: pageState
            pageModel: provisionModel
            onActivityShown: line => page.bringIntoViewAfterFrame(line)
        }
    }

    Component {
        id: linkingView

        LinkingView {
            provision: pageState
            pageModel: provisionModel
        }
    }

    Component {
        id: doneView

        DoneView {
            provision: pageState
        }
    }

    // qmllint enable unqualified
    Component {
        id: historyPage

        JournalHistoryPage {
        }
    }

    ChoiceDialog {
        request: pageState.warnDialog
    }

    SavePathDialog {
        id: reportDialog

        objectName: "reportDialog"
        title: "تقرير للدعم الفني"
        message: "يضم التقرير الإصدار وحالة الواي فاي والشبكات الظاهرة وسجل العملية وآخر عمليات الربط، بدون أي كلمة مرور. اكتب مسار الملف أو عدّله:"
        onSaveRequested: path => pageState.saveSupportReport(path)
    }

    MessageBarHost {
        id: messageBar

        queue: page.messages
    }
}
