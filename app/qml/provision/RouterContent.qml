import QtQuick
import Ravlo

// Step 2: the router's SSID (typed, or picked from the networks in range) and
// password, then their proof. In both fields only the typed text runs left to
// right; they are bound both ways to the state, and Enter starts nothing. Once
// the fields hold the recorded pair, a line says how it was proved, in the
// warning colour unless it really was.
Column {
    id: content

    required property ProvisionPageState provision
    required property ProvisionPageModel pageModel

    spacing: 12

    ExpectedNet {
        width: parent.width
        text: "الشبكة المطلوبة: شبكة المشترك — أثناء التحقق سينتقل الكمبيوتر تلقائيًا لشبكة الراوتر ثم يعود"
    }

    AppTextField {
        id: ssidField

        objectName: "routerSsidField"
        width: parent.width
        leftToRightText: true
        label: "اسم شبكة الراوتر (" + Bidi.leftToRight("SSID") + ")"
        leadingIcon: Icons.wifi
        inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
        inputEnabled: content.pageModel.routerFieldsEnabled
        text: content.provision.routerSsid
        onTextChanged: content.provision.routerSsid = text

        // Picking fills the field with the network's exact name; typing stays open for hidden ones.
        IconButton {
            objectName: "pickNetworkButton"
            glyph: Icons.arrowDropDown
            iconSize: 28
            enabled: content.pageModel.routerFieldsEnabled
            hint: "اختر من الشبكات القريبة"
            onClicked: picker.open()
        }
    }

    // Both read in the order they were typed, whatever character comes first.
    LeftToRightInput {
        input: ssidField.input
    }

    LeftToRightInput {
        input: passwordField.input
    }

    NetworkPickerDialog {
        id: picker

        provision: content.provision
    }

    AppTextField {
        id: passwordField

        objectName: "routerPasswordField"
        width: parent.width
        leftToRightText: true
        label: "كلمة مرور الراوتر"
        leadingIcon: Icons.lock
        echoMode: content.provision.obscurePass ? TextInput.Password : TextInput.Normal
        secret: true
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        inputEnabled: content.pageModel.routerFieldsEnabled
        text: content.provision.routerPassword
        onTextChanged: content.provision.routerPassword = text

        IconButton {
            objectName: "routerEyeButton"
            glyph: content.provision.obscurePass ? Icons.visibilityOff : Icons.visibility
            hint: content.provision.obscurePass ? "إظهار كلمة المرور" : "إخفاء كلمة المرور"
            enabled: content.pageModel.eyeEnabled
            onClicked: content.provision.toggleObscurePass()
        }
    }

    Item {
        objectName: "routerVerifiedLine"
        visible: !content.pageModel.verifyRouterShown
        width: parent.width
        implicitHeight: Math.max(proofIcon.height, proofText.implicitHeight)

        IconGlyph {
            id: proofIcon

            objectName: "routerProofIcon"
            anchors.left: parent.left
            anchors.top: parent.top
            glyph: Icons[content.pageModel.routerProofIcon]
            size: 20
            color: Theme.roleColor(content.pageModel.routerProofRole, 0)
        }

        Text {
            id: proofText

            objectName: "routerProofText"
            anchors.left: proofIcon.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.top: parent.top
            text: content.pageModel.routerProofText
            font.pixelSize: 13
            font.weight: Font.Bold
            color: Theme.roleText(content.pageModel.routerProofRole, 0)
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
        }
    }

    OutlinedButton {
        objectName: "verifyRouterButton"
        visible: content.pageModel.verifyRouterShown
        width: parent.width
        text: "تأكيد الاتصال بالروتر"
        iconGlyph: Icons.wifiLock
        busy: content.provision.verifying
        enabled: content.pageModel.verifyRouterEnabled
        onClicked: content.provision.verifyRouter()
    }
}
