#include "src/shipments/document_identity.h"

#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "src/shared/header_form.h"
#include "src/shared/trans_code.h"

namespace kestramole::shipments {
namespace {

// The types that the login may enter shipments of at the site, within the login's entities or, when the
// user chooses the entity, without one.
const Sql typesOfLogin{
    "SELECT t.TrType, t.Description FROM QJTRTYPEUSERS u JOIN QJTRTYPE t ON t.TrType = u.TrType"
    " WHERE t.TransCode = $1 AND u.LoginID = $2 AND t.SiteID = $3"
    "   AND (t.EntityID BETWEEN $4 AND $5 OR ($6 AND coalesce(t.EntityID, '') = ''))"
    "   AND t.UseDropShipment = 0 AND (t.UseOrder >= 0 OR t.UseWorkOrder_ = 1) AND ($7 = false OR t.UseOrder "
    "= 1)"
    " ORDER BY u.TrType, u.LoginID"};
const Sql ownTypeOf{"SELECT TrType, Description FROM QJTRTYPE WHERE TrType = $1"};
const Sql entitiesOfLogin{
    "SELECT EntityID, EntityID FROM QJENTITY WHERE EntityID BETWEEN $1 AND $2 ORDER BY EntityID"};

} // namespace

DocumentIdentity::DocumentIdentity(HeaderForm& owner)
    : form{owner}, trNo{"Transaction No:", form.header.TrNo, "@s15", Disabled},
      newType{"Type:", form.header.TrType, {}}, ownType{"Type:", form.header.TrType, {}, Hidden | Disabled},
      entityGroup{""}, entityList{"Entity ID", form.header.EntityID, {}, Disabled},
      entityName{"", entityDescription, "@s50", ReadOnly | Skip}, date{"Date:", form.header.TrDate, "@d6-"},
      time{"Time:", form.header.TrTime, "@t4"}, manualRef{"Manual Ref.:", form.header.TrManualRef, "@s25"},
      otherRef{"Other Ref.:", form.header.TrManualRef2, "@s25"}, projectPrompt{"Project ID:"},
      projectID{"", form.header.ProjectID, "@s10"}, projectLookup{"..."}, projectName{"", project.Description,
                                                                                      "@s30", ReadOnly | Skip}
{
}

Layout DocumentIdentity::layout()
{
    return Column{trNo,
                  Row{newType, ownType},
                  Group{entityGroup, {Row{entityList, entityName}}},
                  Row{date, time},
                  manualRef,
                  otherRef};
}

Layout DocumentIdentity::projectLayout()
{
    return Row{projectPrompt, projectID, projectLookup, projectName};
}

void DocumentIdentity::fillTypes(bool clearEntity, bool forSalesOrdersOnly)
{
    newType.setChoices(
        choicesFrom(typesOfLogin.run(TransCode::Shipment, GLO.CURRENTLOGIN, GLO.CURRENTSITEID, GLO.ENTITY1,
                                     GLO.ENTITY2, clearEntity, forSalesOrdersOnly)));
    ownType.setChoices(choicesFrom(ownTypeOf.run(form.header.TrType)));
}

void DocumentIdentity::fillEntities()
{
    entityList.setChoices(choicesFrom(entitiesOfLogin.run(GLO.ENTITY1, GLO.ENTITY2)));
}

void DocumentIdentity::readShown()
{
    const auto& header = form.header;
    typeDescription = form.type.description;
    entity.fetch(header.EntityID);
    entityDescription = entity.Description;
    project.fetch(header.ProjectID);
}

} // namespace kestramole::shipments
