#pragma once

#include "platform/ui/browse.h"
#include "platform/ui/form.h"
#include "platform/ui/rights.h"
#include "records/ARCUSTOMER.h"
#include "records/ARCUSTOMER3.h"
#include "records/INLOADSHEET.h"
#include "records/INLOADSHEETAPPROVAL.h"
#include "records/INLOADSHEETDTL.h"
#include "records/INTRANSHDR.h"
#include "records/QJDISPATCH.h"
#include "records/QJEMPLOYEE.h"
#include "records/QJVEHICLE.h"
#include "src/load_sheets/sheet_rules.h"

// The load-sheet form: the sheet's round, vehicle and crew, its shipments with the quick update of their
// delivery, and its approvers with the confirmation. Each concern is a part that owns its controls.

namespace kestramole::load_sheets {

class LoadSheetForm;

/// Whether the login's working period is closed, which stops approving and confirming.
bool periodClosed();

/// The sheet's shipments: the list and the buttons that run the line form, the guards that keep an
/// approved or void sheet's lines as they are, the volumes against the vehicle's capacity, and the quick
/// update that sets one line's status after another.
class SheetLines {
    LoadSheetForm& form;
    INLOADSHEETDTL& line = buffer<INLOADSHEETDTL>();
    INTRANSHDR& shipment = buffer<INTRANSHDR>();
    ARCUSTOMER3& billTo = buffer<ARCUSTOMER3>();
    ARCUSTOMER& shipTo = buffer<ARCUSTOMER>();

public:
    explicit SheetLines(LoadSheetForm& form);

    Layout layout();
    void listSheet();
    /// Every line counts, whatever its status.
    void computeTotals();
    void showRemaining();
    /// The highlighted line, with its status, into the quick update.
    void takeLine();
    /// Loads the round's waiting shipments until the vehicle is full.
    void fillFromDispatch();
    void showState(bool locked, bool voided, bool confirmed);

    Amount totalVolume;
    Amount remainingCap;

    PushButton addLine;
    PushButton editLine;
    PushButton deleteLine;
    PushButton quickSave;
    Browse lines;

private:
    // The line the quick update took, with the status it had then.
    struct {
        Code<10> siteID;
        int sys = 0;
        short lineNo = 0;
        short status = 0;
    } taken;
    short quickLineNo = 0;
    Code<15> quickShipmentNo;
    Amount quickVolume;
    short quickStatus = 0;

    Panel quickPanel{"Quick Update"};
    Entry quickLineShown;
    Entry quickShipmentShown;
    Entry quickVolumeShown;
    Entry quickUnitShown;
    DropList quickStatusList;
    Entry totalShown;
    Entry totalUnitShown;
    Entry remainingShown;
    Entry remainingUnitShown;

    bool linesOpen(std::string_view act);
    Answer insertLine();
    Answer changeLine();
    Answer removeLine();
    void afterLineForm();
    Answer statusChosen();
    Answer saveQuickStatus();
};

/// The sheet's approvers: the list, the characteristics of the type's approval set, the button that
/// approves or withdraws the highlighted approver's approval, and the confirm button.
class SheetApprovals {
    LoadSheetForm& form;
    INLOADSHEETAPPROVAL& approver = buffer<INLOADSHEETAPPROVAL>();

public:
    explicit SheetApprovals(LoadSheetForm& form);

    Layout layout();
    void listSheet();
    void showCharacteristic();
    /// The highlighted approver row decides what the approve button does and who may press it.
    void takeApprover();
    void showState(bool voided);

    TabPage page{"Approval"};
    Panel characteristic{"Approval Characteristic"};
    PushButton confirmButton;
    Browse approvals;

private:
    ApprovalFlags flags;
    short ownApproverNo = 0;
    short ownGroupNo = 0;
    Prompt orderText{""};
    Prompt partialText{""};
    Prompt setText{""};
    PushButton approveButton;

    Answer approveOrUnapprove();
    bool approve();
    bool unapprove(INLOADSHEETAPPROVAL& row);
    void afterApproval();
    Answer confirmOrUnconfirm();
};

class LoadSheetForm : public Form {
public:
    explicit LoadSheetForm(long mayConfirm);

    INLOADSHEET& sheet = buffer<INLOADSHEET>();
    const long mayConfirm;
    /// The unit set in which volumes are reckoned, and the vehicle's capacity in its own unit.
    Code<5> volumeUnitSet;
    Amount capacity;
    Code<10> capUnit;

    bool inserting() const { return isInsert(); }
    bool holds(int right) const { return rights.holds(right); }
    /// The sheet as the screen shows it, so that the database's questions and routines see it so.
    void writeSheet();
    /// What the sheet's state, as stored, leaves to be changed.
    void showLockedState();
    /// Puts the focus on the first header field that approving needs and is empty; false when there is none.
    bool selectMissingField();
    /// The rights hide or lock what they govern once more.
    void applyRightsAgain();

private:
    QJDISPATCH& dispatch = buffer<QJDISPATCH>();
    QJVEHICLE& vehicle = buffer<QJVEHICLE>();
    QJEMPLOYEE& employee = buffer<QJEMPLOYEE>();

    Text<25> dispatchDesc;
    short immediateApprove = 0;
    Date lastAcceptedDate;
    Code<5> lastAcceptedType;
    Code<10> vehicleAtOpening;
    Code<10> driverAtOpening;
    Code<10> assistantAtOpening;

    TabSheet tabs;
    TabPage general{"General"};
    TabPage remarksPage{"Remarks"};
    Entry date;
    Entry time;
    DropList newType;
    DropList ownType;
    CheckBox filterByDispatch;
    Entry dispatchEntry;
    PushButton dispatchLookup;
    Entry dispatchDescShown;
    Entry sheetNo;
    Entry manualRef;
    Entry vehicleEntry;
    PushButton vehicleLookup;
    Entry capacityShown;
    Entry capUnitShown;
    Entry driverEntry;
    PushButton driverLookup;
    Entry assistantEntry;
    PushButton assistantLookup;
    TextBox remarks;
    SheetApprovals approvalsPart{*this};
    SheetLines linesPart{*this};
    CheckBox immediateBox;
    Rights rights;

    Layout layout() override;
    Answer init() override;
    void primeFields() override;
    Answer primeUpdate() override;
    void opened() override;
    Answer takeAccepted(Control& control) override;
    Answer takeCompleted() override;
    Answer takeNewSelection(Browse& list) override;
    Answer takeSelected(Control& control) override;

    std::vector<Control*> headerFields();
    void readCapacity();
    Answer checkType();
    Answer checkDate();
    Answer checkSheetNo();
    Answer checkDispatch();
    Answer checkVehicle();
    Answer checkCrew(Entry& entry, std::string_view role);
};

} // namespace kestramole::load_sheets
