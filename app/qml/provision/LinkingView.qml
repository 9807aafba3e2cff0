import QtQuick
import Ravlo

// The linking phase: the countdown ring while the cloud is asked about the
// strip, and once it ran out, what to do with the strip before trying again.
ProvisionCard {
    id: linking

    required property ProvisionPageState provision
    required property ProvisionPageModel pageModel

    objectName: "linkingView"

    Column {
        objectName: "linkingCountdown"
        width: parent.width
        visible: linking.pageModel.linkingForm === ProvisionLook.Countdown
        spacing: 14

        ProgressRing {
            objectName: "linkingRing"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 96
            height: 96
            strokeWidth: 4
            value: linking.pageModel.ringValue
            Accessible.role: Accessible.ProgressBar
            Accessible.name: linking.pageModel.secondsLeftText

            Text {
                objectName: "secondsLeftText"
                anchors.centerIn: parent
                text: linking.provision.secondsLeft
                font.pixelSize: 24
                font.weight: Font.Bold
                color: Theme.navy
            }
        }

        Text {
            objectName: "linkingHeading"
            width: parent.width
            text: "جارِ ربط المشترك بحسابك تلقائيًا..."
            font.pixelSize: 16
            font.weight: Font.Bold
            color: Theme.textPrimary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        Text {
            width: parent.width
            text: "المشترك استلم الإعدادات ويتصل بشبكتك والسيرفر الآن — لا تغلق النافذة."
            font.pixelSize: 13
            color: Theme.textSecondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        ExpectedNet {
            objectName: "claimNetworkText"
            width: parent.width
            // Through which network the claims go, once that is known.
            text: linking.provision.claimNetwork.length > 0 ? linking.provision.claimNetwork : "الشبكة المطلوبة الآن: شبكة الراوتر (أو أي شبكة بها إنترنت) — المشترك نفسه ينتقل للراوتر في هذه المرحلة"
        }
    }

    Column {
        objectName: "linkingTimedOut"
        width: parent.width
        visible: linking.pageModel.linkingForm === ProvisionLook.TimedOut
        spacing: 14

        IconGlyph {
            objectName: "timedOutIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            glyph: Icons.powerOff
            size: 52
            color: Theme.error
        }

        Text {
            objectName: "timedOutHeading"
            width: parent.width
            text: "المشترك لم يتصل بالسيرفر بعد"
            font.pixelSize: 16
            font.weight: Font.Bold
            color: Theme.textPrimary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        NoteBox {
            objectName: "noInternetNote"
            width: parent.width
            visible: text.length > 0
            tone: Theme.error
            iconGlyph: Icons.wifiOff
            text: linking.pageModel.timedOutAdvice
        }

        NoteBox {
            objectName: "powerCycleNote"
            width: parent.width
            tone: Theme.error
            iconGlyph: Icons.power
            text: "1) افصل فيشة المشترك من الكهرباء\n2) انتظر نحو 30 ثانية\n3) أعد توصيلها ثم اضغط إعادة المحاولة"
        }

        FilledButton {
            objectName: "retryButton"
            width: parent.width
            text: "إعادة المحاولة"
            onClicked: linking.provision.retryLinking()
        }

        OutlinedButton {
            objectName: "startOverButton"
            width: parent.width
            text: "البدء من جديد"
            onClicked: linking.provision.reset()
        }
    }
}
