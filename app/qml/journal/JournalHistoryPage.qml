import QtQuick
import QtQuick.Templates as T
import Ravlo

// The journal's history: the provisionings on this PC, newest first, a page
// at a time (more are read when the list is scrolled to its end or asked
// for), the export of all of them to a CSV file, and the claim of strips that
// were never seen online, one by one or all of the visit's at once. Opened from the
// provisioning screen's title bar; back returns to it.
Item {
    id: page

    property string journalPath
    // The signed-in client the claims go out with, and when the visit began.
    property ApiClientHandle client: null
    property date visitSince
    property MessageBarQueue messages: MessageBarQueue {
    }

    objectName: "journalHistoryPage"

    JournalHistoryState {
        id: history

        objectName: "journalHistoryState"
        journalPath: page.journalPath
        client: page.client
        visitSince: page.visitSince
        onMessageRequested: (text, error) => page.messages.show(text, error)
        onSaveFinished: failure => exportDialog.finish(failure)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    GradientTitleBar {
        id: titleBar

        objectName: "historyTitleBar"
        anchors.left: parent.left
        anchors.right: parent.right
        title: history.title
        onBack: page.T.StackView.view.pop()
    }

    Flickable {
        id: body

        objectName: "historyBody"
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: column.height + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        onAtYEndChanged: {
            if (atYEnd && contentHeight > height)
                history.loadMore();
        }

        Column {
            id: column

            width: Math.min(560, body.width - 40)
            x: (body.width - width) / 2
            y: 20
            spacing: 12

            Item {
                width: parent.width
                implicitHeight: Math.max(summary.implicitHeight, exportButton.implicitHeight)

                Text {
                    id: summary

                    objectName: "historySummary"
                    anchors.left: parent.left
                    anchors.right: exportButton.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: history.summary
                    font.pixelSize: 13
                    color: Theme.textSecondary
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                }

                OutlinedButton {
                    id: exportButton

                    objectName: "exportCsvButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: "تصدير إلى \u2068CSV\u2069"
                    iconGlyph: Icons.download
                    enabled: history.canExport
                    onClicked: exportDialog.ask(history.suggestedExportPath())
                }
            }

            FilledButton {
                objectName: "claimVisitButton"
                width: parent.width
                visible: history.visitUnconfirmed > 0 && page.client !== null
                text: history.claimVisitText
                iconGlyph: Icons.link
                busy: history.claiming
                enabled: !history.claiming
                onClicked: history.claimVisit()
            }

            Repeater {
                objectName: "historyEntries"
                model: history.entries

                // The delegate reaches this file's ids: the linter allows that only in bound
                // components, whose pragma Qt 6.4's qmlformat cannot write.
                // qmllint disable unqualified
                HistoryEntryCard {
                    required property var modelData

                    width: column.width
                    entry: modelData
                    claiming: history.claiming
                    onClaimRequested: history.claimNow(modelData.id)
                }
                // qmllint enable unqualified
            }

            OutlinedButton {
                objectName: "olderEntriesButton"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: history.hasMore
                busy: history.loading
                text: "عرض عمليات أقدم"
                onClicked: history.loadMore()
            }
        }
    }

    SavePathDialog {
        id: exportDialog

        objectName: "exportDialog"
        title: "تصدير سجل العمليات"
        message: "كل العمليات المحفوظة في ملف \u2068CSV\u2069 يفتحه \u2068Excel\u2069. اكتب مسار الملف أو عدّله:"
        onSaveRequested: path => history.exportCsv(path)
    }

    ChoiceDialog {
        request: history.question
    }

    MessageBarHost {
        queue: page.messages
    }
}
