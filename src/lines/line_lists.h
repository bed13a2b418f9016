#pragma once

#include "platform/ui/browse.h"
#include "records/INFIFOBALANCE.h"
#include "records/INTRANSFIFODTL.h"
#include "records/INTRANSLOT.h"
#include "records/INTRANSLOTDTL.h"
#include "records/QJADDITIONALREMARKSDETAIL.h"

// The lists of a line's form: its lots with the details of the lot chosen, its cost layers, and its
// numbered remarks. Lots are stored as they are entered: the line is written before each lot action, so
// that the lot form sees it as the clerk left it, and takes its quantity from its lots after it.

namespace kestramole::lines {

class LineForm;

/// The forms that the lists open. A form that the module does not have yet is none, and its buttons
/// stay disabled.
struct LineListForms {
    void (*lot)(short usePriceID, short priceVersionHeld, short useOrder, double maxQty, short orderKind);
    void (*lotDetail)(double lotQty, const char* displayUnit, const char* unit2);
    void (*remark)();
};

class LineLists {
public:
    LineLists(LineForm& form, LineListForms forms);

    Layout lotsLayout();
    Layout fifoLayout();
    Layout remarksLayout();
    /// Lists what belongs to the line now in the buffer.
    void setUp();
    /// The details of the lot now highlighted, none when there is no lot.
    void followLot();
    /// Shows the lots' quantities with the decimals of the line's quantities.
    void setQuantityPictures(std::string_view picture);

    LineForm& form;
    const LineListForms forms;
    /// The positions of the rights to insert, change and delete remarks in the form's list of rights.
    struct RemarkRights {
        int insert = 20;
        int change = 21;
        int remove = 22;
    } remarkRights;
    INTRANSLOT& lot = buffer<INTRANSLOT>();
    INTRANSLOTDTL& lotDetail = buffer<INTRANSLOTDTL>();
    INTRANSFIFODTL& layer = buffer<INTRANSFIFODTL>();
    INFIFOBALANCE& fifo = buffer<INFIFOBALANCE>();
    QJADDITIONALREMARKSDETAIL& remark = buffer<QJADDITIONALREMARKSDETAIL>();

    Browse lots;
    Panel insertLotGroup;
    PushButton insertLot;
    Panel changeLotGroup;
    PushButton changeLot;
    Panel deleteLotGroup;
    PushButton deleteLot;
    Panel lotDetailGroup;
    Browse lotDetails;
    PushButton insertLotDetail;
    PushButton changeLotDetail;
    PushButton deleteLotDetail;
    Browse layers;
    Browse remarks;
    PushButton insertRemark;
    PushButton changeRemark;
    PushButton deleteRemark;

private:
    /// Refuses a lot action on a document that the database holds as approved or void.
    bool refusedOnDocument(std::string_view approvedText, std::string_view voidText) const;
    /// Writes the line as the clerk left it, so that the lot form and the database see it.
    void writeLine();
    Answer lotAction(WindowRequest request);
    void runLotForm();
    /// After the lot form: the line's inventory quantity is what its lots come to.
    void takeQuantityFromLots();
    Answer lotDetailAction(WindowRequest request);
    Answer remarkAction(WindowRequest request, int right);
};

} // namespace kestramole::lines
