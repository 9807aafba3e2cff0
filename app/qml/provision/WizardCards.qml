import QtQuick
import Ravlo

// The four step cards of the wizard, in order.
Column {
    id: wizard

    property ProvisionPageState provision
    property ProvisionScreenModel screenModel

    objectName: "wizardCards"
    spacing: 14

    StepCard {
        objectName: "stepCard1"
        width: parent.width
        number: 1
        title: "التوصيل بشبكة المشترك"
        subtitle: "وصّل الكمبيوتر بشبكة المشترك المؤقتة"
        done: wizard.screenModel.cardDone[0]
        open: wizard.screenModel.cardOpen[0]
        badgeRole: wizard.screenModel.cardBadgeRoles[0]
        stepContent: Component {
            StripConnectionContent {
                provision: wizard.provision
                screenModel: wizard.screenModel
            }
        }
    }

    StepCard {
        objectName: "stepCard2"
        width: parent.width
        number: 2
        title: "بيانات الروتر"
        subtitle: "الشبكة التي سيتصل بها المشترك دائمًا (2.4 جيجا فقط)"
        done: wizard.screenModel.cardDone[1]
        open: wizard.screenModel.cardOpen[1]
        badgeRole: wizard.screenModel.cardBadgeRoles[1]
        stepContent: Component {
            RouterContent {
                provision: wizard.provision
                screenModel: wizard.screenModel
            }
        }
    }

    StepCard {
        objectName: "stepCard3"
        width: parent.width
        number: 3
        title: "بحث عن المشترك"
        subtitle: "تأكد أن المشترك ما زال متصلًا بشبكته"
        done: wizard.screenModel.cardDone[2]
        open: wizard.screenModel.cardOpen[2]
        badgeRole: wizard.screenModel.cardBadgeRoles[2]
        stepContent: Component {
            SearchContent {
                provision: wizard.provision
                screenModel: wizard.screenModel
            }
        }
    }

    StepCard {
        objectName: "stepCard4"
        width: parent.width
        number: 4
        title: "ربط المشترك"
        subtitle: "إرسال الإعدادات وربط المشترك بحسابك"
        done: wizard.screenModel.cardDone[3]
        open: wizard.screenModel.cardOpen[3]
        badgeRole: wizard.screenModel.cardBadgeRoles[3]
        stepContent: Component {
            LinkContent {
                provision: wizard.provision
                screenModel: wizard.screenModel
            }
        }
    }
}
