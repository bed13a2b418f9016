#pragma once

#include "platform/ui/request.h"

// The small dialogs that a line form opens over its line for what does not fit its own window: how a
// trailer line is accounted, a unit price worked out from another currency, and the taxes of the line.
// Each edits or shows the line in its buffer; the form shows what the dialog left there.

namespace kestramole::lines {

class LineForm;

class LineDialogs {
public:
    explicit LineDialogs(LineForm& form);

    LineForm& form;

private:
    Answer trailerType();
    Answer calculator();
    Answer taxDetails();
};

} // namespace kestramole::lines
