import QtQuick
import Ravlo

// The progress row: four steps and the lines between them, seven slots of
// equal width from the start edge.
Row {
    id: stepper

    required property ProvisionPageModel pageModel
    readonly property real slotWidth: width / 7

    objectName: "stepper"

    Repeater {
        id: steps

        model: stepper.pageModel.steps

        // The delegate reaches this file's ids: the linter allows that only in bound
        // components, whose pragma Qt 6.4's qmlformat cannot write.
        // qmllint disable unqualified
        // A step and the line after it; the last step has none.
        Row {
            id: slot

            required property int index
            required property int number
            required property string label
            required property bool filled
            required property bool checked
            required property bool connectorFilled

            StepperStep {
                objectName: "stepperStep" + slot.number
                width: stepper.slotWidth
                number: slot.number
                label: slot.label
                filled: slot.filled
                checked: slot.checked
            }

            StepperConnector {
                objectName: "stepperConnector" + slot.number
                width: stepper.slotWidth
                visible: slot.index < steps.count - 1
                filled: slot.connectorFilled
            }
        }
        // qmllint enable unqualified
    }
}
