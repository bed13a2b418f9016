// kestramole [--database CONNECTION] [--data-dir FOLDER]: the program of the clerks.

#include "host/company_database.h"
#include "host/main_window.h"
#include "host/private_cluster.h"
#include "host/sign_in.h"
#include "platform/data/connection.h"
#include "platform/suite/globals.h"
#include "platform/ui/message.h"
#include "platform/ui/native.h"
#include "platform/values/share_folder.h"
#include "src/frame/frame.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

using namespace kestramole;
using namespace kestramole::host;

namespace {

namespace fs = std::filesystem;

struct Options {
    std::optional<std::string> database;
    std::optional<fs::path> dataFolder;
};

/// Why the program cannot go on, in one sentence.
struct Refusal {
    std::string sentence;
};

[[noreturn]] void refuse(const std::string& sentence)
{
    throw Refusal{sentence};
}

/// Ends the program with the sentence; a window shows it too once there can be one.
int refused(const Refusal& refusal)
{
    std::fprintf(stderr, "kestramole: %s\n", refusal.sentence.c_str());
    std::fflush(stderr);
    if (qApp) message(refusal.sentence, "Kestramole", Icon::Stop);
    return EXIT_FAILURE;
}

Options optionsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index) arguments << QString::fromLocal8Bit(argv[index]);
    QCommandLineParser parser;
    parser.setApplicationDescription("Kestramole, the sales side of the inventory.");
    const QCommandLineOption database{
        "database", "Uses the company's server, named by a libpq connection string.", "connection"};
    const QCommandLineOption dataFolder{"data-dir",
                                        "Keeps the private database in this folder instead of the user's "
                                        "data folder.",
                                        "folder"};
    const QCommandLineOption help{{"h", "help"}, "Shows these options."};
    parser.addOptions({database, dataFolder, help});
    if (!parser.parse(arguments)) refuse(parser.errorText().toStdString() + " See --help.");
    if (parser.isSet(help)) {
        std::fputs(parser.helpText().replace("<executable_name>", "kestramole").toLocal8Bit().constData(),
                   stdout);
        std::exit(EXIT_SUCCESS);
    }
    if (!parser.positionalArguments().isEmpty())
        refuse("Unknown argument " + parser.positionalArguments().first().toStdString() + "; see --help.");
    if (parser.isSet(database) && parser.isSet(dataFolder))
        refuse("Give either --database or --data-dir: a company's server keeps no data folder.");
    Options options;
    if (parser.isSet(database)) options.database = parser.value(database).toStdString();
    if (parser.isSet(dataFolder)) options.dataFolder = parser.value(dataFolder).toLocal8Bit().toStdString();
    return options;
}

bool hasDisplay()
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

bool startingWindows = false;

/// While the windowing system starts, its complaints become the one sentence the user needs.
void onQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (!startingWindows) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return;
    }
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "kestramole: The display %s cannot be reached, so no window can open.\n",
                     std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        std::_Exit(EXIT_FAILURE);
    }
}

/// The driver's own words, without what the program says above them for its windows.
std::string firstLineOf(const std::string& text)
{
    const auto detail = text.substr(text.rfind('|') + 1);
    return detail.substr(0, detail.find('\n'));
}

int endSignals[2] = {-1, -1};

/// Being told to end (a closed terminal, a logout) closes the windows, so the server is left as it must.
void closeOnEndSignals(QApplication& application)
{
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, endSignals) != 0) return;
    auto* notifier = new QSocketNotifier{endSignals[1], QSocketNotifier::Read, &application};
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
        char signal = 0;
        [[maybe_unused]] const auto got = read(endSignals[1], &signal, 1);
        QApplication::closeAllWindows();
        QApplication::exit(EXIT_FAILURE);
    });
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, [](int) {
            const char told = 1;
            [[maybe_unused]] const auto sent = write(endSignals[0], &told, 1);
        });
}

/// The first start sets the supervisor's password, and the company, before anybody signs in.
bool firstStartDone(const fs::path& schemaFolder)
{
    const auto needs = firstStart();
    if (!needs.needsSupervisor) return true;
    FirstStartDialog dialog{needs.needsCompany};
    if (dialog.exec() != QDialog::Accepted) return false;
    if (!setUpCompany(dialog.password(), dialog.withDemo(), schemaFolder))
        inform("Another program has set up the company meanwhile.|Sign in with the password given there.");
    return true;
}

/// Signs the user in and shows the main window until it is closed.
int work(QApplication& application, const fs::path& schemaFolder)
{
    KESTRAMOLE::INIT(nullptr, nullptr);
    int result = EXIT_SUCCESS;
    try {
        if (firstStartDone(schemaFolder)) {
            SignInDialog signIn;
            if (signIn.exec() == QDialog::Accepted) {
                loadLoginValues(signIn.login(), signIn.place());
                if (signIn.indonesian()) KESMOTRANSLATOR();
                MainWindow window;
                window.show();
                // The clerk goes on from the keyboard at once, with the menu's hot keys.
                window.activateWindow();
                QApplication::setQuitOnLastWindowClosed(true);
                result = application.exec();
            }
        }
    } catch (const std::exception& error) {
        showError(error.what());
        result = EXIT_FAILURE;
    }
    KESTRAMOLE::KILL();
    return result;
}

/// Opens the company's database, on its server or on the private one that `cluster` joins.
void openDatabase(const Options& options, std::optional<PrivateCluster>& cluster,
                  const fs::path& schemaFolder)
{
    std::string database;
    try {
        if (options.database) {
            database = *options.database;
        } else {
            cluster.emplace(options.dataFolder.value_or(defaultDataFolder()));
            cluster->join();
            database = cluster->connectionString();
        }
    } catch (const ClusterError& error) {
        refuse(error.what());
    }
    try {
        useDatabase(database);
        connection().executeOnce("SELECT");
    } catch (const DatabaseError& error) {
        refuse("The database server cannot be reached: " + firstLineOf(error.what()));
    }
    try {
        installSchema(schemaFolder);
    } catch (const DatabaseRefused& error) {
        refuse(error.what());
    } catch (const DatabaseError& error) {
        refuse("The database cannot be set up: " + firstLineOf(error.what()));
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<PrivateCluster> cluster;
    int result = EXIT_FAILURE;
    try {
        const auto options = optionsOf(argc, argv);
        if (!hasDisplay()) refuse("There is no display (DISPLAY is not set), so no window can open.");

        qInstallMessageHandler(onQtMessage);
        startingWindows = true;
        QApplication application{argc, argv};
        startingWindows = false;
        QApplication::setApplicationName("Kestramole");
        QApplication::setQuitOnLastWindowClosed(false);
        // The sign-in and the first start keep the keyboard manners of the module's windows.
        ensureApplication();
        closeOnEndSignals(application);
        try {
            const fs::path schemaFolder = fs::path{shareFolder()} / "db";
            openDatabase(options, cluster, schemaFolder);
            result = work(application, schemaFolder);
        } catch (const Refusal& refusal) {
            result = refused(refusal);
        }
        connection().disconnect();
    } catch (const Refusal& refusal) {
        result = refused(refusal);
    }
    if (cluster) cluster->leave();
    return result;
}
