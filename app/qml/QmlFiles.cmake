# The QML files of the "Ravlo" module; included by app/CMakeLists.txt, whose
# directory the paths are relative to.
set(RAVLO_QML_SINGLETONS
    qml/theme/Theme.qml
    qml/theme/Icons.qml)
set_source_files_properties(${RAVLO_QML_SINGLETONS} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)

set(RAVLO_QML_FILES
    ${RAVLO_QML_SINGLETONS}
    qml/RavloProvisionerApp.qml
    qml/kit/AppTextField.qml
    qml/kit/ButtonContent.qml
    qml/kit/ChoiceDialog.qml
    qml/kit/FilledButton.qml
    qml/kit/GradientTitleBar.qml
    qml/kit/IconButton.qml
    qml/kit/IconGlyph.qml
    qml/kit/MessageBarHost.qml
    qml/kit/OutlinedButton.qml
    qml/kit/ProgressRing.qml
    qml/kit/RadioEntry.qml
    qml/kit/Spinner.qml
    qml/kit/TextButton.qml
    qml/login/ErrorBox.qml
    qml/login/LoginHeader.qml
    qml/login/LoginPage.qml
    qml/provision/DoneView.qml
    qml/provision/ExpectedNet.qml
    qml/provision/LinkContent.qml
    qml/provision/LinkingView.qml
    qml/provision/LogPanel.qml
    qml/provision/NetworkBanner.qml
    qml/provision/NetworkPickerDialog.qml
    qml/provision/NetworkRow.qml
    qml/provision/NoteBox.qml
    qml/provision/ProvisionCard.qml
    qml/provision/ProvisionPage.qml
    qml/provision/ProvisionStepper.qml
    qml/provision/RouterContent.qml
    qml/provision/SearchContent.qml
    qml/provision/StepCard.qml
    qml/provision/StepperConnector.qml
    qml/provision/StepperStep.qml
    qml/provision/StripConnectionContent.qml
    qml/provision/WizardCards.qml)
