/*
 * Lets a supervisor pick a login, see and change its rights, and add new logins. The widgets hold
 * no state of their own to be saved: a click is written at once through the access functions, and
 * showLogins and showRights fill the lists again from there. Filling would look like user input to
 * the connected handlers, so both block the signals of the list they rebuild. NewLoginDialog
 * stores the login itself before it closes as accepted.
 */
#include "host/logins_window.h"

#include "platform/access/access.h"
#include "platform/access/logins.h"
#include "platform/ui/message.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestramole::host {
namespace {

QString qt(const std::string& text)
{
    return QString::fromStdString(text);
}

// The item's text shows ID and name together, so the bare ID is kept under this role for
// selectedLogin.
constexpr int loginRole = Qt::UserRole;

} // namespace

LoginsWindow::LoginsWindow(QWidget* parent)
    : QDialog{parent}, logins_{new QListWidget}, allRights_{new QCheckBox{
                                                     "&Everything, except the rights that restrict"}},
      accessName_{new QComboBox}, rights_{new QListWidget}
{
    setWindowTitle("Logins and Rights");
    logins_->setObjectName("logins");
    allRights_->setObjectName("allRights");
    accessName_->setObjectName("accessName");
    rights_->setObjectName("rights");

    auto* add = new QPushButton{"&Add Login..."};
    connect(add, &QPushButton::clicked, this, &LoginsWindow::addLogin);
    auto* people = new QVBoxLayout;
    people->addWidget(logins_);
    people->addWidget(add);

    // Filled before its signal is connected below, so adding names does not call showRights for a
    // half-built window.
    for (const auto& name : accessNames()) accessName_->addItem(qt(name));
    // A window offers its rights here once Ctrl+F8 has been pressed in it.
    accessName_->setPlaceholderText("No window has registered its rights yet");
    auto* rightsGroup = new QGroupBox{"Rights of the login"};
    auto* granted = new QFormLayout{rightsGroup};
    granted->addRow(allRights_);
    granted->addRow("Access &name:", accessName_);
    granted->addRow(rights_);

    auto* close = new QDialogButtonBox{QDialogButtonBox::Close};
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* columns = new QHBoxLayout;
    columns->addLayout(people, 2);
    columns->addWidget(rightsGroup, 3);
    // The widgets were created without a parent; putting them into the layout of this dialog makes
    // Qt their owner, which deletes them with it.
    auto* layout = new QVBoxLayout{this};
    layout->addLayout(columns);
    layout->addWidget(close);
    resize(720, 480);

    connect(logins_, &QListWidget::currentRowChanged, this, &LoginsWindow::showRights);
    connect(accessName_, &QComboBox::currentIndexChanged, this, &LoginsWindow::showRights);
    // `clicked` comes only from the user, whereas `toggled` would also fire at the setChecked in
    // showRights and write the right back. The list is then loaded again with the same login
    // selected.
    connect(allRights_, &QCheckBox::clicked, this, [this](bool checked) {
        grantAllRights(selectedLogin(), checked);
        const auto login = qt(selectedLogin());
        showLogins(login);
    });
    // Fires for every change to an item, including those made by code, which is why showRights
    // blocks it. The access name and the item's text together tell which right is meant.
    connect(rights_, &QListWidget::itemChanged, this, [this](QListWidgetItem* right) {
        grantRight(selectedLogin(), accessName_->currentText().toStdString(), right->text().toStdString(),
                   right->checkState() == Qt::Checked);
    });
    // Comes last because it fills both lists, and the rights depend on the access name chosen
    // above.
    showLogins();
}

// Empty when no login is selected.
std::string LoginsWindow::selectedLogin() const
{
    const auto* current = logins_->currentItem();
    return current ? current->data(loginRole).toString().toStdString() : std::string{};
}

void LoginsWindow::showLogins(const QString& selected)
{
    // Without this, clearing and selecting would each call showRights while the list is half
    // filled; it is called once at the end instead.
    const QSignalBlocker quiet{logins_};
    logins_->clear();
    for (const auto& login : logins()) {
        auto* item = new QListWidgetItem{QString{"%1 - %2"}.arg(qt(login.loginID), qt(login.name)), logins_};
        item->setData(loginRole, qt(login.loginID));
        // Ignores case, so a login typed as "ann" is found again if it is listed as "ANN".
        if (qt(login.loginID).compare(selected, Qt::CaseInsensitive) == 0) logins_->setCurrentItem(item);
    }
    // Without a match the first login is taken. In an empty list this selects nothing, and
    // showRights then disables the box for all rights.
    if (!logins_->currentItem()) logins_->setCurrentRow(0);
    showRights();
}

void LoginsWindow::showRights()
{
    // Setting the check marks below would otherwise reach the itemChanged handler and grant or
    // withdraw rights merely by showing them.
    const QSignalBlocker quiet{rights_};
    rights_->clear();
    const auto login = selectedLogin();
    bool holdsEverything = false;
    for (const auto& entry : logins())
        if (entry.loginID == login) holdsEverything = entry.allRights;
    allRights_->setChecked(holdsEverything);
    allRights_->setEnabled(!login.empty());
    const auto accessName = accessName_->currentText().toStdString();
    for (const auto& right : registeredRights(accessName)) {
        auto* item = new QListWidgetItem{qt(right.name), rights_};
        // Not editable, since the text is the name that is passed to grantRight.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(holdsRight(login, accessName, right.name) ? Qt::Checked : Qt::Unchecked);
    }
}

void LoginsWindow::addLogin()
{
    NewLoginDialog dialog{this};
    // The dialog is still alive after exec, so its ID can be read to select the new login. After
    // Cancel the list stays as it was.
    if (dialog.exec() == QDialog::Accepted) showLogins(qt(dialog.loginID()));
}

NewLoginDialog::NewLoginDialog(QWidget* parent)
    : QDialog{parent}, id_{new QLineEdit}, name_{new QLineEdit}, level_{new QComboBox},
      password_{new QLineEdit}, repeated_{new QLineEdit}
{
    setWindowTitle("Add Login");
    id_->setObjectName("id");
    name_->setObjectName("name");
    level_->setObjectName("level");
    password_->setObjectName("password");
    repeated_->setObjectName("repeated");
    id_->setMaxLength(12);
    name_->setMaxLength(50);
    // The number given as data is the level that accept stores; the label is only for display. The
    // first entry, Clerk, is preselected.
    level_->addItem("1 - Clerk", 1);
    level_->addItem("2 - Senior clerk", 2);
    level_->addItem("3 - Supervisor", 3);
    password_->setEchoMode(QLineEdit::Password);
    repeated_->setEchoMode(QLineEdit::Password);
    auto* buttons = new QDialogButtonBox{QDialogButtonBox::Ok | QDialogButtonBox::Cancel};
    // `accept` is virtual, so OK arrives in the override below, which may keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout{this};
    layout->addRow("&Login:", id_);
    layout->addRow("&Name:", name_);
    layout->addRow("L&evel:", level_);
    layout->addRow("&Password:", password_);
    layout->addRow("&Repeat password:", repeated_);
    layout->addRow(buttons);
}

std::string NewLoginDialog::loginID() const
{
    return id_->text().trimmed().toStdString();
}

// Closes the dialog only once the login is stored; after any failure it stays open with the
// entries kept, except a repeated password that differs.
void NewLoginDialog::accept()
{
    if (password_->text() != repeated_->text()) {
        warn("The two passwords differ.|Type the same password twice.");
        repeated_->clear();
        repeated_->setFocus();
        return;
    }
    try {
        // ID and name lose surrounding blanks, but the password is passed exactly as typed. A
        // refusal comes back as an exception, whose text is shown to the user.
        kestramole::addLogin({loginID(), name_->text().trimmed().toStdString(), level_->currentData().toInt(),
                              password_->text().toStdString()});
    } catch (const std::exception& error) {
        warn(error.what());
        id_->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace kestramole::host
