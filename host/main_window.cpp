#include "host/main_window.h"

#include "host/logins_window.h"
#include "platform/access/user.h"
#include "platform/data/connection.h"
#include "platform/data/record.h"
#include "platform/suite/globals.h"
#include "platform/ui/message.h"
#include "platform/ui/translator.h"
#include "records/QJSETUP.h"
#include "src/frame/frame.h"

#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include <map>

namespace kestramole::host {
namespace {

QString translated(std::string_view text)
{
    return QString::fromStdString(moduleTranslator().translate(text));
}

QLabel* statusField(const QString& name, const QString& value)
{
    auto* field = new QLabel{QString{"%1: %2"}.arg(name, value)};
    field->setObjectName(name.toLower());
    return field;
}

} // namespace

void runProcedure(void (*procedure)())
{
    try {
        procedure();
    } catch (const AbandonedAction&) {
        // The user chose to go on after the stop message: the window is gone, the program stays.
    } catch (const DatabaseError& error) {
        showFileError(error.what());
    } catch (const std::exception& error) {
        showError(error.what());
    }
}

MainWindow::MainWindow(QWidget* parent) : QMainWindow{parent}
{
    const auto company = fetched<QJSETUP>(1).CompanyName.str();
    setWindowTitle(company.empty() ? "Kestramole" : QString::fromStdString("Kestramole - " + company));

    std::map<std::string, QMenu*, std::less<>> menus;
    auto* file = menus["&File"] = menuBar()->addMenu(translated("&File"));
    file->setObjectName("&File");
    for (const auto& entry : kestramole::menuEntries()) {
        auto& menu = menus[std::string{entry.menu}];
        if (!menu) {
            menu = menuBar()->addMenu(translated(entry.menu));
            menu->setObjectName(
                QString::fromUtf8(entry.menu.data(), static_cast<qsizetype>(entry.menu.size())));
        }
        auto* action = menu->addAction(translated(entry.caption));
        action->setEnabled(entry.open != nullptr);
        if (entry.open)
            connect(action, &QAction::triggered, this, [open = entry.open] { runProcedure(open); });
    }
    if (isSupervisor()) {
        file->addSeparator();
        file->addAction("Logins and &Rights...", this, &MainWindow::showLogins);
    }
    file->addSeparator();
    file->addAction(translated("E&xit"), QKeySequence::Quit, this, &QWidget::close);

    auto* status = statusBar();
    status->addWidget(statusField("Login", QString::fromStdString(GLO.CURRENTLOGIN.str())));
    status->addWidget(statusField("Site", QString::fromStdString(GLO.CURRENTSITEID.str())));
    status->addWidget(statusField("Entity", QString::fromStdString(GLO.CURRENTENTITYID.str())));
    status->addWidget(statusField("Period", QString::number(GLO.CURRENTPERIOD)));
    resize(900, 600);
}

void MainWindow::showLogins()
{
    try {
        LoginsWindow window{this};
        window.exec();
    } catch (const std::exception& error) {
        showError(error.what());
    }
}

} // namespace kestramole::host
