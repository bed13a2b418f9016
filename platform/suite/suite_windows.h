#pragma once

#include "platform/ui/browse.h"

// The windows of the suite's other modules that this module opens: the receivables and sales-order
// inquiries of the customer in the ARCUSTOMER buffer, the payables and purchase-order inquiries of the
// supplier in the APSUPPLIER buffer, and two pickers of the suite's own. Each shows the least that a clerk
// needs there: the rows themselves.

extern "C" {
/// The customer's invoices that are still due.
void TAR_OUTSTANDING();
/// What the customer has paid ahead, and what is left of it.
void TARADVANCE();
/// The customer's invoices and advances by date.
void TCUSTSTATEMENT();
/// The customer's sales orders.
void TM_SOHISTORY();
/// The customer's approved sales orders with goods left to ship.
void TM_SOOUTSTANDING();
/// The supplier's posted receivings and purchase returns, which payables has to settle.
void TAP_OUTSTANDING();
/// What the company has paid the supplier ahead.
void TAPADVANCE();
/// The supplier's receivings, returns and advances by date.
void TSUPPSTATEMENT();
/// The supplier's purchase orders.
void TM_POHISTORY();
/// The supplier's approved purchase orders with goods still to come.
void TM_POOUTSTANDING();
/// The exchange-rate periods, opened at the given one; with the select request, the period picker.
void SELECTVIEWXRRATE(int period);
/// The delivery methods; with the select request, their picker.
void TQJDELIVERYMTD();
/// The company's delivery vehicles with their capacities; with the select request, their picker.
void QJ_SELECTVEHICLE();
/// The company's employees, those off the road marked; with the select request, their picker.
void QJ_SELECTEMPLOYEE();
}

namespace kestramole {

/// A plain list of one table's rows, as the inquiries of the suite's other modules show them. A title
/// that names a partner after " - " ("Advances - C002 PT Bumi Karya") is translated before the partner.
class RowsWindow : public ListWindow {
public:
    RowsWindow(std::string procedureName, const std::string& title, Record& rows,
               Browse::Description description)
        : ListWindow{std::move(procedureName), title}, list_{rows, std::move(description)}
    {
        if (const auto partner = title.find(" - "); partner != std::string::npos)
            setTitle(title.substr(0, partner), title.substr(partner));
    }

private:
    Browse list_;
};

} // namespace kestramole
