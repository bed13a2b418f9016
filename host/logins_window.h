#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

// The supervisor's window of logins: adds them, and grants each the rights that procedures have
// registered, per access name.

namespace kestramole::host {

class LoginsWindow : public QDialog {
public:
    /// Throws ValueError unless the signed-in login is a supervisor.
    explicit LoginsWindow(QWidget* parent = nullptr);

    void addLogin();

private:
    void showLogins(const QString& selected = {});
    void showRights();
    std::string selectedLogin() const;

    QListWidget* logins_;
    QCheckBox* allRights_;
    QComboBox* accessName_;
    QListWidget* rights_;
};

/// A new login's ID, name, level and password.
class NewLoginDialog : public QDialog {
public:
    explicit NewLoginDialog(QWidget* parent = nullptr);

    std::string loginID() const;
    void accept() override;

private:
    QLineEdit* id_;
    QLineEdit* name_;
    QComboBox* level_;
    QLineEdit* password_;
    QLineEdit* repeated_;
};

} // namespace kestramole::host
