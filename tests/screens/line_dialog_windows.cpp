/*
 * Lists the dialogs that work on a document line, pairing each with a request and a setup
 * function. The setup runs from the header to its period and first line, then to the GLO globals;
 * trailerLine builds on that result.
 */
#include "platform/suite/globals.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/QJPERIOD.h"
#include "src/lines/lines.h"
#include "tests/screens/shown_windows.h"

namespace kestramole {

// Outside the unnamed namespace, so other files can link to it.
void waitingLine()
{
    auto& header = buffer<INTRANSHDR>();
    // The header comes first because the later fetches and GLO take their keys from it.
    header.fetchWhere(is(header.CustBillTo, "C002") && is(header.Approved, 0) && is(header.Void_, 0) &&
                      is(header.TrType, "SHD"));
    buffer<QJPERIOD>().fetch(header.PeriodID);
    auto& line = buffer<INTRANSDTL>();
    line.fetch(header.SiteID, header.Sys, 1);
    GLO.SITEID = header.SiteID;
    GLO.SYS = header.Sys;
    GLO.LINENO = line.LineNo;
    GLO.APP = "IN";
}

namespace {

/// The same line, made a trailer that uses another supplier's account.
void trailerLine()
{
    waitingLine();
    auto& line = buffer<INTRANSDTL>();
    // Set after waitingLine, whose fetch refills this same buffer and would overwrite them.
    line.LineType = "T";
    line.TrailerType = 2;
    line.ReserveID = "S002";
}

// Dialogs with parameters are wrapped in lambdas that fix the arguments, giving the entry
// something callable without any.
const ShownWindows lineDialogs{
    {"FINADDREMARKSDTL", FINADDREMARKSDTL, WindowRequest::Insert, waitingLine},
    {"CHANGEPRICESHIP", [] { CHANGEPRICESHIP(2000000, 1, 10, 5, 0, 0, 0, 0, 0, 0, 0); },
     WindowRequest::Change, waitingLine},
    {"CHANGEPRICESRET2", [] { CHANGEPRICESRET2(2000000, 0, 0, 0, 0, 0, 0, 150000, 0, 0); },
     WindowRequest::Change, waitingLine},
    {"CHANGEUNITIDOUT", [] { CHANGEUNITIDOUT(0, 12, 40, "EACH", "PCS"); }, WindowRequest::Change,
     waitingLine},
    {"CHANGEUNITIDIN", [] { CHANGEUNITIDIN(12, "EACH", "PCS"); }, WindowRequest::Change, waitingLine},
    {"FINTRAILERTYPE", FINTRAILERTYPE, WindowRequest::Change, trailerLine},
    {"TINTRANSTAXDTL", TINTRANSTAXDTL, WindowRequest::None, waitingLine},
    {"UNITCOST_CALC", [] { UNITCOST_CALC("JKT", 0); }, WindowRequest::Change, waitingLine},
};

} // namespace
} // namespace kestramole
