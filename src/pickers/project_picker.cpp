#include "platform/ui/browse.h"
#include "records/QJPROJECTS.h"
#include "records/QJPROJECTSGROUP.h"
#include "src/pickers/pickers.h"

#include <optional>

namespace kestramole::pickers {
namespace {

const SqlCondition isZero{"$1 = 0"};

/// The open projects from which a document or a batch takes its project. Given a customer, it offers that
/// customer's projects and those that keep no budget, which any customer may be served under.
class ProjectPicker : public ListWindow {
public:
    explicit ProjectPicker(std::optional<std::string> customerID)
        : ListWindow{"SelectQJProjects_Ship", "Select Project"}, customerID_{std::move(customerID)}
    {
    }

private:
    std::optional<std::string> customerID_;
    QJPROJECTS& project = buffer<QJPROJECTS>();
    QJPROJECTSGROUP& group = buffer<QJPROJECTSGROUP>();

    Browse projects{project,
                    {
                        .joins = {{&group, same(group.GroupID, project.GroupID)}},
                        .columns =
                            {
                                {"Project ID", project.ProjectID, "@s10", 45},
                                {"Description", project.Description, "@s50", 105},
                                {"Project Group", group.Description, "@s25", 100},
                            },
                        .filter = sql(isZero, columnOf(project.Closed)) && ofTheCustomer(),
                    }};

    /// An empty customer ID is a customer like any other: it is offered the projects that name no customer.
    Condition ofTheCustomer() const
    {
        if (!customerID_) return {};
        return is(project.CustID, *customerID_) || is(project.Use_Budget, 0);
    }
};

} // namespace
} // namespace kestramole::pickers

using namespace kestramole;

extern "C" void SELECTQJPROJECTS_SHIP(const char* customerID)
{
    runWindow<pickers::ProjectPicker>(customerID ? std::optional<std::string>{customerID} : std::nullopt);
}
