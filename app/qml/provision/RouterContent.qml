import QtQuick
import Ravlo

// Step 2: the router's SSID (typed, or picked from the networks in range) and
// password, then their proof. Both fields are written left to right and bound
// both ways to the state; Enter starts nothing.
Column {
    id: content

    property ProvisionPageState provision
    property ProvisionScreenModel screenModel

    spacing: 12

    ExpectedNet {
        width: parent.width
        text: "الشبكة المطلوبة: شبكة المشترك — أثناء التحقق سينتقل الكمبيوتر تلقائيًا لشبكة الراوتر ثم يعود"
    }

    AppTextField {
        id: ssidField

        objectName: "routerSsidField"
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        width: parent.width
        label: "اسم شبكة الراوتر (SSID)"
        leadingIcon: Icons.wifi
        inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
        inputEnabled: content.screenModel.routerFieldsEnabled
        text: content.provision.routerSsid
        onTextChanged: content.provision.routerSsid = text

        // Picking fills the field with the network's exact name; typing stays open for hidden ones.
        IconButton {
            objectName: "pickNetworkButton"
            glyph: Icons.arrowDropDown
            iconSize: 28
            enabled: content.screenModel.routerFieldsEnabled
            Accessible.name: "اختر من الشبكات القريبة"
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
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        width: parent.width
        label: "كلمة مرور الراوتر"
        leadingIcon: Icons.lock
        echoMode: content.provision.obscurePass ? TextInput.Password : TextInput.Normal
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        inputEnabled: content.screenModel.routerFieldsEnabled
        text: content.provision.routerPassword
        onTextChanged: content.provision.routerPassword = text

        IconButton {
            objectName: "routerEyeButton"
            glyph: content.provision.obscurePass ? Icons.visibilityOff : Icons.visibility
            enabled: content.screenModel.eyeEnabled
            onClicked: content.provision.toggleObscurePass()
        }
    }

    Row {
        objectName: "routerVerifiedLine"
        visible: !content.screenModel.verifyRouterShown
        spacing: 8

        IconGlyph {
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.checkCircle
            size: 20
            color: Theme.success
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "تم التحقق — بيانات الروتر صحيحة"
            font.pixelSize: 13
            font.weight: Font.Bold
            color: Theme.success
        }
    }

    OutlinedButton {
        objectName: "verifyRouterButton"
        visible: content.screenModel.verifyRouterShown
        width: parent.width
        text: "تأكيد الاتصال بالروتر"
        iconGlyph: Icons.wifiLock
        busy: content.provision.verifying
        enabled: content.screenModel.verifyRouterEnabled
        onClicked: content.provision.verifyRouter()
    }
}
