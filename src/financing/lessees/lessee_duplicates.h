#pragma once

#include "platform/ui/request.h"
#include "platform/values/date.h"
#include "platform/values/text.h"

// An applicant who shares a place and date of birth, or an ID address, with other lessees ties them
// together: data that a lessee with consumer finance holds is refused, and once the applicant is saved
// the others that share the data are given the status "Has consumer finance#" too.

namespace kestramole {
struct LS_LESSEE;
}

namespace kestramole::lessees {

/// What a check of the typed data found. A check whose question failed has been shown, and refuses too:
/// it never lets the data pass unchecked.
enum class Probe { Free, Taken, Failed };

class DuplicateApplicants {
public:
    explicit DuplicateApplicants(LS_LESSEE& lessee) : lessee_{lessee} {}

    /// The birth data and ID address as the lessee had them when the form opened; empty for a new one.
    void remember();

    /// Whether the birth data as typed is one that a lessee with consumer finance holds.
    Probe birthData(WindowRequest request) const;
    /// Whether the ID address as typed is one that a lessee not cleared on its address holds.
    Probe idAddress(WindowRequest request) const;
    /// After the lessee is saved: gives the other lessees that share its new data the status 1. Throws a
    /// DatabaseError when that cannot be written.
    void markOthers(WindowRequest request) const;

private:
    bool birthPlaceChanged() const;
    bool idAddressChanged() const;

    LS_LESSEE& lessee_;
    Text<50> birthplace_;
    Date dob_;
    Text<200> idAddress_;
};

} // namespace kestramole::lessees
