/*
 * Compares the applicant in `lessee_` with a snapshot of its earlier data and with the other rows
 * of LS_LESSEE. The two checks query only when the request and the snapshot show new data, and
 * otherwise answer `Free` at once. `markOthers` updates the same table and throws on failure, so
 * the caller has to run it in one transaction with the save. The snapshot must be taken before any
 * editing, since `lessee_` refers to the live record.
 */
#include "src/financing/lessees/lessee_duplicates.h"

#include "platform/data/sql.h"
#include "platform/ui/message.h"
#include "records/LS_LESSEE.h"

#include <fmt/format.h>

namespace kestramole::lessees {
namespace {

// Status 1 has consumer finance, 2 shares its birth data, 3 shares its ID address with another lessee.
const Sql birthDataOfFinancedLessee{"SELECT EXISTS (SELECT FROM LS_LESSEE"
                                    " WHERE Birthplace = $1 AND DOB = $2 AND AppStatus = 1)"};
const Sql idAddressNotCleared{
    "SELECT EXISTS (SELECT FROM LS_LESSEE WHERE ID_Address = $1 AND AppStatus <> 3)"};
// Lessees already at 1 are not rewritten. The applicant's own row is left out by its ID, so the ID
// must be assigned before this runs.
const Sql markSharingBirthData{"UPDATE LS_LESSEE SET AppStatus = 1"
                               " WHERE Birthplace = $1 AND DOB = $2 AND AppStatus >= 2 AND LesseeID <> $3"};
const Sql markSharingIdAddress{
    "UPDATE LS_LESSEE SET AppStatus = 1 WHERE ID_Address = $1 AND AppStatus <> 1 AND LesseeID <> $2"};

constexpr auto birthDataFailure = "Check BirthPlace and Date Birth :";
constexpr auto idAddressFailure = "Check ID_Address :";

Probe probe(const Sql& question, const char* failure, const auto&... arguments)
{
    try {
        return question.value<bool>(arguments...) ? Probe::Taken : Probe::Free;
    } catch (const DatabaseError& error) {
        message(fmt::format("{} {}", failure, error.what()));
        return Probe::Failed;
    }
}

/// A marking that fails takes the save of the applicant with it, saying which marking it was.
void mark(const Sql& statement, const char* failure, const auto&... arguments)
{
    try {
        statement.run(arguments...);
    } catch (const DatabaseError& error) {
        throw DatabaseError{fmt::format("{} {}", failure, error.what())};
    }
}

} // namespace

void DuplicateApplicants::remember()
{
    birthplace_ = lessee_.Birthplace;
    dob_ = lessee_.DOB;
    idAddress_ = lessee_.ID_Address;
}

bool DuplicateApplicants::birthPlaceChanged() const
{
    // Case does not count: "Bandung" retyped as "BANDUNG" is unchanged.
    return upper(lessee_.Birthplace.str()) != upper(birthplace_.str());
}

bool DuplicateApplicants::idAddressChanged() const
{
    return upper(lessee_.ID_Address.str()) != upper(idAddress_.str());
}

Probe DuplicateApplicants::birthData(WindowRequest request) const
{
    bool asks = false;
    // A new applicant needs both values before anything is asked: a place typed while the date is
    // still empty gives `Free`, and the check on the date then asks about the pair.
    if (request == WindowRequest::Insert)
        asks = !lessee_.Birthplace.empty() && !lessee_.DOB.empty();
    else if (request == WindowRequest::Change)
        asks = (!lessee_.Birthplace.empty() && birthPlaceChanged()) ||
               (!lessee_.DOB.empty() && lessee_.DOB != dob_);
    if (!asks) return Probe::Free;
    return probe(birthDataOfFinancedLessee, birthDataFailure, lessee_.Birthplace, lessee_.DOB);
}

Probe DuplicateApplicants::idAddress(WindowRequest request) const
{
    const bool asks =
        !lessee_.ID_Address.empty() &&
        (request == WindowRequest::Insert || (request == WindowRequest::Change && idAddressChanged()));
    if (!asks) return Probe::Free;
    return probe(idAddressNotCleared, idAddressFailure, lessee_.ID_Address);
}

void DuplicateApplicants::markOthers(WindowRequest request) const
{
    // Saving a lessee whose data did not change, or changed only in case, touches nobody else.
    if (!birthPlaceChanged() && lessee_.DOB == dob_ && !idAddressChanged()) return;
    const bool insert = request == WindowRequest::Insert;
    if (insert || lessee_.Birthplace != birthplace_ || lessee_.DOB != dob_)
        mark(markSharingBirthData, birthDataFailure, lessee_.Birthplace, lessee_.DOB, lessee_.LesseeID);
    // An address left empty ties nobody together.
    if (!lessee_.ID_Address.empty() && (insert || lessee_.ID_Address != idAddress_))
        mark(markSharingIdAddress, idAddressFailure, lessee_.ID_Address, lessee_.LesseeID);
}

} // namespace kestramole::lessees
