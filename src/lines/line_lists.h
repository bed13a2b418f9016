#pragma once

#include "platform/ui/browse.h"
#include "records/INFIFOBALANCE.h"
#include "records/INTRANSFIFODTL.h"
#include "records/INTRANSLOT.h"
#include "records/INTRANSLOTDTL.h"
#include "records/QJADDITIONALREMARKSDETAIL.h"

// The lists of a line's form: its lots with the details of the lot chosen, its cost layers, and its
// numbered remarks.

namespace kestramole::lines {

class LineForm;

class LineLists {
public:
    explicit LineLists(LineForm& form);

    Layout lotsLayout();
    Layout fifoLayout();
    Layout remarksLayout();
    /// Lists what belongs to the line now in the buffer.
    void setUp();

    LineForm& form;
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
};

} // namespace kestramole::lines
