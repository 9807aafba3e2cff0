import QtQuick
import Ravlo

// Step 4: send the settings to the strip and link it to the account.
Column {
    id: content

    required property ProvisionPageState provision
    required property ProvisionPageModel pageModel

    spacing: 12

    ExpectedNet {
        width: parent.width
        text: "الشبكة المطلوبة: شبكة المشترك حتى انتهاء الإرسال — بعدها يمكنك العودة لشبكتك العادية"
    }

    FilledButton {
        objectName: "linkButton"
        width: parent.width
        text: content.pageModel.linkButtonText
        iconGlyph: Icons.link
        busy: content.provision.sending
        enabled: content.pageModel.linkEnabled
        onClicked: content.provision.link()
    }

    ClaimRouteSwitch {
        width: parent.width
        provision: content.provision
    }
}
