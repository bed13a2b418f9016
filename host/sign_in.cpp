/*
 * Builds the two dialogs of the program's start and holds back their closing until the input
 * passes. Both override accept(), which the OK button reaches through okAndCancel(); on a bad
 * entry it warns, moves the focus and returns, so the window stays open. In the sign-in a finished
 * login name fills the sites, the chosen site fills the entities, and accept() then checks the
 * password before it checks the place. Each list item carries its ID as item data, and the getters
 * read that data, not the label shown.
 */
#include "host/sign_in.h"

#include "platform/access/password.h"
#include "platform/data/sql.h"
#include "platform/ui/message.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestramole::host {
namespace {

// A login's sites are one range of IDs, both ends included.
const Sql sitesOfLogin{R"(
    SELECT site.SiteID, site.Description
    FROM QJSITE AS site JOIN QJLOGIN AS login ON site.SiteID BETWEEN login.SiteID1 AND login.SiteID2
    WHERE login.LoginID = $1
    ORDER BY 1)"};
// The login's range of entities is narrowed further by what the database function allows at the
// chosen site, so the list depends on both $1 and $2.
const Sql entitiesAtSite{R"(
    SELECT entity.EntityID, entity.Description
    FROM QJENTITY AS entity JOIN QJLOGIN AS login ON entity.EntityID BETWEEN login.Entity1 AND login.Entity2
    WHERE login.LoginID = $1 AND IN_CheckSiteEntity($2, entity.EntityID, login.LoginID) = 1
    ORDER BY 1)"};
const Sql allPeriods{"SELECT PeriodID, to_char(Date1, 'Mon YYYY'), Closed FROM QJPERIOD ORDER BY PeriodID"};
const Sql mayWorkAt{"SELECT IN_CheckSiteEntity($1, $2, $3) = 1"};

// The length is passed along because a string_view need not end in a zero byte.
QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Drops spaces around a typed login or a chosen ID. Passwords are converted without it, since a
// space may belong to them.
std::string text(const QString& text)
{
    return text.trimmed().toStdString();
}

// Finds an item by its data. If the value is not in the list, the current choice stays as it is.
void select(QComboBox* box, const QVariant& value)
{
    if (const int index = box->findData(value); index >= 0) box->setCurrentIndex(index);
}

QDialogButtonBox* okAndCancel(QDialog* dialog, const QString& ok)
{
    auto* buttons = new QDialogButtonBox{QDialogButtonBox::Ok | QDialogButtonBox::Cancel};
    buttons->button(QDialogButtonBox::Ok)->setText(ok);
    // accept() is virtual, so the button runs the dialog's own checks and not QDialog's plain
    // closing.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace

FirstStartDialog::FirstStartDialog(bool offerDemo, QWidget* parent)
    : QDialog{parent}, password_{new QLineEdit}, repeated_{new QLineEdit},
      demo_{new QCheckBox{"Fill in the demo company; its logins get the same password"}}
{
    setWindowTitle("Kestramole - First Start");
    auto* explanation = new QLabel{"Choose the password of the supervisor, ADMIN, who adds the other logins "
                                   "and grants their rights."};
    explanation->setWordWrap(true);
    password_->setEchoMode(QLineEdit::Password);
    repeated_->setEchoMode(QLineEdit::Password);
    password_->setObjectName("password");
    repeated_->setObjectName("repeated");
    demo_->setObjectName("demo");
    // Hiding the box also settles the answer of withDemo(), which counts a tick only if the box
    // was offered.
    demo_->setVisible(offerDemo);
    auto* fields = new QFormLayout;
    fields->addRow("&Password:", password_);
    fields->addRow("&Repeat password:", repeated_);
    auto* layout = new QVBoxLayout{this};
    layout->addWidget(explanation);
    layout->addLayout(fields);
    layout->addWidget(demo_);
    layout->addWidget(okAndCancel(this, "Set Up"));
    setMinimumWidth(420);
}

std::string FirstStartDialog::password() const
{
    return password_->text().toStdString();
}

bool FirstStartDialog::withDemo() const
{
    // isVisibleTo() tells whether the box would show if the dialog did. It therefore still answers
    // rightly once the dialog has closed, when isVisible() would be false.
    return demo_->isVisibleTo(this) && demo_->isChecked();
}

void FirstStartDialog::accept()
{
    if (password_->text().isEmpty()) {
        warn("The supervisor needs a password.");
        password_->setFocus();
    } else if (password_->text() != repeated_->text()) {
        warn("The two passwords differ.|Type the same password twice.");
        repeated_->clear();
        repeated_->setFocus();
    } else {
        QDialog::accept();
    }
}

SignInDialog::SignInDialog(QWidget* parent)
    : QDialog{parent}, login_{new QLineEdit}, password_{new QLineEdit}, site_{new QComboBox},
      entity_{new QComboBox}, period_{new QComboBox}, language_{new QComboBox}
{
    setWindowTitle("Kestramole - Sign In");
    login_->setObjectName("login");
    password_->setObjectName("password");
    site_->setObjectName("site");
    entity_->setObjectName("entity");
    period_->setObjectName("period");
    language_->setObjectName("language");
    password_->setEchoMode(QLineEdit::Password);
    // The data is the answer of indonesian(): false for English, true for Bahasa Indonesia.
    language_->addItem("English", false);
    language_->addItem("Bahasa Indonesia", true);
    // Period 7, a closed March 2024, reads "7 - Mar 2024 (closed)" and carries the number 7 as its
    // data.
    for (const auto& [id, month, closed] : allPeriods.rows<int, std::string, short>())
        period_->addItem(QString{"%1 - %2%3"}.arg(id).arg(qt(month), closed ? " (closed)" : ""), id);
    // Until a login is typed the period is the one a sign-in would take, not the oldest and closed one.
    select(period_, nearestPeriod());

    auto* fields = new QFormLayout;
    fields->addRow("&Login:", login_);
    fields->addRow("&Password:", password_);
    fields->addRow("&Site:", site_);
    fields->addRow("&Entity:", entity_);
    fields->addRow("P&eriod:", period_);
    fields->addRow("L&anguage:", language_);
    auto* layout = new QVBoxLayout{this};
    layout->addLayout(fields);
    layout->addWidget(okAndCancel(this, "Sign In"));
    setMinimumWidth(380);

    connect(login_, &QLineEdit::editingFinished, this, [this] { showPlacesOf(login_->text()); });
    // Connected for every later change of site; showPlacesOf() silences this signal while it
    // refills the list.
    connect(site_, &QComboBox::currentIndexChanged, this,
            [this] { showEntitiesAt(site_->currentData().toString()); });
}

void SignInDialog::showPlacesOf(const QString& login)
{
    // The same name again, even in other letter case, keeps the lists and whatever the user has
    // chosen in them. accept() relies on this when it calls here once more.
    if (login.trimmed().compare(placesShownFor_, Qt::CaseInsensitive) == 0) return;
    placesShownFor_ = login.trimmed();
    // Clearing and refilling would otherwise signal changes of the current site and read entities
    // for sites that are only passing by. The signals stay blocked to the end of the method, hence
    // the direct call of showEntitiesAt() below.
    const QSignalBlocker quiet{site_};
    site_->clear();
    for (const auto& [id, description] : sitesOfLogin.rows<std::string, std::string>(text(login)))
        site_->addItem(QString{"%1 - %2"}.arg(qt(id), qt(description)), qt(id));
    const auto defaults = defaultLoginPlace(text(login));
    // The order matters: the default site decides which entities are listed, and only then can the
    // default entity be found among them.
    select(site_, qt(defaults.site));
    showEntitiesAt(site_->currentData().toString());
    select(entity_, qt(defaults.entity));
    select(period_, defaults.period);
}

void SignInDialog::showEntitiesAt(const QString& site)
{
    // Remembers the entity by its ID, so that a change of site keeps it where the new site offers
    // it too. Otherwise the first entity listed becomes the current one.
    const auto kept = entity_->currentData();
    entity_->clear();
    for (const auto& [id, description] :
         entitiesAtSite.rows<std::string, std::string>(text(login_->text()), text(site)))
        entity_->addItem(QString{"%1 - %2"}.arg(qt(id), qt(description)), qt(id));
    select(entity_, kept);
}

std::string SignInDialog::login() const
{
    return text(login_->text());
}

LoginPlace SignInDialog::place() const
{
    // A list without a choice yields an empty ID, or 0 for the period; accept() tests for exactly
    // these.
    return {text(site_->currentData().toString()), text(entity_->currentData().toString()),
            period_->currentData().toInt()};
}

bool SignInDialog::indonesian() const
{
    return language_->currentData().toBool();
}

void SignInDialog::accept()
{
    // Brings the lists in line with the login as it stands now, in case they were not yet filled
    // for it.
    showPlacesOf(login_->text());
    if (!checkPassword(login(), password_->text().toStdString())) {
        warn("The login or the password is wrong.");
        password_->clear();
        password_->setFocus();
        return;
    }
    const auto chosen = place();
    // The empty choices are ruled out first, so the database is asked only about a complete site
    // and entity.
    if (chosen.site.empty() || chosen.entity.empty() || chosen.period == 0 ||
        !mayWorkAt.value<bool>(chosen.site, chosen.entity, login())) {
        warn("Choose a site, an entity and a period that this login may work in.");
        site_->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace kestramole::host
