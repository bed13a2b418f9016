#include "platform/data/sql.h"
#include "platform/ui/message.h"
#include "src/frame/frame.h"

namespace {

using namespace kestramole;

// The counter is drawn and moved on in one statement on the server, so two users saving documents of one
// type at the same moment never get the same number.
const Sql drawNumber{"SELECT next_document_number($1, $2)"};

constexpr auto noSuchPeriod = "P0002";

} // namespace

std::string INGETNEWTRNO(std::string_view trType, int periodID)
{
    try {
        return drawNumber.value<std::string>(clip(trType), periodID);
    } catch (const DatabaseError& error) {
        if (error.sqlState() == noSuchPeriod)
            message(error.what());
        else
            message(std::string{"Sequence update failure|"} + error.what());
        return {};
    }
}
