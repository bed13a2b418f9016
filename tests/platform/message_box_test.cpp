#include "platform/ui/message.h"
#include "platform/ui/native.h"
#include "platform/ui/translator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kestramole {
namespace {

/// The captions of the buttons of the message box that a question shows, answered with its No button.
QStringList buttonsOfAQuestion()
{
    QStringList captions;
    QTimer::singleShot(0, [&] {
        for (auto* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                for (auto* button : box->buttons()) captions << button->text();
                box->button(QMessageBox::No)->click();
                return;
            }
        ADD_FAILURE() << "No message box was shown";
    });
    EXPECT_FALSE(confirm("Delete the line?", "Question", Button::Yes));
    captions.sort();
    return captions;
}

// A clerk who works in Indonesian answers the module's questions in Indonesian too, not with the
// toolkit's English buttons.
TEST(MessageBox, ItsButtonsSpeakTheModulesLanguage)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ensureApplication();
    auto& translator = moduleTranslator();
    translator.clear();
    EXPECT_EQ(buttonsOfAQuestion(), (QStringList{"&No", "&Yes"}));

    translator.add("&Yes", "&Ya");
    translator.add("&No", "&Tidak");
    EXPECT_EQ(buttonsOfAQuestion(), (QStringList{"&Tidak", "&Ya"}));
    translator.clear();
}

} // namespace
} // namespace kestramole
