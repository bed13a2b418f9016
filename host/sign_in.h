#pragma once

#include "platform/suite/globals.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The windows of the program's start: the supervisor's password on the first start, and the sign-in.

namespace kestramole::host {

/// Asks for the supervisor's password, twice, and whether the demo company is wanted.
class FirstStartDialog : public QDialog {
public:
    explicit FirstStartDialog(bool offerDemo, QWidget* parent = nullptr);

    std::string password() const;
    bool withDemo() const;

    void accept() override;

private:
    QLineEdit* password_;
    QLineEdit* repeated_;
    QCheckBox* demo_;
};

/// Login and password, then where and in which language to work. Accepted only with the right password
/// and a site and entity that the login may work with.
class SignInDialog : public QDialog {
public:
    explicit SignInDialog(QWidget* parent = nullptr);

    std::string login() const;
    LoginPlace place() const;
    bool indonesian() const;

    void accept() override;

private:
    void showPlacesOf(const QString& login);
    void showEntitiesAt(const QString& site);

    QLineEdit* login_;
    QLineEdit* password_;
    QComboBox* site_;
    QComboBox* entity_;
    QComboBox* period_;
    QComboBox* language_;
    QString placesShownFor_;
};

} // namespace kestramole::host
