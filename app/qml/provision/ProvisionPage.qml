import QtQuick
import QtQuick.Templates as T
import Ravlo

// The provisioning screen, opened over the sign-in screen with its signed-in
// cloud client. Everything it shows comes from ProvisionPageState, through
// the look that ProvisionScreenModel derives from it; the views only lay out,
// bind and forward input. Back closes it in every phase.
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
        onLogLineAdded: {
            if (logArea.item)
                logArea.item.scrollToEndAfterFrame()
        }
    }

    ProvisionScreenModel {
        id: pageModel

        objectName: "provisionScreenModel"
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
        onBack: page.T.StackView.view.pop()

        IconButton {
            objectName: "historyButton"
            glyph: Icons.history
            color: "white"
            hoverEnabled: true
            Accessible.name: historyHint.text
            onClicked: page.T.StackView.view.push(historyPage, { journalPath: pageState.journalPath })

            HintToolTip {
                id: historyHint

                text: "سجل عمليات الربط"
            }
        }

        IconButton {
            objectName: "supportReportButton"
            glyph: Icons.bugReport
            color: "white"
            hoverEnabled: true
            enabled: !pageState.savingReport
            Accessible.name: reportHint.text
            onClicked: reportDialog.ask(pageState.suggestedReportPath())

            HintToolTip {
                id: reportHint

                text: "حفظ تقرير للدعم الفني"
            }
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
        contentHeight: column.height + 40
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
                screenModel: pageModel
            }

            NetworkBanner {
                width: parent.width
                screenModel: pageModel
            }

            Loader {
                objectName: "phaseArea"
                width: parent.width
                sourceComponent: pageState.phase === "done" ? doneView
                               : pageState.phase === "linking" ? linkingView : wizardCards
            }

            Loader {
                id: logArea

                objectName: "logArea"
                width: parent.width
                active: pageModel.logPanelShown
                visible: active

                sourceComponent: LogPanel {
                    text: pageState.logText
                    onCopyRequested: pageState.copyLogs()
                }
            }
        }
    }

    Component {
        id: wizardCards

        WizardCards {
            provision: pageState
            screenModel: pageModel
        }
    }

    Component {
        id: linkingView

        LinkingView {
            provision: pageState
            screenModel: pageModel
        }
    }

    Component {
        id: doneView

        DoneView {
            provision: pageState
        }
    }

    Component {
        id: historyPage

        JournalHistoryPage {}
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
        queue: page.messages
    }
}
