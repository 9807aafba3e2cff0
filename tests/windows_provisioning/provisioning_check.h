#pragma once

#include <QObject>

// A QtTest test object run inside the program, once its window is up.
class ProvisioningCheck : public QObject {
    Q_OBJECT

public:
    // Asks the program's window to close, which ends the program.
    static void closeTheProgramsWindow();

private slots:
    void keysTypedRightAfterTheWindowShowsFillTheEmailField();
    void aFontChangeKeepsTheApplicationsFonts();
    void aStripIsProvisionedThroughTheScreens();
};
