import QtQml.Models
import QtQuick
import Ravlo

// The four step cards of the wizard, in order.
Column {
    id: wizard

    required property ProvisionPageState provision
    required property ProvisionPageModel pageModel
    // Each card's controls, in step order.
    readonly property list<Component> contents: [stripConnection, router, search, link]

    // A card's running action shows what it is doing in this line.
    signal activityShown(Item line)

    // The card that the focus target names, or null for the linking and success views.
    function card(target) {
        const targets = [ProvisionLook.StripConnectionCard, ProvisionLook.RouterCard, ProvisionLook.SearchCard, ProvisionLook.LinkCard];
        for (let index = 0; index < targets.length; ++index) {
            if (targets[index] === target)
                return cards.objectAt(index);
        }
        return null;
    }

    objectName: "wizardCards"
    spacing: 14

    // The cards and their contents reach the wizard's ids. The contents are
    // made by each card's Loader, which in Qt 6.4 cannot make bound components
    // (pragma ComponentBehavior: Bound, with which the linter would see that).
    // qmllint disable unqualified

    // Unlike a Repeater's, its cards are QObject children of the page, so the
    // page's controls can be found by name from its root.
    Instantiator {
        id: cards

        model: wizard.pageModel.steps

        StepCard {
            required property int index
            required number
            required title
            required subtitle
            required done
            required open
            required badgeRole
            required doneRole
            required activity

            objectName: "stepCard" + number
            parent: wizard
            width: wizard.width
            stepContent: wizard.contents[index]
            onActivityShown: line => wizard.activityShown(line)
        }
    }

    Component {
        id: stripConnection

        StripConnectionContent {
            provision: wizard.provision
            pageModel: wizard.pageModel
        }
    }

    Component {
        id: router

        RouterContent {
            provision: wizard.provision
            pageModel: wizard.pageModel
        }
    }

    Component {
        id: search

        SearchContent {
            provision: wizard.provision
            pageModel: wizard.pageModel
        }
    }

    Component {
        id: link

        LinkContent {
            provision: wizard.provision
            pageModel: wizard.pageModel
        }
    }
}
