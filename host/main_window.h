#pragma once

#include <QMainWindow>

// The program's main window: a menu of every procedure that stands on its own, and who works where.

namespace kestramole::host {

class MainWindow : public QMainWindow {
public:
    explicit MainWindow(QWidget* parent = nullptr);

private:
    void showLogins();
};

/// Runs a procedure of the module; what it could not handle itself is shown, and the program goes on.
void runProcedure(void (*procedure)());

} // namespace kestramole::host
