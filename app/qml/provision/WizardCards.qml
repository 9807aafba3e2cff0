import QtQuick
import Ravlo

// The four step cards of the wizard, in order.
Column {
    id: wizard

    property ProvisionPageState provision
    property ProvisionScreenModel screenModel

    // A card's running action shows what it is doing in this line.
    signal activityShown(Item line)

    // The card of the name ("card1" to "card4"), or null.
    function card(name) {
        return { card1: card1, card2: card2, card3: card3, card4: card4 }[name] || null
    }

    objectName: "wizardCards"
    spacing: 14

    StepCard {
        id: card1

        objectName: "stepCard1"
        width: parent.width
        number: 1
        title: "التوصيل بشبكة المشترك"
        subtitle: "وصّل الكمبيوتر بشبكة المشترك المؤقتة"
        done: wizard.screenModel.cardDone[0]
        open: wizard.screenModel.cardOpen[0]
        badgeRole: wizard.screenModel.cardBadgeRoles[0]
        doneRole: wizard.screenModel.cardDoneRoles[0]
        activity: wizard.screenModel.cardActivities[0]
        onActivityShown: (line) => wizard.activityShown(line)
        stepContent: Component {
            StripConnectionContent {
                provision: wizard.provision
                screenModel: wizard.screenModel
            }
        }
    }

    StepCard {
        id: card2

        objectName: "stepCard2"
        width: parent.width
        number: 2
        title: "بيانات الروتر"
        subtitle: "الشبكة التي سيتصل بها المشترك دائمًا (2.4 جيجا فقط)"
        done: wizard.screenModel.cardDone[1]
        open: wizard.screenModel.cardOpen[1]
        badgeRole: wizard.screenModel.cardBadgeRoles[1]
        doneRole: wizard.screenModel.cardDoneRoles[1]
        activity: wizard.screenModel.cardActivities[1]
        onActivityShown: (line) => wizard.activityShown(line)
        stepContent: Component {
            RouterContent {
                provision: wizard.provision
                screenModel: wizard.screenModel
            }
        }
    }

    StepCard {
        id: card3

        objectName: "stepCard3"
        width: parent.width
        number: 3
        title: "بحث عن المشترك"
        subtitle: "تأكد أن المشترك ما زال متصلًا بشبكته"
        done: wizard.screenModel.cardDone[2]
        open: wizard.screenModel.cardOpen[2]
        badgeRole: wizard.screenModel.cardBadgeRoles[2]
        doneRole: wizard.screenModel.cardDoneRoles[2]
        activity: wizard.screenModel.cardActivities[2]
        onActivityShown: (line) => wizard.activityShown(line)
        stepContent: Component {
            SearchContent {
                provision: wizard.provision
                screenModel: wizard.screenModel
            }
        }
    }

    StepCard {
        id: card4

        objectName: "stepCard4"
        width: parent.width
        number: 4
        title: "ربط المشترك"
        subtitle: "إرسال الإعدادات وربط المشترك بحسابك"
        done: wizard.screenModel.cardDone[3]
        open: wizard.screenModel.cardOpen[3]
        badgeRole: wizard.screenModel.cardBadgeRoles[3]
        doneRole: wizard.screenModel.cardDoneRoles[3]
        activity: wizard.screenModel.cardActivities[3]
        onActivityShown: (line) => wizard.activityShown(line)
        stepContent: Component {
            LinkContent {
                provision: wizard.provision
                screenModel: wizard.screenModel
            }
        }
    }
}
