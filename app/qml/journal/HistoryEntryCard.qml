import QtQuick
import Ravlo

// One provisioning of the journal: its outcome and time on the first line,
// then the strip, the router, the account and how long it took, and the
// failure's message when there was one; for a strip never seen online, the
// last answer to its claim and the button that claims it now.
ProvisionCard {
    id: card

    // A map made by JournalHistoryState.
    required property var entry
    // A claim is under way; no other can start.
    required property bool claiming

    signal claimRequested

    // Linked, failed, or not confirmed online (timed out, settings sent, closed).
    readonly property color outcomeColour: entry.confirmed ? Theme.success : entry.outcome === "failed" ? Theme.error : Theme.secondary

    objectName: "historyEntry"
    padding: 16
    spacing: 6
    borderColor: Theme.tint(outcomeColour, 0.45)

    Item {
        width: parent.width
        implicitHeight: Math.max(outcome.implicitHeight, when.implicitHeight)

        Row {
            id: outcome

            anchors.left: parent.left
            spacing: 8

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 10
                height: 10
                radius: 5
                color: card.outcomeColour
            }

            Text {
                objectName: "historyOutcome"
                text: card.entry.outcomeText
                font.pixelSize: 14
                font.weight: Font.Bold
                color: Theme.textPrimary
            }
        }

        Text {
            id: when

            objectName: "historyWhen"
            anchors.right: parent.right
            text: card.entry.when
            font.pixelSize: 12
            color: Theme.textSecondary
        }
    }

    // Two facts to a line, so a visit's list stays short.
    Repeater {
        model: [["strip", "router"], ["account", "duration"]]

        // The delegate reaches this file's ids: the linter allows that only in bound
        // components, whose pragma Qt 6.4's qmlformat cannot write.
        // qmllint disable unqualified
        Text {
            required property var modelData

            width: parent.width
            text: card.entry[modelData[0]] + "    ·    " + card.entry[modelData[1]]
            font.pixelSize: 13
            color: Theme.textSecondary
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
        }
        // qmllint enable unqualified
    }

    Text {
        objectName: "historyFailure"
        width: parent.width
        visible: card.entry.failure.length > 0
        text: card.entry.failure
        font.pixelSize: 13
        color: Theme.error
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
    }

    Text {
        objectName: "historyClaimAnswer"
        width: parent.width
        visible: card.entry.answer.length > 0
        text: card.entry.answer
        font.pixelSize: 13
        color: Theme.textSecondary
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
    }

    OutlinedButton {
        objectName: "claimNowButton"
        visible: card.entry.claimable
        enabled: !card.claiming
        text: "ربط الآن"
        iconGlyph: Icons.link
        onClicked: card.claimRequested()
    }
}
