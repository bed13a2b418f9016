#include "platform/suite/settings.h"
#include "src/settings/barcode_panel.h"
#include "src/settings/per_user_keys.h"
#include "src/settings/settings.h"

namespace kestramole::settings {
namespace {

/// Every user may choose their barcode modes. They are kept with the login when the suite keeps the
/// users' values there, and otherwise last only while the program runs.
class BarcodeUsageWindow : public Window {
public:
    BarcodeUsageWindow() : Window{"BarcodeUsage", "Barcode Usage"} {}

    Control* okButton() override { return &ok; }
    Control* cancelButton() override { return &cancel; }

private:
    BarcodePanel barcodes;
    PushButton ok{"&OK", [this] { return confirm(); }};
    PushButton cancel{"Cancel", [this] { return barcodes.cancelWindow(); }};

    Layout layout() override { return Column{barcodes.layout(), OkCancel{}}; }

    Answer init() override
    {
        readPerUser(BarcodeWindow);
        barcodes.open();
        // Looking at the modes stores nothing.
        if (request() == WindowRequest::View) ok.disable();
        return Answer::GoOn;
    }

    Answer confirm()
    {
        update();
        writePerUser(BarcodeWindow);
        close(WindowResponse::Completed);
        return Answer::Handled;
    }
};

} // namespace
} // namespace kestramole::settings

extern "C" void BARCODEUSAGE()
{
    kestramole::runWindow<kestramole::settings::BarcodeUsageWindow>();
}
