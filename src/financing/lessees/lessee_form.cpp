/*
 * Edits one `LS_LESSEE` record in a tabbed form whose controls are bound straight to the shared
 * record buffer. Typed values pass through the controls' checks, which refuse, correct or clear
 * them and switch dependent fields on or off. `init` fills the lists and, for a record on file,
 * takes the snapshot that the duplicate checks compare with. When the form is completed,
 * `takeCompleted` draws the ID of a new lessee, and `save` writes the record and marks the lessees
 * that share its data in one transaction. The ID must be there before the marking, as it keeps the
 * lessee itself out of the update.
 */
#include "platform/data/connection.h"
#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/ui/form.h"
#include "platform/ui/rights.h"
#include "records/LS_LESSEE.h"
#include "records/LS_SETUP.h"
#include "src/financing/lessees/lessee_duplicates.h"
#include "src/financing/lessees/lessee_numbering.h"
#include "src/financing/lessees/lessees.h"

#include <algorithm>

// The application of one lessee, page by page as a clerk goes through the paper form: who the applicant
// is and where they live, their vehicles and next of kin, references and loans, work, and money.

namespace kestramole::lessees {
namespace {

// These three queries run in `init` each time a form opens, so a new site, currency or area
// appears without a restart; the lists below are fixed in the code.
const Sql sites{"SELECT SiteID FROM QJSITE ORDER BY SiteID"};
const Sql currencies{"SELECT CurrencyID FROM QJCURRENCY ORDER BY CurrencyID"};
const Sql areas{"SELECT AreaID, Description FROM ARAREAE ORDER BY AreaID"};

// Each choice pairs the text shown with the value stored. `applySpouseRule` compares with the
// stored "S" and "D", so a changed code needs a change there as well, and records on file would
// still hold the old one.
const std::vector<Choice> maritalStatuses{{"Single", "S"}, {"Married", "M"}, {"Divorced", "D"}};
const std::vector<Choice> educations{{"No-education", "1"}, {"SD", "2"}, {"SLTP", "3"}, {"SMU", "4"},
                                     {"Akademi", "5"},      {"S1", "6"}, {"S2", "7"},   {"S3", "8"}};
const std::vector<Choice> ownerships{
    {"Self-owned", "1"}, {"Family", "2"}, {"Company", "3"}, {"Rent", "4"}, {"Credit", "5"}};
const std::vector<Choice> applicationStatuses{
    {"Has consumer finance#", "1"}, {"Has same place & date of birth", "2"}, {"Has same ID Address", "3"}};
const std::vector<Choice> creditStatuses{
    {"Normal", "1"}, {"DoubtFul", "2"}, {"Account Closed", "3"}, {"Need Higher Approval", "4"}};
const std::vector<Choice> jobTypes{{"Employee", "1"}, {"Business-Owner", "2"}};
const std::vector<Choice> officeOwnerships{{"Self-owned", "1"}, {"Rent", "2"}};

constexpr auto amountPicture = "@n-21.2";
constexpr auto datePicture = "@d6-";
constexpr short employee = 1;

// True for digits only: "12" passes, while "1.5", "-1" and "2 years" do not. An empty text passes
// too, because all_of holds for an empty range, so a length of stay may be left blank.
bool isYears(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// The application's five free fields, with the prompts that the company gave them.
struct ExtraField {
    Text<30> LS_LESSEE::*field;
    Text<15> LS_SETUP::*caption;
};

// The order is that of `strings` in the form, which is walked with the same index: the caption
// `String3` goes to `strings[2]`.
const ExtraField extraFields[] = {{&LS_LESSEE::STRING1, &LS_SETUP::String1},
                                  {&LS_LESSEE::STRING2, &LS_SETUP::String2},
                                  {&LS_LESSEE::STRING3, &LS_SETUP::String3},
                                  {&LS_LESSEE::STRING4, &LS_SETUP::String4},
                                  {&LS_LESSEE::STRING5, &LS_SETUP::String5}};

class LesseeForm : public Form {
public:
    LesseeForm() : Form{"fTLessee", "Update the LS_Customer File", buffer<LS_LESSEE>()}
    {
        captions = {"View Record", "Adding a Customer", "Changing a Customer"};
        okClosesView = true;
    }

private:
    // The buffers come before the controls because members are initialised in declaration order
    // and the controls bind to these fields. What a clerk types therefore lands in the shared
    // record and not in a copy; the duplicate checks rely on that, reading the typed values
    // through the same reference.
    LS_LESSEE& lessee = buffer<LS_LESSEE>();
    LS_SETUP& setup = buffer<LS_SETUP>();
    DuplicateApplicants duplicates{lessee};

    TabSheet sheet;

    // Who the applicant is, and where they live.
    TabPage personal1{"Personal Info (1)"};
    DropList site{"Site ID", lessee.SiteID, {}};
    Entry id{"Customer ID:", lessee.LesseeID, "@s10"};
    Entry personalID{"Personal ID:", lessee.PERSONALID, "@s50", [this] { return personalIdAccepted(); }};
    Entry name{"Customer Name:", lessee.LesseeName, "@s50"};
    // Place and date share one check, since the query judges them as a pair; each passes itself so
    // that a failed query keeps the focus on the field just typed.
    Entry birthPlace{"Birth Place:", lessee.Birthplace, "@s50",
                     [this] { return birthDataAccepted(birthPlace); }};
    Entry dob{"Date Of Birth:", lessee.DOB, datePicture, [this] { return birthDataAccepted(dob); }};
    Prompt dobHint{"DD/MM/YYYY"};
    TextBox idAddress{"ID Address:", lessee.ID_Address, [this] { return idAddressAccepted(); }};
    Entry idPostCode{"ID Post Code:", lessee.IDPOSTCODE, "@s10"};
    Entry phone{"Phone:", lessee.PHONE, "@s25"};
    DropList maritalStatus{"Marital Status:", lessee.MSTATUS, maritalStatuses,
                           [this] { return maritalStatusAccepted(); }};
    DropList education{"Education:", lessee.EDUCATION, educations,
                       [this] { return required(education, lessee.EDUCATION != 0); }};
    Entry spouseName{"Spouse Name:", lessee.SPOUSENAME, "@s50"};
    TextBox address{"Customer Address:", lessee.CUSTADDRESS};
    Entry postCode{"Customer Post Code:", lessee.CUSTPOSTCODE, "@s10"};
    DropList currency{"Currency ID:", lessee.CURRENCYID, {}};
    Entry lengthOfStay{"Length of Stay:", lessee.LENGTHOFSTAY, "@s10",
                       [this] { return valid(lengthOfStay, isYears(lessee.LENGTHOFSTAY.str())); }};
    DropList area{"Customer Area:", lessee.CUSTAREAID, {}, [this] {
                      return required(area, !lessee.CUSTAREAID.empty());
                  }};
    DropList ownership{"Ownership:", lessee.OWNERSHIP, ownerships,
                       [this] { return required(ownership, lessee.OWNERSHIP != 0); }};
    Entry installmentEnd{"Installment End Date:", lessee.INSTALLMENTENDDATE, datePicture};
    Prompt installmentEndHint{"DD/MM/YYYY"};
    DropList appStatus{"Application Status", lessee.AppStatus, applicationStatuses};
    DropList creditStatus{"Credit Status", lessee.CREDITSTATUS, creditStatuses};

    // The previous home, the vehicles owned, and the next of kin.
    TabPage personal2{"Personal Info (2)"};
    TextBox previousAddress{"Previous Address:", lessee.PREVADDRESS};
    Entry lengthOfStay2{"Length of Stay:", lessee.LENGTHOFSTAY2, "@s20",
                        [this] { return valid(lengthOfStay2, isYears(lessee.LENGTHOFSTAY2.str())); }};
    Prompt vehicle1{"1"};
    Entry vehicleType1{"Vehicle Type 1:", lessee.VEHICLETYPE1, "@s10"};
    Entry vehicleMake1{"Make:", lessee.VEHICLEMAKE1, "@s20"};
    Entry vehicleModel1{"Model:", lessee.VEHICLEMODEL1, "@s20"};
    Entry vehicleYear1{"Year:", lessee.VEHICLEYEAR1, "@s4"};
    Prompt vehicle2{"2"};
    Entry vehicleType2{"Vehicle Type 1:", lessee.VEHICLETYPE2, "@s10"};
    Entry vehicleMake2{"Make:", lessee.VEHICLEMAKE2, "@s20"};
    Entry vehicleModel2{"Model:", lessee.VEHICLEMODEL2, "@s20"};
    Entry vehicleYear2{"Year:", lessee.VEHICLEYEAR2, "@s4"};
    Prompt vehicle3{"3"};
    Entry vehicleType3{"Vehicle Type 1:", lessee.VEHICLETYPE3, "@s10"};
    Entry vehicleMake3{"Make:", lessee.VEHICLEMAKE3, "@s20"};
    Entry vehicleModel3{"Model:", lessee.VEHICLEMODEL3, "@s20"};
    Entry vehicleYear3{"Year:", lessee.VEHICLEYEAR3, "@s4"};
    Entry nextOfKin{"Next of Kin:", lessee.NEXTOFKIN, "@s40"};
    TextBox kinAddress{"Kin Address:", lessee.KINADDRESS};

    // Someone who vouches for the applicant, and the loans the applicant is paying off.
    TabPage references{"References && Current Credit"};
    Entry refName{"Ref Name:", lessee.REFNAME, "@s40"};
    Entry refRelation{"Ref Relation:", lessee.REFRELATION, "@s15"};
    TextBox refAddress{"Ref Address:", lessee.REFADDRESS};
    DropList refJobType{"Ref Job Type:", lessee.REFJOBTYPE, jobTypes};
    Entry refPosition{"Ref Position:", lessee.REFPOSITION, "@s25"};
    Entry refCompany{"Ref Company:", lessee.REFCOMPANY, "@s25"};
    TextBox refCompanyAddress{"Ref Company Address:", lessee.REFCOYADDRESS};
    Entry refService{"Ref Length of Service:", lessee.REFL_OF_SVC, "@s10"};
    Entry loanProvider{"Loan Provider:", lessee.LOANPROVIDER, "@s40"};
    Entry loanType{"Loan Type:", lessee.LOANTYPE, "@s20"};
    Entry loanOutstanding{"Loan Amount Outstanding:", lessee.LOANAMTOUTS, amountPicture};
    Entry loanInstallment{"Loan Month Installment:", lessee.LOANMOINST, amountPicture};

    // Where the applicant works now.
    TabPage work1{"Work Info (1)"};
    DropList workType{"Work Type:", lessee.WORKTYPE, jobTypes, [this] { return workTypeAccepted(); }};
    Entry companyName{"Company Name:", lessee.COYNAME, "@s40"};
    TextBox companyAddress{"Company Address:", lessee.COYADDRESS};
    Entry companyPhone{"Company Phone:", lessee.COYPHONE, "@s20"};
    Entry companyFax{"Company Fax:", lessee.COYFAX, "@s20"};
    Entry lineOfBusiness{"Company Line Of Business:", lessee.COYLOB, "@s40"};
    Entry position{"Company Position:", lessee.COYPOSITION, "@s25"};
    Entry registration{"Company Reg No:", lessee.COYREGNO, "@s40"};
    Entry taxRegistration{"Company Tax Reg No:", lessee.COYTAXREGNO, "@s40"};
    Entry lengthOfService2{"Length of Service:", lessee.L_OF_SVC2, "@s10"};
    Entry previousPosition{"Previous Position:", lessee.PREVPOSITION, "@s40"};

    // The bank, the employer's size, and where the applicant worked before.
    TabPage work2{"Work Info (2)"};
    Entry lengthOfService{"Company Length of Service:", lessee.COYL_OF_SVC, "@s10"};
    Entry bankName{"Bank Name:", lessee.BANKNAME, "@s40"};
    Entry bankAccount{"Bank Account No:", lessee.BANKACCNO, "@s25"};
    Entry creditCard{"Credit Card:", lessee.CREDITCARD, "@s16"};
    // `employees` is handed over while it is still being constructed; that works because
    // `notNegative` keeps only a reference and uses it when the check runs. The monthly amounts do
    // the same.
    Entry employees{"No of Employee:", lessee.NO_OF_EMP, "@n-14", notNegative(employees, lessee.NO_OF_EMP)};
    DropList officeOwnership{"Office Ownership Status:", lessee.OFFICEOWNSTAT, officeOwnerships};
    Entry previousCompany{"Previous Company:", lessee.PREVCOMPANY, "@s40"};
    TextBox previousCompanyAddress{"Previous Company Address:", lessee.PREVCOYADDRESS};
    Entry previousCompanyPhone{"Previous Company Phone:", lessee.PREVCOYPHONE, "@s20"};
    Entry previousCompanyFax{"Previous Company Fax:", lessee.PREVCOYFAX, "@s20"};

    // What comes in and goes out each month, and the company's own fields.
    TabPage financial{"Financial Info and Extra Fields"};
    Entry monthlyIncome{"Monthly Income:", lessee.MONTHLYINCOME, amountPicture,
                        notNegative(monthlyIncome, lessee.MONTHLYINCOME)};
    Entry otherIncome{"Other Income:", lessee.OTHERINCOME, amountPicture,
                      notNegative(otherIncome, lessee.OTHERINCOME)};
    Entry spouseIncome{"Spouse Income:", lessee.SPOUSEINCOME, amountPicture,
                       notNegative(spouseIncome, lessee.SPOUSEINCOME)};
    Entry householdExpenses{"Household Expenses:", lessee.HOUSEHOLDEXP, amountPicture,
                            notNegative(householdExpenses, lessee.HOUSEHOLDEXP)};
    Entry educationExpenses{"Education Expenses:", lessee.EDUCATIONEXP, amountPicture,
                            notNegative(educationExpenses, lessee.EDUCATIONEXP)};
    Entry installExpenses{"Install Expenses:", lessee.INSTALLEXP, amountPicture,
                          notNegative(installExpenses, lessee.INSTALLEXP)};
    Entry otherExpenses{"Other Expenses:", lessee.OTHEREXP, amountPicture,
                        notNegative(otherExpenses, lessee.OTHEREXP)};
    Entry string1{"String 1:", lessee.STRING1, "@s30"};
    Entry string2{"String 2:", lessee.STRING2, "@s30"};
    Entry string3{"String 3:", lessee.STRING3, "@s30"};
    Entry string4{"String 4:", lessee.STRING4, "@s30"};
    Entry string5{"String 5:", lessee.STRING5, "@s30"};
    // Pointers to this form's own entries, in the order of `extraFields`, so that
    // `showExtraFields` can hide or rename them in a loop.
    Entry* strings[5] = {&string1, &string2, &string3, &string4, &string5};

    // Each rule names what it does to one control: the site is disabled, the two status lists are
    // hidden. Declared after the controls, which must exist before the rules refer to them.
    Rights rights{"fTLessee",
                  {
                      {1, "Site ID", disables(site)},
                      {2, "AppStatus", hides(appStatus)},
                      {3, "CrdStatus", hides(creditStatus)},
                  }};

    Layout layout() override
    {
        const auto vehicle = [](Prompt& row, Entry& type, Entry& make, Entry& model, Entry& year) {
            return Row{row, type, make, model, year};
        };
        return Column{
            Tabs{
                sheet,
                {
                    Tab{personal1,
                        {Row{Column{site, id, personalID, name, birthPlace, Row{dob, dobHint}, idAddress,
                                    idPostCode, phone, maritalStatus, education},
                             Column{spouseName, address, postCode, currency, lengthOfStay, area, ownership,
                                    Row{installmentEnd, installmentEndHint}, appStatus, creditStatus}}}},
                    Tab{personal2,
                        {Column{
                            previousAddress, lengthOfStay2,
                            Group{
                                "Currently Owned Vehicles",
                                {vehicle(vehicle1, vehicleType1, vehicleMake1, vehicleModel1, vehicleYear1),
                                 vehicle(vehicle2, vehicleType2, vehicleMake2, vehicleModel2, vehicleYear2),
                                 vehicle(vehicle3, vehicleType3, vehicleMake3, vehicleModel3, vehicleYear3)}},
                            nextOfKin, kinAddress}}},
                    Tab{references,
                        {Row{Column{refName, refRelation, refAddress, refJobType, refPosition, refCompany,
                                    refCompanyAddress, refService, Stretch{}},
                             Column{loanProvider, loanType, loanOutstanding, loanInstallment, Stretch{}}}}},
                    Tab{work1,
                        {Row{Column{workType, companyName, companyAddress, companyPhone, companyFax,
                                    Stretch{}},
                             Column{lineOfBusiness, position, registration, taxRegistration, lengthOfService2,
                                    previousPosition, Stretch{}}}}},
                    Tab{work2,
                        {Row{Column{lengthOfService, bankName, bankAccount, creditCard, employees,
                                    officeOwnership, Stretch{}},
                             Column{previousCompany, previousCompanyAddress, previousCompanyPhone,
                                    previousCompanyFax, Stretch{}}}}},
                    Tab{financial,
                        {Row{Column{monthlyIncome, otherIncome, spouseIncome, householdExpenses,
                                    educationExpenses, installExpenses, otherExpenses, Stretch{}},
                             Column{string1, string2, string3, string4, string5, Stretch{}}}}},
                }},
            OkCancel{}};
    }

    Answer init() override
    {
        for (auto* box : {&idAddress, &address, &previousAddress, &kinAddress, &refAddress,
                          &refCompanyAddress, &companyAddress, &previousCompanyAddress})
            box->lines = 2;
        // The history key repeats what the clerk typed and chose from the fixed lists, not the company's
        // sites, currencies and areas.
        for (auto* control : controls()) {
            const bool typed =
                control->kind() == Control::Kind::Entry || control->kind() == Control::Kind::TextBox;
            const bool fixedList = control->kind() == Control::Kind::DropList && control != &site &&
                                   control != &currency && control != &area;
            if (control->field() && (typed || fixedList)) historyFields.push_back(control->field());
        }
        site.setChoices(choicesFrom(sites.run()));
        currency.setChoices(choicesFrom(currencies.run()));
        area.setChoices(choicesFrom(areas.run()));
        showExtraFields();
        // A new applicant starts with no birth data nor ID address to compare with.
        if (isInsert()) {
            // The code sets the status of a new lessee: `primeFields` and `takeCompleted` both
            // write 1, so the clerk has nothing to choose.
            appStatus.disable();
        } else {
            // Must run before the clerk edits, because the snapshot is copied from the live
            // record. For a new lessee it is skipped and the snapshot stays empty, so whatever is
            // typed then counts as changed.
            duplicates.remember();
            // Brings the dependent fields in line with the record on file. For a stored "S" or "D"
            // this also empties the spouse's name and income in the buffer as the form opens.
            applySpouseRule();
            applyWorkTypeRule();
        }
        return Answer::GoOn;
    }

    void opened() override
    {
        // A clerk starts a new application from the applicant's identity card.
        if (isInsert()) select(personalID);
    }

    void primeFields() override
    {
        // Only a starting value, but it matters later: `takeCompleted` draws the ID for whichever
        // site the record holds by then.
        lessee.SiteID = GLO.CURRENTSITEID;
        // Status 1 is what the birth data query of the duplicate checks looks for, so an applicant
        // saved with it blocks later ones born at the same place and date.
        lessee.AppStatus = 1;
        lessee.CREDITSTATUS = 1;
    }

    /// The company names its free fields; a field it leaves unnamed is not asked for.
    void showExtraFields()
    {
        // Without a setup record the five fields stay visible under their built-in captions,
        // "String 1:" to "String 5:".
        if (!setup.fetch(1)) return;
        for (std::size_t i = 0; i < std::size(extraFields); ++i) {
            const auto& caption = setup.*extraFields[i].caption;
            if (caption.empty())
                strings[i]->hide();
            else
                strings[i]->setCaption(caption.str());
        }
    }

    /// A list that the application must answer: left empty it keeps the focus, and OK saves nothing.
    Answer required(Control& control, bool answered)
    {
        if (answered) return Answer::GoOn;
        return stayOn(control);
    }

    Answer valid(Control& control, bool holds)
    {
        if (holds) return Answer::GoOn;
        return stayOn(control);
    }

    // Builds a check that runs later, so it captures references and sees the amount as it is then,
    // not as it was when the form was built. Both arguments must outlive the control: pass a
    // member and a field of the record, never a temporary. Zero is accepted, -0.01 is not.
    std::function<Answer()> notNegative(Entry& entry, const auto& amount)
    {
        return [this, &entry, &amount] { return valid(entry, amount >= 0); };
    }

    /// Personal IDs are kept without the dots that cards print between their groups.
    Answer personalIdAccepted()
    {
        // The buffer itself is rewritten, so "12.345.678" is saved as "12345678"; other
        // separators, such as spaces or dashes, stay as typed.
        auto text = lessee.PERSONALID.str();
        std::erase(text, '.');
        lessee.PERSONALID = text;
        return Answer::GoOn;
    }

    Answer birthDataAccepted(Control& accepted)
    {
        // When `acceptingAll()` holds the query is skipped, so it runs only when a field is
        // accepted on its own, and one pass over the controls does not ask twice for the same
        // pair.
        if (acceptingAll()) return Answer::GoOn;
        // A failed query has already shown its message in `probe`, so the focus just stays.
        // `Taken` leaves the switch for the refusal below it.
        switch (duplicates.birthData(request())) {
        case Probe::Free: return Answer::GoOn;
        case Probe::Failed: return stayOn(accepted);
        case Probe::Taken: break;
        }
        message("Exist", "Warning", Icon::Question);
        // Either field may have completed the pair, so both are emptied and the clerk starts again
        // at the birth place, even when the date was typed last.
        lessee.Birthplace = "";
        lessee.DOB = Date{};
        select(birthPlace);
        return Answer::Handled;
    }

    Answer idAddressAccepted()
    {
        if (acceptingAll()) return Answer::GoOn;
        switch (duplicates.idAddress(request())) {
        case Probe::Free: return Answer::GoOn;
        case Probe::Failed: return stayOn(idAddress);
        case Probe::Taken: break;
        }
        message("Exist", "Warning", Icon::Question);
        lessee.ID_Address = "";
        select(idAddress);
        return Answer::Handled;
    }

    Answer maritalStatusAccepted()
    {
        if (lessee.MSTATUS.empty()) return stayOn(maritalStatus);
        applySpouseRule();
        return Answer::GoOn;
    }

    /// Nobody is married to a single or divorced applicant, nor earns for them.
    void applySpouseRule()
    {
        const bool alone = lessee.MSTATUS == "S" || lessee.MSTATUS == "D";
        if (alone) {
            // Emptied as well as disabled, because a disabled field would otherwise still be saved
            // with a spouse's name or an income.
            lessee.SPOUSENAME = "";
            lessee.SPOUSEINCOME = 0;
        }
        // This works both ways: choosing "M" opens the fields again, but the name and income
        // emptied for "S" or "D" are not brought back and have to be typed anew.
        spouseName.disable(alone);
        spouseIncome.disable(alone);
    }

    Answer workTypeAccepted()
    {
        applyWorkTypeRule();
        return Answer::GoOn;
    }

    /// An employee gives a position and length of service; a business owner the business's own data.
    void applyWorkTypeRule()
    {
        // Anything but 1 counts as not an employee, so when no work type is chosen the business
        // fields are open while `position` and `lengthOfService` are closed.
        const bool isEmployee = lessee.WORKTYPE == employee;
        // Unlike the spouse rule, this one leaves the contents alone: a field disabled here keeps
        // what it holds, and that is saved with the record.
        for (auto* control : std::initializer_list<Control*>{&lineOfBusiness, &registration, &taxRegistration,
                                                             &employees, &officeOwnership})
            control->disable(isEmployee);
        position.enable(isEmployee);
        lengthOfService.enable(isEmployee);
    }

    Answer takeCompleted() override
    {
        // Draws an ID only for a new lessee without one. An ID that the clerk typed stands, and so
        // does one drawn by an earlier attempt that was not saved, so trying again from the same
        // form does not draw a second.
        if (!isInsert() || !lessee.LesseeID.empty()) return Answer::GoOn;
        const auto drawn = drawLesseeID(lessee.SiteID.str());
        // An empty ID signals failure, with the reason in `error`. Returning before the assignment
        // leaves the record without an ID, so the next attempt draws again.
        if (drawn.id.empty()) {
            message(drawn.error, "Warning", Icon::Question);
            return Answer::Handled;
        }
        lessee.LesseeID = drawn.id;
        lessee.AppStatus = 1;
        return Answer::GoOn;
    }

    /// Only a lessee who is on file ties others to it, and the lessee is not saved without the ties.
    void save() override
    {
        // The record is written first, so that `markOthers` works with a lessee on file. A marking
        // that fails throws a `DatabaseError` out of the lambda; it must not be caught inside, or
        // the transaction would end as if the ties had been written.
        inTransaction([&] {
            Form::save();
            duplicates.markOthers(request());
        });
    }
};

} // namespace
} // namespace kestramole::lessees

using namespace kestramole;

// Opens the form on whatever `buffer<LS_LESSEE>()` holds, so a caller that wants a lessee changed
// loads it there first.
extern "C" void FTLESSEE()
{
    runWindow<lessees::LesseeForm>();
}
