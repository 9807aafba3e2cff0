import QtQuick
import Ravlo

// One step of the wizard: badge, title and subtitle, then its content while
// the step is open, and while its action runs, what that action is doing now.
// A locked step shows only a line saying so, dimmed; its content is not
// created, so none of its controls exist.
ProvisionCard {
    id: stepCard

    property int number
    property string title
    property string subtitle
    property bool done: false
    property bool open: false
    property int badgeRole: ProvisionLook.Neutral
    property int doneRole: ProvisionLook.Success
    property string activity
    required property Component stepContent

    // The line of a running action has appeared: the page brings it into view.
    signal activityShown(Item line)

    borderColor: done ? Theme.roleColor(doneRole, 0) : Theme.outline
    borderWidth: done ? 1.5 : 1
    opacity: open ? 1 : 0.55

    Item {
        width: parent.width
        height: Math.max(badge.height, titles.height)

        Rectangle {
            id: badge

            objectName: "cardBadge"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 26
            height: 26
            radius: 13
            color: Theme.roleColor(stepCard.badgeRole, 0.26)

            IconGlyph {
                objectName: "cardCheck"
                anchors.centerIn: parent
                visible: stepCard.done
                glyph: Icons.check
                size: 16
                color: Theme.textOn(badge.color, Theme.surface)
            }

            Text {
                objectName: "cardDigit"
                anchors.centerIn: parent
                visible: !stepCard.done
                text: stepCard.number
                font.pixelSize: 13
                font.weight: Font.Bold
                color: Theme.textOn(badge.color, Theme.surface)
            }
        }

        Column {
            id: titles

            anchors.left: badge.right
            anchors.leftMargin: 12
            anchors.right: lock.visible ? lock.left : parent.right
            anchors.rightMargin: lock.visible ? 8 : 0
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                objectName: "cardTitle"
                width: parent.width
                text: stepCard.title
                font.pixelSize: 15
                font.weight: Font.Bold
                color: Theme.textPrimary
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
            }

            Text {
                objectName: "cardSubtitle"
                width: parent.width
                text: stepCard.subtitle
                font.pixelSize: 12
                color: Theme.textSecondary
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
            }
        }

        IconGlyph {
            id: lock

            objectName: "cardLock"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: !stepCard.open
            glyph: Icons.lock
            size: 18
            color: Theme.textSecondary
        }
    }

    Text {
        objectName: "lockedLine"
        width: parent.width
        visible: !stepCard.open
        text: "أكمل الخطوة السابقة أولًا"
        font.pixelSize: 12
        color: Theme.textSecondary
        horizontalAlignment: Text.AlignLeft
    }

    Loader {
        objectName: "cardContent"
        width: parent.width
        active: stepCard.open
        visible: active
        sourceComponent: stepCard.stepContent
    }

    Item {
        id: activityLine

        objectName: "cardActivity"
        width: parent.width
        visible: stepCard.open && stepCard.activity !== ""
        implicitHeight: visible ? Math.max(activitySpinner.height, activityText.implicitHeight) : 0
        onVisibleChanged: {
            if (visible)
                stepCard.activityShown(activityLine);
        }
        // A second line (which join check the PC is at) must not hide below the edge.
        onImplicitHeightChanged: {
            if (visible && stepCard.activity !== "")
                stepCard.activityShown(activityLine);
        }

        Spinner {
            id: activitySpinner

            anchors.left: parent.left
            anchors.top: parent.top
            running: activityLine.visible
            color: Theme.primary
        }

        Text {
            id: activityText

            objectName: "cardActivityText"
            anchors.left: activitySpinner.right
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.top: parent.top
            text: stepCard.activity
            font.pixelSize: 12
            lineHeight: 1.3
            color: Theme.textPrimary
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
        }
    }
}
