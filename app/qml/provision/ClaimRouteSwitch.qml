import QtQuick
import QtQuick.Templates as T
import Ravlo

// Whether the PC may join the customer's router again for the claims when it
// has no Internet of its own once the settings are sent: a switch at the
// start, its label, and a line saying what it does.
T.Switch {
    id: control

    required property ProvisionPageState provision

    objectName: "claimThroughRouterSwitch"
    implicitWidth: implicitIndicatorWidth + implicitContentWidth + leftPadding + rightPadding + spacing
    implicitHeight: Math.max(44, implicitContentHeight + topPadding + bottomPadding)
    padding: 8
    spacing: 12
    checked: provision.claimThroughRouter
    text: "الربط عبر راوتر المشترك إن لم يكن للكمبيوتر إنترنت"
    Accessible.name: text
    Keys.onReturnPressed: control.toggle()
    Keys.onEnterPressed: control.toggle()
    onToggled: provision.claimThroughRouter = checked

    background: Item {
        FocusRing {
            control: control
            cornerRadius: 8
        }
    }

    indicator: Rectangle {
        x: control.mirrored ? control.width - width - control.rightPadding : control.leftPadding
        y: control.topPadding + 2
        implicitWidth: 40
        implicitHeight: 22
        radius: height / 2
        color: control.checked ? Theme.primary : "transparent"
        border.width: 2
        border.color: control.checked ? Theme.primary : Theme.textSecondary

        Rectangle {
            readonly property real travel: parent.width - width - 8

            y: 4
            x: (control.checked !== control.mirrored) ? 4 + travel : 4
            width: 14
            height: 14
            radius: width / 2
            color: control.checked ? Theme.textOnPrimary : Theme.textSecondary
        }
    }

    contentItem: Column {
        leftPadding: !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.mirrored ? control.indicator.width + control.spacing : 0
        spacing: 2

        Text {
            width: parent.width - parent.leftPadding - parent.rightPadding
            text: control.text
            font.pixelSize: 14
            color: Theme.textPrimary
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
        }

        Text {
            objectName: "claimThroughRouterNote"
            width: parent.width - parent.leftPadding - parent.rightPadding
            text: control.checked ? "إن لم يعد الكمبيوتر لشبكة بها إنترنت خلال ثوانٍ يتصل مؤقتًا بالراوتر الذي تم التحقق منه ثم يتركه" : "متوقف لبقية الجلسة — اتصل بأي شبكة بها إنترنت بعد الإرسال ليكتمل الربط"
            font.pixelSize: 12
            color: Theme.textSecondary
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
        }
    }
}
