import QtQuick
import Ravlo

// The strip is online and linked to the account; it stays until another
// strip is started.
ProvisionCard {
    id: done

    required property ProvisionPageState provision

    objectName: "doneView"
    spacing: 14

    IconGlyph {
        objectName: "doneIcon"
        anchors.horizontalCenter: parent.horizontalCenter
        glyph: Icons.checkCircle
        size: 56
        color: Theme.success
    }

    Text {
        objectName: "doneHeading"
        width: parent.width
        text: "تم ربط المشترك بنجاح!"
        font.pixelSize: 16
        font.weight: Font.Bold
        color: Theme.textPrimary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    Text {
        width: parent.width
        text: "أصبح المشترك متصلًا بالسيرفر ويمكنك التحكم فيه من تطبيق الموبايل أو لوحة الويب."
        font.pixelSize: 13
        color: Theme.textSecondary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    // The next strip of the visit usually goes on the same router, which then needs no new test.
    Row {
        width: parent.width
        spacing: 10

        FilledButton {
            objectName: "nextStripButton"
            width: (parent.width - parent.spacing) / 2
            text: "مشترك آخر على نفس الراوتر"
            onClicked: done.provision.nextStripSameRouter()
        }

        OutlinedButton {
            objectName: "linkAnotherButton"
            width: (parent.width - parent.spacing) / 2
            text: "ربط مشترك آخر"
            onClicked: done.provision.reset()
        }
    }
}
