import QtQuick
import Ravlo

// Step 3: find the strip on its network; the found strip is listed, chosen.
Column {
    id: content

    required property ProvisionPageState provision
    required property ProvisionPageModel pageModel

    spacing: 12

    ExpectedNet {
        width: parent.width
        text: content.pageModel.stripNetworkHint
    }

    OutlinedButton {
        objectName: "searchButton"
        width: parent.width
        text: content.pageModel.searchButtonText
        iconGlyph: Icons.search
        busy: content.provision.searching
        enabled: content.pageModel.searchEnabled
        onClicked: content.provision.search()
    }

    Repeater {
        model: content.provision.strips

        // The delegate reaches this file's ids: the linter allows that only in bound
        // components, whose pragma Qt 6.4's qmlformat cannot write.
        // qmllint disable unqualified
        RadioEntry {
            required property int index
            required property string modelData

            objectName: "stripEntry" + index
            width: content.width
            leftPadding: 0
            rightPadding: 0
            // The state decides which entry is chosen; a click only asks for it.
            checkable: false
            // The row starts at the right as every row does; the strip's
            // Latin name inside it is written left to right.
            text: Bidi.leftToRight(modelData)
            Accessible.name: "المشترك " + Bidi.leftToRight(modelData)
            checked: index === content.pageModel.chosenStripIndex
            enabled: content.pageModel.stripEntriesEnabled
            onClicked: content.provision.selectStrip(index)
        }
        // qmllint enable unqualified
    }
}
