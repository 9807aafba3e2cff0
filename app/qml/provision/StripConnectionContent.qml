import QtQuick
import Ravlo

// Step 1: how to put the PC on the strip's network, then confirm it.
Column {
    id: content

    required property ProvisionPageState provision
    required property ProvisionPageModel pageModel

    spacing: 12

    ExpectedNet {
        width: parent.width
        text: content.pageModel.stripNetworkHint
    }

    NoteBox {
        objectName: "pairingNote"
        width: parent.width
        tone: Theme.primary
        iconGlyph: Icons.infoOutline
        text: content.pageModel.pairingInstruction
    }

    NoteBox {
        objectName: "stayOnStripNote"
        width: parent.width
        tone: Theme.error
        iconGlyph: Icons.warningAmber
        text: "أبقِ الكمبيوتر على شبكة المشترك طوال العملية — سينتقل البرنامج للراوتر مؤقتًا للتحقق ثم يعود تلقائيًا، فلا تغيّر الشبكة يدويًا."
    }

    Row {
        width: parent.width
        spacing: 10

        FilledButton {
            objectName: "confirmStripButton"
            width: parent.width - wifiSettings.width - parent.spacing
            text: "تأكيد الاتصال بشبكة المشترك"
            iconGlyph: Icons.wifiTethering
            busy: content.provision.confirming
            enabled: content.pageModel.confirmStripEnabled
            onClicked: content.provision.confirmStrip()
        }

        OutlinedButton {
            id: wifiSettings

            objectName: "wifiSettingsButton"
            text: "إعدادات الواي فاي"
            iconGlyph: Icons.settings
            enabled: content.pageModel.wifiSettingsEnabled
            onClicked: content.provision.openWifiSettings()
        }
    }
}
