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
};

TEST(ExportedProcedures, TheSuiteFindsEachByItsPlainName)
{
    void* library = dlopen("libkestramole.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const auto name : procedures) EXPECT_NE(dlsym(library, std::string{name}.c_str()), nullptr) << name;
    dlclose(library);
}

} // namespace
