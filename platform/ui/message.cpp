/*
 * Shows message boxes in the module's language and answers with the button pressed. The helpers
 * for warnings, errors, notices, questions and the stop all go through message(), which settles
 * buttons and default, drops a repeated report of a lost connection, translates, and then either
 * asks the registered observer or runs a QMessageBox. Observer and context are shared by the whole
 * process and stay in force until observeMessages() replaces them.
 */
#include "platform/ui/message.h"

#include "platform/data/connection.h"
#include "platform/data/reading_once.h"
#include "platform/ui/translator.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdlib>

namespace kestramole {
namespace {

MessageObserver observer = nullptr;
void* observerContext = nullptr;

struct StandardButton {
    Button button;
    QMessageBox::StandardButton shown;
    // The toolkit's own caption, which the clerk reads in the module's language.
    std::string_view caption;
};

// The order counts: firstOf() takes the first entry that is offered, so a box with Retry | Cancel
// and no default of its own gets Cancel.
const StandardButton standardButtons[] = {
    {Button::Ok, QMessageBox::Ok, "OK"},           {Button::Yes, QMessageBox::Yes, "&Yes"},
    {Button::No, QMessageBox::No, "&No"},          {Button::Cancel, QMessageBox::Cancel, "Cancel"},
    {Button::Retry, QMessageBox::Retry, "&Retry"}, {Button::Abort, QMessageBox::Abort, "Abort"},
};

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

Button firstOf(Button buttons)
{
    for (const auto& standard : standardButtons)
        if (has(buttons, standard.button)) return standard.button;
    return Button::Ok;
}

} // namespace

Button message(std::string_view text, std::string_view caption, Icon icon, Button buttons,
               Button defaultButton)
{
    if (buttons == Button::None) buttons = Button::Ok;
    // Settled before anything can return, since the default is also the answer for a box that is
    // not shown.
    if (defaultButton == Button::None || !has(buttons, defaultButton)) defaultButton = firstOf(buttons);
    // Whatever else needed the server during the same action failed for the same reason, and would only
    // say so again.
    thread_local long lossToldDuring = -1;
    // The text is tested untranslated. The first loss told during user action 5 stores 5 and is
    // shown; a second one during action 5 returns the default at once, and one during action 6 is
    // shown again.
    if (tellsOfLostConnection(text) && userActions() > 0) {
        if (lossToldDuring == userActions()) return defaultButton;
        lossToldDuring = userActions();
    }
    const auto& translator = moduleTranslator();
    const auto shownText = translator.translate(text);
    const auto shownCaption = translator.translate(caption);
    // The observer gets views of the two local strings, valid only during the call, with "|" still
    // in the text.
    if (observer) return observer({shownCaption, shownText, icon, buttons, defaultButton}, observerContext);

    QMessageBox box{qtIcon(icon), QString::fromStdString(shownCaption),
                    QString::fromStdString(shownText).replace('|', '\n'), QMessageBox::NoButton,
                    QApplication::activeWindow()};
    for (const auto& [button, standard, buttonCaption] : standardButtons)
        if (has(buttons, button)) {
            auto* shown = box.addButton(standard);
            shown->setText(QString::fromStdString(translator.translate(buttonCaption)));
            if (button == defaultButton) box.setDefaultButton(shown);
        }
    // Esc means Cancel where it is offered and otherwise the default, so a lone OK can be
    // dismissed. With Yes | No nothing is set here, and Qt takes the only button with the No role.
    if (has(buttons, Button::Cancel))
        box.setEscapeButton(box.button(QMessageBox::Cancel));
    else if (!has(buttons, Button::No))
        box.setEscapeButton(box.button(QMessageBox::StandardButton(
            std::find_if(std::begin(standardButtons), std::end(standardButtons), [&](const auto& entry) {
                return entry.button == defaultButton;
            })->shown)));
    {
        const WaitingForUser reading;
        box.exec();
    }
    for (const auto& standard : standardButtons)
        if (box.clickedButton() == box.button(standard.shown)) return standard.button;
    return has(buttons, Button::Cancel) ? Button::Cancel
           : has(buttons, Button::No)   ? Button::No
                                        : defaultButton;
}

void warn(std::string_view text, Icon icon)
{
    message(text, "Warning", icon);
}

void showError(std::string_view text)
{
    message(text, "Error", Icon::Stop);
}

void inform(std::string_view text)
{
    message(text, "Information", Icon::Information);
}

void showFileError(std::string_view driverMessage)
{
    message(driverMessage, "File Error", Icon::Stop);
}

bool confirm(std::string_view text, std::string_view caption, Button defaultButton)
{
    return message(text, caption, Icon::Question, Button::Yes | Button::No, defaultButton) == Button::Yes;
}

void stop(std::string_view text)
{
    // No has to be named as the default: firstOf() would pick Yes, and a mere Enter would then end
    // the program.
    const auto answer = message(std::string{text} + "||End the program?", "Stop", Icon::Stop,
                                Button::Yes | Button::No, Button::No);
    if (answer == Button::Yes) std::exit(EXIT_FAILURE);
    throw AbandonedAction{std::string{text}};
}

void observeMessages(MessageObserver newObserver, void* context)
{
    observer = newObserver;
    observerContext = context;
}

} // namespace kestramole
