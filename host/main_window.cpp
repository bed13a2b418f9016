/*
 * Builds the menu bar, title and status bar once, in the constructor, from the module's menu
 * entries, the QJSETUP record and the values in GLO. Captions are translated first and then given
 * a hot key, since the free letter depends on the translated text. A chosen entry runs through
 * runProcedure, which turns standard exceptions into messages instead of letting them escape into
 * Qt's event loop. The database must be open and the login's values loaded before the window is
 * made; later changes to them do not reach the title or status bar.
 */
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
#include <set>

namespace kestramole::host {
namespace {

QString translated(std::string_view text)
{
    return QString::fromStdString(moduleTranslator().translate(text));
}

/// A translation keeps an entry's hot key on its letter where it can, else on its first letter, which another
/// entry of the same menu may already hold. Alt and that letter would then only move between the two: the
/// later entry takes the first of its letters that is still free.
QString withFreeHotKey(QString caption, std::set<QChar>& taken)
{
    // A doubled ampersand stands for a literal one, so both characters are skipped; the first
    // single one marks the hot key.
    qsizetype mark = -1;
    for (qsizetype at = 0; at + 1 < caption.size(); ++at) {
        if (caption[at] != '&') continue;
        if (caption[at + 1] != '&') {
            mark = at;
            break;
        }
        ++at;
    }
    // The insert both tests the letter and claims it, in lower case so that S and s collide. A
    // caption without a mark claims nothing.
    if (mark < 0 || taken.insert(caption[mark + 1].toLower()).second) return caption;
    auto plain = caption;
    plain.remove(mark, 1);
    // With f taken, "&Form" becomes "Form"; F fails, o is free, and the result is "F&orm".
    for (qsizetype at = 0; at < plain.size(); ++at)
        if (plain[at].isLetter() && (at == 0 || plain[at - 1] != '&') &&
            taken.insert(plain[at].toLower()).second)
            return plain.insert(at, '&');
    // Every letter is taken, so the caption keeps its shared hot key.
    return caption;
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

    // Keyed by the untranslated name, so entries of one menu meet even when they are scattered
    // through the list.
    std::map<std::string, QMenu*, std::less<>> menus;
    std::set<QChar> barKeys;
    std::map<QMenu*, std::set<QChar>> menuKeys;
    auto* file = menus["&File"] = menuBar()->addMenu(withFreeHotKey(translated("&File"), barKeys));
    file->setObjectName("&File");
    for (const auto& entry : kestramole::menuEntries()) {
        auto& menu = menus[std::string{entry.menu}];
        if (!menu) {
            menu = menuBar()->addMenu(withFreeHotKey(translated(entry.menu), barKeys));
            menu->setObjectName(
                QString::fromUtf8(entry.menu.data(), static_cast<qsizetype>(entry.menu.size())));
        }
        // Each menu has its own set of letters, apart from the bar's.
        auto* action = menu->addAction(withFreeHotKey(translated(entry.caption), menuKeys[menu]));
        action->setEnabled(entry.open != nullptr);
        if (entry.open)
            connect(action, &QAction::triggered, this, [open = entry.open] { runProcedure(open); });
    }
    if (isSupervisor()) {
        file->addSeparator();
        file->addAction(withFreeHotKey("Logins and &Rights...", menuKeys[file]), this,
                        &MainWindow::showLogins);
    }
    file->addSeparator();
    // Added last, so it yields to earlier entries: with x taken, "E&xit" becomes "&Exit" if e is
    // free.
    file->addAction(withFreeHotKey(translated("E&xit"), menuKeys[file]), QKeySequence::Quit, this,
                    &QWidget::close);

    auto* status = statusBar();
    status->addWidget(statusField("Login", QString::fromStdString(GLO.CURRENTLOGIN.str())));
    status->addWidget(statusField("Site", QString::fromStdString(GLO.CURRENTSITEID.str())));
    status->addWidget(statusField("Entity", QString::fromStdString(GLO.CURRENTENTITYID.str())));
    status->addWidget(statusField("Period", QString::number(GLO.CURRENTPERIOD)));
    resize(900, 600);
}

void MainWindow::showLogins()
{
    // This action bypasses runProcedure, so it needs its own handler, also for a refusal by the
    // window's constructor.
    try {
        LoginsWindow window{this};
        window.exec();
    } catch (const std::exception& error) {
        showError(error.what());
    }
}

} // namespace kestramole::host
