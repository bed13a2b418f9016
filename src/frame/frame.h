#pragma once

#include "platform/values/date.h"
#include "platform/values/text.h"

#include <span>
#include <string>
#include <string_view>

// What the host calls: the module's start and stop, its translation, and the procedures that stand on
// their own.

namespace kestramole {
class ErrorClass;
class IniClass;
} // namespace kestramole

namespace KESTRAMOLE {
/// Called once after loading; either argument may be null, and the module's own object stays in force.
void INIT(kestramole::ErrorClass* errors, kestramole::IniClass* settings);
/// Called once before unloading.
void KILL();
} // namespace KESTRAMOLE

/// Adds the Indonesian texts to the module's translator; windows opened afterwards show them.
extern "C" void KESMOTRANSLATOR();

/// The next number of a transaction type in a period, as a document takes it when it is saved: the type,
/// the period's key and the type's counter. Empty when none can be drawn: an unknown type, one numbered
/// by hand, a missing period (which is told), or a failed draw (told as well). It answers a text, which C
/// linkage cannot carry, so its plain name is given to the linker directly.
std::string INGETNEWTRNO(std::string_view trType, int periodID) __asm__("INGETNEWTRNO");

// The other modules of the suite reach these procedures by their plain names.
extern "C" {
/// Gives the document in the header buffer a new number, carried to every document that refers to it.
void CHANGETRNO();
/// Posts one document to the general ledger, into one of the login's journal batches.
void IN_POST(const char* siteID, long sys);
/// Makes the receivables invoice of one approved document, with or without its order's advances.
void IN_CREATEINVOICE(const char* siteID, long sys);

/// Prints a range of documents with one print button's batch report, straight to the printer, starting
/// from the document whose print button was right-clicked: its transaction code, the button's batch
/// print kind, the report file of its batch identifier, its number and date, and that identifier.
void INBATCHPRINT(long transCode, long printKind, std::string_view reportFile, std::string_view trNo,
                  kestramole::Date trDate, std::string_view reportID);
}

namespace kestramole {

/// A procedure that the host's menu offers: lists, processes and settings windows that no window of the
/// module opens.
struct MenuEntry {
    std::string_view menu;    ///< the menu it stands in, such as "&Transactions"
    std::string_view caption; ///< its text there
    void (*open)();
};

std::span<const MenuEntry> menuEntries();

/// The location of the shipment line saved last in this process, which the next line may default to.
Code<10>& lastShipmentLineLocation();
/// The location of the return line saved last in this process, which the next return line may default to.
Code<10>& lastReturnLineLocation();

} // namespace kestramole
