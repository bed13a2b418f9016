/*
 * Lists the batch windows that the window tests open one after another. An opener that takes
 * arguments is wrapped in a lambda, so Date::today() is read when the window opens, not when the
 * list is built. Where rows must exist first, a preparation runs before the opener.
 */
#include "src/batch/batch.h"
#include "tests/screens/shown_windows.h"
#include "tests/support/database.h"

namespace kestramole {
namespace {

const ShownWindows batchWindows{
    {"PROCESSSHIPMENT", PROCESSSHIPMENT},
    {"PROCESSSHIPMENT_OLD", PROCESSSHIPMENT_OLD},
    {"PROCESSCREATEINFROMINVSCH", PROCESSCREATEINFROMINVSCH},
    {"PROCESSCREATEINFROMINVSCH2", [] { PROCESSCREATEINFROMINVSCH2(3); }},
    {"TPSINVSCH2PROCESS", [] { TPSINVSCH2PROCESS(1, "SHJ", 1, 52); }, WindowRequest::Change,
     [] {
         execute("INSERT INTO TEMP_PSINVOICESCH (Session_, SiteID, Sys, No_) VALUES (1, 'JKT', 0, 0)");
         execute("SELECT PS_InvSchToProcess(1, '30', 1, 'JKT', 'NSD', 52)");
     }},
    {"IN_CREATEDROPSHIP", IN_CREATEDROPSHIP},
    {"SELECT_SODROPSHIP_NOPROJECT", [] { SELECT_SODROPSHIP_NOPROJECT(Date::today()); },
     WindowRequest::Select},
    {"SELECT_SODROPSHIP_PROJECT", [] { SELECT_SODROPSHIP_PROJECT(Date::today()); }, WindowRequest::Select},
    {"IN_VOIDDROPSHIP", IN_VOIDDROPSHIP},
    {"SELECT_DROPSHIP_TOVOID", SELECT_DROPSHIP_TOVOID, WindowRequest::Select,
     [] {
         // Made just before the picker opens, so the list does not depend on the demo data already
         // holding one.
         execute("SELECT IN_CreateDropshipment('JKT', 'NSD', 2, current_date::text, 0, 'SHX', 2, 'RCX', 2,"
                 " 'SO00007', 'CLERK')");
     }},
};

} // namespace
} // namespace kestramole
