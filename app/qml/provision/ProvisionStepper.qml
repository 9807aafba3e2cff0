import QtQuick
import Ravlo

// The progress row: four steps and the lines between them, seven slots of
// equal width from the start edge.
Row {
    id: stepper

    property ProvisionScreenModel screenModel
    readonly property real slotWidth: width / 7

    objectName: "stepper"

    StepperStep {
        objectName: "stepperStep1"
        width: stepper.slotWidth
        number: 1
        label: "الاتصال بالمشترك"
        filled: stepper.screenModel.badgeFilled[0]
        checked: stepper.screenModel.badgeChecked[0]
    }

    StepperConnector {
        objectName: "stepperConnector1"
        width: stepper.slotWidth
        filled: stepper.screenModel.connectorFilled[0]
    }

    StepperStep {
        objectName: "stepperStep2"
        width: stepper.slotWidth
        number: 2
        label: "بيانات الراوتر"
        filled: stepper.screenModel.badgeFilled[1]
        checked: stepper.screenModel.badgeChecked[1]
    }

    StepperConnector {
        objectName: "stepperConnector2"
        width: stepper.slotWidth
        filled: stepper.screenModel.connectorFilled[1]
    }

    StepperStep {
        objectName: "stepperStep3"
        width: stepper.slotWidth
        number: 3
        label: "البحث"
        filled: stepper.screenModel.badgeFilled[2]
        checked: stepper.screenModel.badgeChecked[2]
    }

    StepperConnector {
        objectName: "stepperConnector3"
        width: stepper.slotWidth
        filled: stepper.screenModel.connectorFilled[2]
    }

    StepperStep {
        objectName: "stepperStep4"
        width: stepper.slotWidth
        number: 4
        label: "ربط الحساب"
        filled: stepper.screenModel.badgeFilled[3]
        checked: stepper.screenModel.badgeChecked[3]
    }
}
