import QtQuick
import QtQuick.Templates as T
import Ravlo

// The sign-in and create-account screen. Everything it shows comes from
// LoginPageState; the view only lays out, binds and forwards input.
Item {
    id: page

    objectName: "loginPage"
    // The technician types the address as soon as the window appears, and
    // again after closing the provisioning screen.
    T.StackView.onActivated: emailField.input.forceActiveFocus()

    LoginPageState {
        id: login

        objectName: "loginState"
        onProvisioningRequested: {
            const provisioning = page.T.StackView.view.push(provisionPageComponent, {
                    "client": login.client
                });
            provisioning.closed.connect(login.provisioningClosed);
        }
    }

    Component {
        id: provisionPageComponent

        ProvisionPage {
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, card.height + 48)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Rectangle {
            id: card

            objectName: "loginCard"
            width: Math.min(400, scroller.width - 32)
            height: cardColumn.height
            x: (scroller.width - width) / 2
            y: Math.max(24, (scroller.height - height) / 2)
            radius: Theme.cardRadius
            color: Theme.surface
            border.color: Theme.outline
            clip: true

            Column {
                id: cardColumn

                width: parent.width

                LoginHeader {
                    width: parent.width
                    version: login.versionLine
                }

                Column {
                    width: parent.width
                    padding: 24
                    spacing: 14

                    AppTextField {
                        id: emailField

                        objectName: "emailField"
                        width: parent.width - 48
                        label: "البريد الإلكتروني"
                        leadingIcon: Icons.alternateEmail
                        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                        inputEnabled: !login.busy
                        errorText: login.emailError
                        text: login.email
                        onTextChanged: login.email = text
                    }

                    AppTextField {
                        objectName: "passwordField"
                        width: parent.width - 48
                        label: "كلمة المرور"
                        leadingIcon: Icons.lock
                        echoMode: login.obscure ? TextInput.Password : TextInput.Normal
                        secret: true
                        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                        inputEnabled: !login.busy
                        errorText: login.passwordError
                        text: login.password
                        onTextChanged: login.password = text
                        onAccepted: login.submit()

                        IconButton {
                            objectName: "eyeButton"
                            glyph: login.obscure ? Icons.visibilityOff : Icons.visibility
                            hint: login.obscure ? "إظهار كلمة المرور" : "إخفاء كلمة المرور"
                            onClicked: login.toggleObscure()
                        }
                    }

                    AppTextField {
                        objectName: "confirmField"
                        visible: login.registerMode
                        width: parent.width - 48
                        label: "تأكيد كلمة المرور"
                        leadingIcon: Icons.lockOutline
                        echoMode: login.obscure ? TextInput.Password : TextInput.Normal
                        secret: true
                        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                        inputEnabled: !login.busy
                        errorText: login.confirmError
                        text: login.confirm
                        onTextChanged: login.confirm = text
                        onAccepted: login.submit()
                    }

                    Row {
                        objectName: "passwordRules"
                        visible: login.registerMode
                        width: parent.width - 48
                        spacing: 6

                        IconGlyph {
                            glyph: Icons.infoOutline
                            size: 16
                            color: Theme.textSecondary
                        }

                        Text {
                            width: parent.width - 22
                            text: "كلمة المرور: 8 أحرف على الأقل وتتضمن حرفًا كبيرًا وحرفًا صغيرًا ورقمًا"
                            font.pixelSize: 12
                            color: Theme.textSecondary
                            horizontalAlignment: Text.AlignLeft
                            wrapMode: Text.Wrap
                        }
                    }

                    ErrorBox {
                        objectName: "errorBox"
                        visible: login.error !== ""
                        width: parent.width - 48
                        text: login.error
                    }

                    FilledButton {
                        objectName: "submitButton"
                        width: parent.width - 48
                        text: login.submitLabel
                        busy: login.busy
                        enabled: !login.busy
                        onClicked: login.submit()
                    }

                    TextButton {
                        objectName: "modeSwitch"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: login.modeSwitchLabel
                        enabled: !login.busy
                        onClicked: login.switchMode()
                    }
                }
            }
        }
    }
}
