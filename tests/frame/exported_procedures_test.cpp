#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <string_view>

// The host and the suite's other modules find the module's procedures in the library by their plain
// names. A procedure that is declared with C++ linkage by mistake still builds and links inside the
// module, but no one outside it can find it.

namespace {

constexpr std::string_view procedures[] = {
    // the frame and the services that other documents share
    "KESMOTRANSLATOR",
    "INGETNEWTRNO",
    "CHANGETRNO",
    "INGETCONVUNIT",
    "INGETCONVCURR",
    "INDETAILSEXIST",
    "IN_POST",
    "IN_CREATEINVOICE",
    "INBATCHPRINT",
    "IN_CHOOSE_ITEM",
    "IN_CHOOSE_ITEM2",
    "IN_CHOOSE_BARCODE",
    "CHOOSE_SALESREP_RETURN",
    // shipments
    "TSHIPMENT",
    "CHOOSE_FSHIPMENT",
    "FSHIPMENT",
    "FSHIPMENTCUST",
    "FININVDISC",
    "CHANGEHDRPRICE2",
    "FINADDREMARKS",
    // detail lines and their dialogs
    "FSHIPMENTDTL",
    "FSALESRETURNDTL",
    "FINADDREMARKSDTL",
    "CHANGEPRICESHIP",
    "CHANGEPRICESRET2",
    "CHANGEUNITIDOUT",
    "CHANGEUNITIDIN",
    "FINTRAILERTYPE",
    "TINTRANSTAXDTL",
    "UNITCOST_CALC",
    // lots
    "FINTRANSLOT",
    "FINTRANSLOT2",
    "FINTRANSLOTALL",
    "FINTRANSLOTDTL",
    "FINTRANSLOT_OUT",
    "FINTRANSLOT_IO",
    "SELECTINLOT",
    "SELECTINLOTALL",
    "SELECTINLOT_PRODORDER",
    // sales-order pickers and their choosers
    "SELECT_ORDERNO",
    "SELECT_OUT_ORDERNO",
    "SELECT_OUT_ORDERLINENO",
    "SELECTNO_OUTSTANDSO_PROJECT",
    "SELECTNO_OUTSTANDSO_NOPROJECT",
    "SELECTLINE_OUTSTANDSO_PROJECT",
    "SELECTLINE_OUTSTANDSO_NOPROJECT",
    "SELECT_SOBATCHOUT_PROJECT",
    "SELECT_SOBATCHOUT_NOPROJECT",
    "SELECT_SODETAIL",
    "SELECT_SOBATCHSHIPPED_NOPROJECT",
    "SELECT_SOBATCHSHIPPED_PROJECT",
    "SELECTNO_SOSHIPPED_NOPROJECT",
    "SELECTNO_SOSHIPPED_PROJECT",
    "SELECTLINE_SOSHIPPED_NOPROJECT",
    "SELECTLINE_SOSHIPPED_PROJECT",
    "SELECT_SO_SHIPPED",
    "SELECT_SONO_SHIPPED2",
    "SELECT_SOLINENO_SHIPPED",
    // master-data pickers and lists
    "TARSALESREP2",
    "FARSALESREP2",
    "ARSALESREP_RETURN",
    "SELECTLOCATION_ITEMBALSHIP",
    "SELECTLOCATION_ITEMBALSHIP_NC",
    "SELECTLOCATION_SERVICESSHIP",
    "IN_CHOOSE_LOCATIONSHIP",
    "SELECTLOCATION_SRET",
    "SELECTLOCATION_SRET_NC",
    "CHOOSESELECTLOCATION_SRET",
    "SELECTLOCATION2",
    "SELECTQJXRPERIODCOM",
    "SELECT_XRPERIOD",
    "SELECTQJXRPERIODTAX",
    "SELECTBILLTOCUSTOMER",
    "SELECTSELLTOCUSTOMER",
    "SELECTSELLTOCUSTOMER_PROCESS",
    "SELECTTAXTOCUSTOMER1",
    "SELECTARCUSTOMER2",
    "SELECTSUPPID_RESERVE",
    "SELECTINITEMPL",
    "SELECTITEM_BARCODE",
    "SELECTSERVICEITEM2",
    "SELECTSERVICEITEM2_BARCODE",
    "SELECTQJPROJECTS_SHIP",
    "SELECTQJPROJECTITEM_SHIP",
    "SELECTQJPROJECTITEM_SHIP_BARCODE",
    // extra-field code lists
    "TQJHEADER1",
    "TQJHEADER2",
    "TQJHEADER3",
    "TQJHEADER4",
    "FQJHEADER",
    "FQJHEADER2",
    "FQJHEADER3",
    "FQJHEADER4",
    "TQJDETAIL1",
    "TQJDETAIL2",
    "TQJDETAIL3",
    "TQJDETAIL4",
    "FQJDETAIL1",
    "FQJDETAIL2",
    "FQJDETAIL3",
    "FQJDETAIL4",
    "FIN_EDITEXTRAFIELDS",
    // sales returns and their links
    "TSALESRETURN",
    "FSALESRETURN",
    "FSALESRETDTL",
    "BROWSE_SALESRETDTL",
    "SELECT_SHIPMENT",
    "SELECTSALESRETDTL_READONLY",
    "SELECTRECEIPTRETDTL_READONLY",
    // approval
    "TINAPPROVAL",
    "VININVDISC",
    "VINTRCC",
    // batch creation
    "PROCESSSHIPMENT",
    "PROCESSSHIPMENT_OLD",
    "PROCESSCREATEINFROMINVSCH",
    "PROCESSCREATEINFROMINVSCH2",
    "TPSINVSCH2PROCESS",
    "IN_CREATEDROPSHIP",
    "SELECT_SODROPSHIP",
    "SELECT_SODROPSHIP_NOPROJECT",
    "SELECT_SODROPSHIP_PROJECT",
    "IN_VOIDDROPSHIP",
    "SELECT_DROPSHIP_TOVOID",
    // load sheets and the customer queue
    "INLOADSHEET",
    "TQUEUELOG",
    "IN_QUEUEIN",
    "IN_QUEUEOUT",
    // consumer financing
    "TLEGALDOCS",
    "FTLEGALDOCS",
    "UPDATELS_LEGALDOCHIST",
    "SELECTLS_TRANS",
    "SELECTLS_TRANSDTL",
    "SELECTLS_LOT",
    "TLESSEE",
    "FTLESSEE",
    "TOUTSTANDING",
    "TPAIDWITH",
    "TFINEAMTSCH",
    "TFINEPAIDWITH",
    // settings and the point of sale
    "SETINDEFAULT_OLD",
    "SETINDEFAULT",
    "BARCODEUSAGE",
    "POS_BATCHPOST",
    "POS_BATCHUNPOST",
    "POS_STATION",
    "POS_STATIONSHIFT",
    "POS_SALESINVTYPE",
    "POS_RETURNINVTYPE",
    "POS_DBADJTYPE",
    "POS_CRADJTYPE",
    "POS_CARECEIPTTYPE",
    "POS_CACHECKSTYPE",
    "POS_CADISBURSTYPE",
    "POS_RETURNCONTRAACC",
};

// The load sheet's own form, line form and pickers are opened only from the load-sheet windows.
constexpr std::string_view internalProcedures[] = {"FINLOADSHEET", "FINLOADSHEETDTL", "INSELECTSHIPMENT",
                                                   "SELECTDISPATCH"};

TEST(ExportedProcedures, TheSuiteFindsEachByItsPlainNameAndNoInnerFormBesides)
{
    void* library = dlopen("libkestramole.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const auto name : procedures) EXPECT_NE(dlsym(library, std::string{name}.c_str()), nullptr) << name;
    for (const auto name : internalProcedures)
        EXPECT_EQ(dlsym(library, std::string{name}.c_str()), nullptr) << name;
    dlclose(library);
}

} // namespace
