/*
 * Runs one window over three kinds of state: globals that controls edit in place, one KeyValue per
 * configuration key, and the extra fields, which CostCentreFields stores by itself. The controls
 * for the keys are built from configurationKeys(), and key, value and control share one index.
 * init() reads the stored values, applies the rules by which one setting hides, disables or clears
 * another, and fills the lists that come from tables. Accepting a control runs the rule that
 * depends on it. confirm() makes its checks and then writes the per-user values and the keys in
 * one transaction.
 */
#include "platform/data/connection.h"
#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/message.h"
#include "platform/ui/rights.h"
#include "records/CACRCONTRAACCLIST.h"
#include "records/CATRTYPE.h"
#include "records/INWAREHOUSE.h"
#include "records/RPTRTYPE.h"
#include "src/pos/pos.h"
#include "src/settings/configuration_keys.h"
#include "src/settings/cost_centre_fields.h"
#include "src/settings/per_user_keys.h"
#include "src/settings/settings.h"

#include <algorithm>
#include <memory>

namespace kestramole::settings {
namespace {

const Sql ratePeriods{"SELECT XRPeriod FROM QJXRPERIOD ORDER BY XRPeriod"};
const Sql documentTypes{"SELECT TrType FROM QJTRTYPE WHERE UseDropShipment = 0 ORDER BY TrType"};
const Sql requestTypes{"SELECT TrType FROM PRTRTYPE ORDER BY TrType"};
const Sql unitSets{"SELECT UnitSetID, Description FROM INUNITSET ORDER BY UnitSetID"};
const Sql kitGroups{"SELECT KitGroupID, Description FROM INKITGROUP ORDER BY KitGroupID"};
const Sql entities{"SELECT EntityID FROM QJENTITY ORDER BY EntityID"};
const Sql warehousesOfLogin{
    "SELECT ID, Description FROM INWAREHOUSE WHERE SiteID = $1 AND EntityID = $2 ORDER BY ID"};
const Sql costCentreGroups{"SELECT No_, Description FROM GLCOSTCENTERNAMES ORDER BY No_"};

/// The window's value of one configuration key, in the key's form.
struct KeyValue {
    // A key uses one of the two: number when its form is Whole, text when it is Text or Decimal.
    // makeKeyControls(), readKeys() and writeKeys() each choose by the form and have to agree, or
    // a control would edit a member that is never stored.
    int number = 0;
    Text<500> text;
};

/// A default of point-of-sale posting: a type or list that must be on file, or be chosen from its list.
struct PointOfSaleDefault {
    std::string_view key;
    bool (*onFile)(std::string_view code);
    /// The field of the list's buffer that the list opens at and hands the chosen row back in.
    Field (*listKey)();
    /// The list to choose from.
    void (*list)();
};

// Fetches into buffer<RPTRTYPE>(), the buffer whose TrType invoiceTypeKey() hands out, so the
// check and the list share one record. pickPointOfSaleDefault() therefore sets the key field
// afresh before it opens the list.
bool invoiceTypeOnFile(std::string_view code)
{
    return buffer<RPTRTYPE>().fetch(code);
}

bool cashTypeOnFile(std::string_view code)
{
    return buffer<CATRTYPE>().fetch(code);
}

bool contraListOnFile(std::string_view code)
{
    return buffer<CACRCONTRAACCLIST>().fetch(code);
}

// A function rather than a Field in the table, so that the buffer is asked for when a list is
// about to open and not while the table is initialised.
Field invoiceTypeKey()
{
    return buffer<RPTRTYPE>().TrType;
}

Field cashTypeKey()
{
    return buffer<CATRTYPE>().TrType;
}

Field contraListKey()
{
    return buffer<CACRCONTRAACCLIST>().ListID;
}

// The order counts: the constructor makes one look-up button per row, and layout() pairs buttons
// and rows by position.
const PointOfSaleDefault pointOfSaleDefaults[] = {
    {"POS_SalesInvoiceType", invoiceTypeOnFile, invoiceTypeKey, POS_SALESINVTYPE},
    {"POS_CreditAdjType", invoiceTypeOnFile, invoiceTypeKey, POS_CRADJTYPE},
    {"POS_DebitAdjType", invoiceTypeOnFile, invoiceTypeKey, POS_DBADJTYPE},
    {"POS_CAReceiptType", cashTypeOnFile, cashTypeKey, POS_CARECEIPTTYPE},
    {"POS_CAChecksType", cashTypeOnFile, cashTypeKey, POS_CACHECKSTYPE},
    {"POS_ReturnInvoiceType", invoiceTypeOnFile, invoiceTypeKey, POS_RETURNINVTYPE},
    {"POS_CADisbursType", cashTypeOnFile, cashTypeKey, POS_CADISBURSTYPE},
    {"POS_ReturnContraAcc", contraListOnFile, contraListKey, POS_RETURNCONTRAACC},
};
// Rows 0 to 4, up to POS_CAChecksType, go under sales, and rows 5 to 7 under returns. A further
// sales row belongs before POS_ReturnInvoiceType and raises this number by one.
constexpr std::size_t salesDefaults = 5;

constexpr auto negativeStockNote = "If \"check negative impact based on transactions\" setting is enabled, "
                                   "auto-shipped orders cannot be applied.";

/// The company's default settings, on twelve pages, and the user's own display and range defaults, whose
/// controls work on the login's values at once. The extra fields' cost centres are stored as they change;
/// everything else on OK.
class DefaultSettingsWindow : public Window {
public:
    DefaultSettingsWindow() : Window{"SetINDefault_Old", "Set Default"}
    {
        for (const auto& lookup : pointOfSaleDefaults) {
            // The lambdas outlive the loop and keep references. These stay valid because
            // keyControls owns each control through a pointer and the table of defaults is static.
            auto& entry = control(lookup.key);
            entry.accepted = [this, &lookup, &entry] { return checkPointOfSaleDefault(lookup, entry); };
            lookUpButtons.emplace_back("...", [this, &lookup] { pickPointOfSaleDefault(lookup); });
        }
        // init() runs showDependants(), judgeNegativeStock() and excludeMinusAndLots() as well, so
        // a value read from the store and one just changed lead to the same state of the window.
        onAccepted("IN_IncludePOS", [this] { showDependants(); });
        onAccepted("IN_AllocateTrailer", [this] { showDependants(); });
        onAccepted("IN_MultiEntityTax", [this] { showDependants(); });
        onAccepted("CheckNegativeStock_", [this] { judgeNegativeStock(); });
        onAccepted("SourceNegativeStock_", [this] { judgeNegativeStock(); });
        onAccepted("IN_PrjAllowMinus", [this] { excludeMinusAndLots(); });
        onAccepted("IN_PrjUseLot", [this] { excludeMinusAndLots(); });
        onAccepted("IN_PrjWarehouseID", [this] { takeWarehouse(); });
        locationIsProject.accepted = [this] {
            projectLocationPage.hide(GLO.LOCATIONID_IS_PROJECTID != 1);
            return Answer::GoOn;
        };
        useCostCentres.accepted = [this] {
            // The group is cleared as well as hidden, so OK stores 0 for it, and confirm() asks
            // for a new choice once the box is checked again.
            if (GLO.USECC4PROJECT != 1) value("IN_PrjCCNo").number = 0;
            control("IN_PrjCCNo").hide(GLO.USECC4PROJECT != 1);
            return Answer::GoOn;
        };
    }

    Control* okButton() override { return &ok; }
    Control* cancelButton() override { return &cancel; }

private:
    // One value per key, at the key's position in configurationKeys(). The controls hold Fields on
    // these elements, so the container has to keep its size and to be declared before keyControls,
    // whose initialiser uses it.
    std::deque<KeyValue> values{configurationKeys().size()};
    std::vector<std::unique_ptr<Control>> keyControls = makeKeyControls();
    short entityFromType_ = 0;

    TabSheet tabs;
    TabPage defaultsPage{"Set &Default"};
    DropList ratePeriod{"Exchange Rate ID:", GLO.CURRENTXRPERIOD, {}};
    DropList documentType{"Transaction Type:", GLO.INTRTYPE, {}};
    // Each choice pairs the text shown with the code kept: picking "Description" leaves 2 in
    // GLO.CCFORMTYPE.
    DropList costCentreForm{"Cost Center Form Type:", GLO.CCFORMTYPE, {{"ID", "1"}, {"Description", "2"}}};
    DropList accountForm{
        "Account Form Type:", GLO.GLTRDTLFORMTYPE, {{"Account ID", "1"}, {"Account Code", "2"}}};
    Entry itemGroupFrom{"From Item Group:", GLO.RANGE1, "@n14"};
    Entry itemGroupTo{"to", GLO.RANGE2, "@n14"};
    DropList requestType{"PR Transaction Type:", GLO.PRTRTYPE, {}};
    CheckBox customerFirst{"Choose Customer/Supplier First", GLO.CHOOSECUSTOMERFIRST};
    CheckBox noDownload{"Do not automatically download from PO/SO", GLO.NODOWNLOAD};
    CheckBox netStock{"Calculate Net Stock", GLO.CALCULATENETSTOCK};
    CheckBox ordersOfSite{"Limit Order to Current Site", GLO.SITEIDLIMITED};
    CheckBox formSet{"Use Form Set", GLO.USEFORMSET};
    CheckBox locationIsProject{"Location ID is Project ID", GLO.LOCATIONID_IS_PROJECTID};
    // What this is to govern is not settled yet: it starts unchecked and is kept nowhere.
    CheckBox entityFromType{"Get Entity ID default from Transaction Type", entityFromType_};
    CheckBox immediateApprove{"Immediate Approve", GLO.IMMEDIATEAPPROVE};

    TabPage negativeStockPage{"&Negative Stock"};
    Panel negativeStockGroup{""};
    Prompt negativeStockWarning{negativeStockNote};

    TabPage taxPage{"Tax"};
    Panel roundingGroup{" Tax Rounding for Currency = IDR "};

    TabPage projectLocationPage{"Project &Location"};
    CheckBox useCostCentres{"Use Cost Center for Project", GLO.USECC4PROJECT};

    TabPage extraFieldsPage{"E&xtra Field As Cost Center"};
    CostCentreFields extraFields;

    TabPage precisionPage{"Display &Precision"};
    DropList pricePrecision{"For Unit Price:", GLO.PICTUREPRICE, {{"2 decimal", "2"}, {"4 decimal", "4"}}};

    TabPage quickFormPage{"&Quick Insert Form"};
    Prompt quickFormNote{"Insert another record after successful insert in:"};
    TabPage descriptionPage{"&User-Defined Description"};
    TabPage defaultLocationPage{"Default &Location"};
    TabPage secondaryQuantityPage{"Display Secondary Quantity"};
    Prompt secondaryQuantityNote{"Display secondary quantity on transaction:"};
    TabPage pointOfSalePage{"PO&S Default"};
    std::deque<PushButton> lookUpButtons;
    TabPage recalculatePage{"&Recalculate"};

    PushButton ok{"OK", [this] { return confirm(); }};
    PushButton cancel{"Cancel", [this] {
                          close(WindowResponse::Cancelled);
                          return Answer::Handled;
                      }};

    // Has to stand after keyControls and after the page and panel it names. Members are
    // initialised in the order of their declaration, and control() already reaches into
    // keyControls here.
    Rights rights{
        "SetINDefault",
        {
            {1, "ExtraFields", hides(extraFieldsPage)},
            {2, "TaxRound", disables(roundingGroup)},
            {3, "Recalculate", disables(control("INRecalculate_Option"), control("INRecalculate_Method"))},
        }};

    // Adds one control per key in the order of configurationKeys(), so that an index from
    // indexOf() fits values and keyControls alike. A key that matched no case would add nothing
    // and shift every control after it, so a new KeyControl needs its case here.
    std::vector<std::unique_ptr<Control>> makeKeyControls()
    {
        std::vector<std::unique_ptr<Control>> made;
        const auto keys = configurationKeys();
        for (std::size_t each = 0; each < keys.size(); ++each) {
            const auto& key = keys[each];
            const std::string caption{key.caption};
            const Field field =
                key.form == KeyForm::Whole ? Field{values[each].number} : Field{values[each].text};
            switch (key.control) {
            case KeyControl::Check: made.push_back(std::make_unique<CheckBox>(caption, field)); break;
            case KeyControl::List:
            case KeyControl::TableList:
                made.push_back(std::make_unique<DropList>(caption, field, key.choices));
                break;
            case KeyControl::Options:
                made.push_back(std::make_unique<Option>(caption, field, key.choices));
                break;
            case KeyControl::Entry:
                // A width of 30 gives the picture "@s30". A key edited by an Entry needs its width
                // set, since the default is 0.
                made.push_back(std::make_unique<Entry>(caption, field, fmt::format("@s{}", key.width)));
                break;
            }
        }
        return made;
    }

    // Matches the exact spelling. An unknown key throws, so a misspelt one is noticed when its
    // code first runs instead of reaching some other key's value.
    std::size_t indexOf(std::string_view key) const
    {
        const auto keys = configurationKeys();
        for (std::size_t each = 0; each < keys.size(); ++each)
            if (keys[each].key == key) return each;
        throw std::logic_error{fmt::format("No configuration key {}.", key)};
    }

    Control& control(std::string_view key) { return *keyControls[indexOf(key)]; }
    KeyValue& value(std::string_view key) { return values[indexOf(key)]; }
    bool isOn(std::string_view key) { return value(key).number == 1; }

    // The assignment replaces the handler that the control had, so a key can carry one rule. Such
    // a rule cannot refuse the input, because the wrapper answers GoOn whatever it does; a check
    // that may hold the user back sets accepted itself, as the point-of-sale entries do.
    void onAccepted(std::string_view key, std::function<void()> rule)
    {
        control(key).accepted = [rule = std::move(rule)] {
            rule();
            return Answer::GoOn;
        };
    }

    std::vector<LayoutNode> familyOf(std::string_view part)
    {
        std::vector<LayoutNode> members;
        for (const auto* key : family(part)) members.emplace_back(control(key->key));
        return members;
    }

    Layout layout() override
    {
        const auto c = [this](std::string_view key) -> Control& { return control(key); };
        std::vector<LayoutNode> salesRows;
        std::vector<LayoutNode> returnRows;
        for (std::size_t each = 0; each < std::size(pointOfSaleDefaults); ++each)
            (each < salesDefaults ? salesRows : returnRows)
                .push_back(Row{c(pointOfSaleDefaults[each].key), lookUpButtons[each]});
        auto quickForms = familyOf("IN_QuickForm");
        // The first six keys fill the left column and the others the right one: nine keys split
        // into six and three. The others are copied before they are erased, and the family needs
        // at least six keys, or begin() + 6 would lie beyond its end.
        const std::vector<LayoutNode> laterQuickForms(quickForms.begin() + 6, quickForms.end());
        quickForms.erase(quickForms.begin() + 6, quickForms.end());

        return Column{
            Tabs{
                tabs,
                {
                    Tab{defaultsPage,
                        {Row{Column{ratePeriod, documentType, costCentreForm, accountForm,
                                    Row{itemGroupFrom, itemGroupTo}, requestType, c("IN_VolumeUnitSet"),
                                    c("IN_KitGroupID"), c("IN_AllocateTrailerMtd"), Stretch{}},
                             Column{customerFirst, noDownload, netStock, ordersOfSite, formSet,
                                    locationIsProject, c("IN_SKIP_OVER_DESCRIPTION"), entityFromType,
                                    c("IN_IncludePOS"), c("IN_AllocateTrailer")},
                             Column{c("IN_ItemUsePL"), c("IN_BlockedItem"), c("SO_MaxDiscPL"),
                                    c("IN_ShipmentByDispatch"), immediateApprove, c("IN_UpdateItemID"),
                                    c("IN_Filter_Contra_to_Hdr_Entity"), c("IN_ENFORCE_SERVER_DATE"),
                                    c("IN_CalcUseQtyBOM")}}}},
                    Tab{negativeStockPage,
                        {c("CheckNegativeStock_"),
                         Group{negativeStockGroup, {c("SourceNegativeStock_"), c("CheckDateNegativeStock_")}},
                         negativeStockWarning, Stretch{}}},
                    Tab{taxPage,
                        {Group{roundingGroup, {c("RoundTaxMethod"), c("RoundTax")}}, c("IN_MultiEntityTax"),
                         c("IN_DefaultEntityTax"), Stretch{}}},
                    Tab{projectLocationPage,
                        {c("IN_PrjWarehouseID"),
                         Row{c("IN_PrjLocationType"),
                             Column{c("IN_PrjQA"), c("IN_PrjNettable"), c("IN_PrjAllowMinus"),
                                    c("IN_PrjUnlimitedCap")},
                             Column{c("IN_PrjBlocked"), c("IN_PrjUseLot"), c("IN_PrjIgnoreCL")}},
                         useCostCentres, c("IN_PrjCCNo"), Stretch{}}},
                    Tab{extraFieldsPage, {extraFields.layout(), Stretch{}}},
                    Tab{precisionPage,
                        {pricePrecision, Group{"For Quantity", {Column(familyOf("IN_QtyFormat"))}}}},
                    Tab{quickFormPage,
                        {quickFormNote, Row{Column(std::move(quickForms)), Column(laterQuickForms)},
                         Stretch{}}},
                    Tab{descriptionPage,
                        {Group{"Additional user-defined description",
                               {c("IN_UserDefinedLabel"), c("IN_UserDefinedDesc")}},
                         Stretch{}}},
                    Tab{defaultLocationPage, {Column(familyOf("IN_Default_LocID")), Stretch{}}},
                    Tab{secondaryQuantityPage,
                        {secondaryQuantityNote, Column(familyOf("DisplaySecQty")), Stretch{}}},
                    Tab{pointOfSalePage,
                        {Group{"For Posting POS Sales:", {Column(std::move(salesRows))}},
                         Group{"For Posting POS Sales Return:", {Column(std::move(returnRows))}}, Stretch{}}},
                    Tab{recalculatePage,
                        {Row{c("INRecalculate_Option"), c("INRecalculate_Method")}, Stretch{}}},
                }},
            OkCancel{}};
    }

    // Values are read before any rule judges them, and the stored warehouse is checked after
    // readKeys(), which would otherwise bring a foreign one back. For this window readPerUser()
    // returns at once unless preservedPerLogin() holds, and the globals then keep what they have.
    Answer init() override
    {
        readPerUser(DefaultsWindow);
        readKeys();
        checkStoredWarehouse();
        excludeMinusAndLots();
        control("IN_PrjCCNo").hide(GLO.USECC4PROJECT != 1);
        // Looking at the settings stores nothing.
        const bool onlyLooking = request() == WindowRequest::View;
        if (onlyLooking) ok.disable();
        extraFields.open(onlyLooking);
        projectLocationPage.hide(GLO.LOCATIONID_IS_PROJECTID != 1);
        showDependants();
        judgeNegativeStock();
        fillTableLists();
        return Answer::GoOn;
    }

    // Brings each stored value into its key's form. Text is cut to the key's width, so a longer
    // stored value appears shortened and the next OK stores it that way.
    void readKeys()
    {
        const auto keys = configurationKeys();
        for (std::size_t each = 0; each < keys.size(); ++each) {
            const auto& key = keys[each];
            const auto stored = config(key.key, key.fallback);
            auto& kept = values[each];
            if (key.form == KeyForm::Whole)
                kept.number = stored.number();
            else if (key.form == KeyForm::Text)
                kept.text = left(stored.text(), key.width);
            else
                kept.text = asChoice(stored, key.choices);
        }
        // Negative stock is only judged by its source and date while it is checked at all.
        if (value("CheckNegativeStock_").number == 0) {
            value("SourceNegativeStock_").number = 0;
            value("CheckDateNegativeStock_").number = 0;
        }
    }

    /// A stored step, written however the store keeps it, as the list offers it.
    static std::string asChoice(const Setting& stored, const std::vector<Choice>& choices)
    {
        // Compares numbers, not spellings: a stored 0.010 equals the choice 0.01, and the choice's
        // own text is returned so that the list holds the very value it is given.
        for (const auto& choice : choices)
            if (Decimal::parse(choice.value) == stored.decimal()) return choice.value;
        // A step equal to none of the choices is passed on as stored, not replaced by the
        // fallback.
        return stored.text();
    }

    void fillTableLists()
    {
        ratePeriod.setChoices(choicesFrom(ratePeriods.run()));
        documentType.setChoices(choicesFrom(documentTypes.run()));
        requestType.setChoices(choicesFrom(requestTypes.run()));
        // The cast is not checked at run time. The keys cast in this method must have List or
        // TableList as their control, the two for which makeKeyControls() builds a DropList.
        static_cast<DropList&>(control("IN_VolumeUnitSet")).setChoices(choicesFrom(unitSets.run()));
        static_cast<DropList&>(control("IN_KitGroupID")).setChoices(choicesFrom(kitGroups.run()));
        static_cast<DropList&>(control("IN_DefaultEntityTax")).setChoices(choicesFrom(entities.run()));
        static_cast<DropList&>(control("IN_PrjWarehouseID"))
            .setChoices(choicesFrom(warehousesOfLogin.run(GLO.CURRENTSITEID, GLO.CURRENTENTITYID)));
        static_cast<DropList&>(control("IN_PrjCCNo")).setChoices(choicesFrom(costCentreGroups.run()));
    }

    /// The project warehouse must be one of the login's site and entity; a warehouse no longer on file is
    /// as foreign as one of another site.
    void checkStoredWarehouse()
    {
        auto& warehouseID = value("IN_PrjWarehouseID").text;
        INWAREHOUSE warehouse;
        // The fetch has to come first, as the comparisons read the record it fills. On a mismatch
        // the key's value is emptied, so the next OK stores no warehouse either.
        if (!warehouse.fetch(warehouseID.str()) || warehouse.SiteID != GLO.CURRENTSITEID ||
            warehouse.EntityID != GLO.CURRENTENTITYID) {
            warehouseID = "";
            return;
        }
        // Decides only whether the box can be changed. Its value stays as stored, whereas
        // takeWarehouse() clears it too when the warehouse does not allow it.
        control("IN_PrjIgnoreCL").enable(warehouse.AllowIgnoreCL == 1);
    }

    void takeWarehouse()
    {
        // A warehouse removed since the list was read lets no location off the credit limits.
        const auto warehouse = fetched<INWAREHOUSE>(value("IN_PrjWarehouseID").text.str());
        // A warehouse with 0 clears and locks the box; choosing one with 1 afterwards unlocks it
        // but leaves it unchecked. With another number the box stays as it was.
        if (warehouse.AllowIgnoreCL == 0) {
            value("IN_PrjIgnoreCL").number = 0;
            control("IN_PrjIgnoreCL").disable();
        } else if (warehouse.AllowIgnoreCL == 1) {
            control("IN_PrjIgnoreCL").enable();
        }
    }

    /// A location that may go below nothing keeps no lots, and one that keeps lots may not.
    void excludeMinusAndLots()
    {
        // With IN_PrjUseLot at 1, IN_PrjAllowMinus is disabled until lots are unchecked, and the
        // other way round. Only the controls change here, not the values.
        control("IN_PrjUseLot").disable(isOn("IN_PrjAllowMinus"));
        control("IN_PrjAllowMinus").disable(isOn("IN_PrjUseLot"));
    }

    void showDependants()
    {
        // Hiding leaves the values alone, so writeKeys() still stores what a hidden control holds.
        pointOfSalePage.hide(!isOn("IN_IncludePOS"));
        control("IN_AllocateTrailerMtd").hide(!isOn("IN_AllocateTrailer"));
        control("IN_DefaultEntityTax").hide(!isOn("IN_MultiEntityTax"));
    }

    void judgeNegativeStock()
    {
        // A code other than 0 counts as checked, unlike isOn(), which asks for exactly 1.
        const bool checked = value("CheckNegativeStock_").number != 0;
        if (!checked) {
            // Source and date fall back with the check, so checking again starts with both at 0.
            value("SourceNegativeStock_").number = 0;
            value("CheckDateNegativeStock_").number = 0;
        }
        negativeStockGroup.hide(!checked);
        // With the check at 1 and the source at 0, the group shows without the warning; a source
        // of 1 brings the warning too.
        negativeStockWarning.hide(!checked || value("SourceNegativeStock_").number == 0);
    }

    // An empty code passes. A code that is not on file opens the list, and leaving the list
    // without a choice keeps the user on the entry, so an unknown code is either replaced or still
    // being edited.
    Answer checkPointOfSaleDefault(const PointOfSaleDefault& lookup, Control& entry)
    {
        const auto typed = value(lookup.key).text.str();
        if (typed.empty() || lookup.onFile(typed)) return Answer::GoOn;
        if (!pickPointOfSaleDefault(lookup)) return stayOn(entry);
        return Answer::GoOn;
    }

    bool pickPointOfSaleDefault(const PointOfSaleDefault& lookup)
    {
        update();
        auto& kept = value(lookup.key).text;
        // The list opens at the code held so far and hands its choice back in the same field, so
        // the field is set before runPicker() and read after it. A response other than Completed
        // leaves the value as it was.
        lookup.listKey().assign(kept.str());
        if (runPicker(lookup.list) != WindowResponse::Completed) return false;
        kept = lookup.listKey().text();
        return true;
    }

    Answer confirm()
    {
        update();
        auto& groupList = static_cast<DropList&>(control("IN_PrjCCNo"));
        const auto group = value("IN_PrjCCNo").number;
        // Choices hold text, so the number is compared in its decimal form: group 5 matches "5".
        // This finds a stored group that is no longer among those fillTableLists() read.
        const bool groupShown = std::ranges::any_of(
            groupList.choices(), [&](const Choice& choice) { return choice.value == std::to_string(group); });
        // The group is required only while both boxes are at 1. Zero is refused even if the list
        // should offer it, and it alone brings the warning; a group missing from the list just
        // selects the list.
        if (GLO.LOCATIONID_IS_PROJECTID == 1 && GLO.USECC4PROJECT == 1 && (!groupShown || group == 0)) {
            if (group == 0) warn("Must use another Cost Center other than zero");
            select(groupList);
            return Answer::Handled;
        }
        // Returning without close() keeps the window open, with the empty entity list selected.
        if (isOn("IN_MultiEntityTax") && value("IN_DefaultEntityTax").text.empty()) {
            select(control("IN_DefaultEntityTax"));
            return Answer::Handled;
        }
        // The checks come first, so that a refused OK stores nothing; then all is stored, or nothing.
        inTransaction([&] {
            writePerUser(DefaultsWindow);
            writeKeys();
        });
        close(WindowResponse::Completed);
        return Answer::Handled;
    }

    // Writes every key, changed or not, so the first OK also stores the fallback of a key that had
    // no value. From then on a changed fallback in configurationKeys() no longer affects that key.
    void writeKeys()
    {
        const auto keys = configurationKeys();
        for (std::size_t each = 0; each < keys.size(); ++each) {
            const auto& kept = values[each];
            setConfig(keys[each].key,
                      keys[each].form == KeyForm::Whole ? std::to_string(kept.number) : kept.text.str());
        }
    }
};

} // namespace
} // namespace kestramole::settings

// C linkage gives this entry point a plain symbol name, without namespace or parameter types, so a
// change of its name has to be made wherever it is called.
extern "C" void SETINDEFAULT_OLD()
{
    kestramole::runWindow<kestramole::settings::DefaultSettingsWindow>();
}
