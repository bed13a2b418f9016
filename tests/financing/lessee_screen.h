#pragma once

#include "records/LS_LESSEE.h"
#include "src/financing/lessees/lessees.h"
#include "tests/support/screen.h"

namespace kestramole {

/// Tests of the lessee form, opened as the lessee list opens it.
class LesseeScreenTest : public ScreenTest {
protected:
    /// A new applicant at the login's site.
    void newApplicant(const Screen::Story& story)
    {
        buffer<LS_LESSEE>().clear();
        open(FTLESSEE, story, WindowRequest::Insert);
    }

    void changeLessee(const char* id, const Screen::Story& story)
    {
        ASSERT_TRUE(buffer<LS_LESSEE>().fetch(id));
        open(FTLESSEE, story, WindowRequest::Change);
    }
};

} // namespace kestramole
