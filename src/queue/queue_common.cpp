/*
 * Answers the queue windows' questions about customers and prints their tickets. The preview and
 * the print share one helper and differ only in the permission number they pass on. A new
 * customer's ID comes from a database routine, fed with the login's template settings, and is
 * accepted only after it has been tested for emptiness, length and duplicates. Errors from the
 * three queries are caught here, shown, and turned into refusals, so a caller only has to act on
 * the result.
 */
#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/message.h"
#include "platform/ui/translator.h"
#include "records/ARCUSTOMER.h"
#include "records/ARTABLENAMES.h"
#include "src/queue/queue_internal.h"
#include "src/shared/report_print.h"

#include <fmt/format.h>

namespace kestramole::queue {
namespace {

// Goes from the customer's G/L group to the entities listed for that group, then to the login's
// entities. One shared entity is enough; a group with no entities listed gives false.
const Sql customerOfLoginEntities{"SELECT EXISTS (SELECT FROM ARGLGROUPDTL a"
                                  " JOIN ARCUSTOMER b ON a.ID = b.GL_GroupID AND b.CustID = $1"
                                  " WHERE EXISTS (SELECT FROM LOGINENTITIES"
                                  " WHERE EntityID = a.EntityID AND LoginID = $2))"};
// One stored template setting is enough for true; which settings are filled in is not looked at.
const Sql loginHasTemplate{"SELECT EXISTS (SELECT FROM QJPRESERVED"
                           " WHERE Preserved LIKE 'CustTpl:%' AND UserID = $1 AND Module = 'AR')"};
// The order of the arguments matters: five for the table, entity, site, name and area, then four
// group IDs, four group names and eight empty texts, 21 in all.
const Sql newMasterID{"SELECT QJGetNewMasterID($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13,"
                      " $14, $15, $16, $17, $18, $19, $20, $21)"};

constexpr auto ticketReport = "4500012";
constexpr auto ticketTitle = "IN Queue Log";
constexpr auto ticketModule = "INQL";
// The ticket's own print, which the database allows while the customer is in the queue.
constexpr int ticketPermission = 2;
// Matches the Code<10> that receives the ID; the length is tested while the answer is still a
// plain string.
constexpr std::size_t customerIDLength = 10;

// The same three values go to the report twice: under the INQ names and as the PrintedDocument
// that identifies the entry.
void ticket(const Code<10>& siteID, int sys, const Code<15>& queueNo, std::optional<int> permission)
{
    Code<10> site = siteID;
    int entrySys = sys;
    Code<15> number = queueNo;
    BoundNames names;
    names.bind("INQ:SiteID", site);
    names.bind("INQ:Sys", entrySys);
    names.bind("INQ:QueueNo", number);
    const PrintedDocument entry{.siteID = site, .sys = entrySys, .trNo = number};
    ReportIDPrint({.reportID = ticketReport,
                   .permissionNumber = permission,
                   .title = ticketTitle,
                   .moduleCode = ticketModule},
                  names, &entry);
}

} // namespace

std::string momentText(Date date, Time time)
{
    return fmt::format("{} {}", date.text(), time.text());
}

bool customerAllowed(const Code<10>& custID)
{
    // With the setting off no query runs, so even a customer without a G/L group is allowed.
    if (!config("KVL_Customer_UserLimited").isOn()) return true;
    try {
        return customerOfLoginEntities.value<bool>(custID, GLO.CURRENTLOGIN);
    } catch (const DatabaseError& error) {
        showFileError(error.what());
        return false;
    }
}

void previewTicket(const Code<10>& siteID, int sys, const Code<15>& queueNo)
{
    ticket(siteID, sys, queueNo, std::nullopt);
}

void printTicket(const Code<10>& siteID, int sys, const Code<15>& queueNo)
{
    ticket(siteID, sys, queueNo, ticketPermission);
}

// A refusal leaves custID as it was, except for a duplicate, which empties it. The template is
// tested before the name, so a login without one is told so even when the name is still empty.
NewCustomer formNewCustomerID(const Code<10>& entityID, const Code<10>& siteID, const Text<50>& custName,
                              Code<10>& custID)
{
    bool hasTemplate = false;
    try {
        hasTemplate = loginHasTemplate.value<bool>(GLO.CURRENTLOGIN);
    } catch (const DatabaseError& error) {
        // Whether the login has a template is not known, so no customer is formed from it.
        message(error.what());
        return NewCustomer::RefusedAtCancel;
    }
    if (!hasTemplate) {
        warn("Cannot insert queue for new customer.|Complete required Customer Template first.");
        return NewCustomer::RefusedAtCancel;
    }
    if (custName.empty()) return NewCustomer::RefusedAtName;

    ARTABLENAMES groupNames;
    groupNames.fetch(1);
    const auto area = loginSetting("CustTpl:AreaID", "", "AR").text().substr(0, 32);
    // A group missing from the template is sent as "0", not as an empty text.
    const auto group = [](const char* key) { return loginSetting(key, "0", "AR").number(); };
    std::string answer;
    try {
        answer = clip(newMasterID.value<std::string>(
            "ARCustomer", clip(entityID.str()), clip(siteID.str()), clip(custName.str()), clip(area),
            std::to_string(group("CustTpl:GroupA_ID")), std::to_string(group("CustTpl:GroupB_ID")),
            std::to_string(group("CustTpl:GroupC_ID")), std::to_string(group("CustTpl:GroupD_ID")),
            clip(groupNames.GroupAName.str()), clip(groupNames.GroupBName.str()),
            clip(groupNames.GroupCName.str()), clip(groupNames.GroupDName.str()), "", "", "", "", "", "", "",
            ""));
    } catch (const DatabaseError& error) {
        showFileError(error.what());
        return NewCustomer::RefusedAtCancel;
    }
    // Without an ID the entry would be saved for nobody.
    if (answer.empty()) {
        message("No automatic Customer ID could be formed, please check setting automatic numbering format",
                "File Error", Icon::Stop);
        return NewCustomer::RefusedAtCancel;
    }
    // An ID of exactly 10 characters, such as "CUST000001", passes; "CUST0000001" with 11 is
    // refused.
    if (answer.size() > customerIDLength) {
        message(translatedWith("Length of Automatic Customer ID [{}] cannot more than 10 digit, please check "
                               "setting automatic numbering format",
                               answer),
                "File Error", Icon::Stop);
        return NewCustomer::RefusedAtCancel;
    }
    custID = answer;
    ARCUSTOMER existing;
    if (existing.fetch(custID)) {
        message("New Customer ID already exists, please check setting automatic numbering format",
                "File Error", Icon::Stop);
        // save() forms an ID only while custID is empty. Left filled, the next OK would queue the
        // arrival under the existing customer's ID.
        custID = "";
        return NewCustomer::RefusedAtCancel;
    }
    return NewCustomer::Formed;
}

} // namespace kestramole::queue
