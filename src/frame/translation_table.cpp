/*
 * Holds the first table of Indonesian window texts, which KESMOTRANSLATOR reads through the
 * pointer kept in the module state.
 */
#include "src/frame/module.h"

namespace kestramole {
namespace {

// English texts of the windows and their Indonesian replacements.
constexpr TranslationPair pairs[] = {
    {"Process", "Proses"},
    {"Shipment Type:", "Jenis Pengiriman:"},
    {"&Approval", "&Pengesahan"},
    {"Approve &All", "Sahkan &Semua"},
    {"Cancel", "Batal"},
    {"Create &Invoice", "Buat &Faktur"},
    {"Post Transaction", "Post Transaksi"},
    {"Sales Return", "Retur Penjualan"},
    {"Shipment - Record Will Be Added", "Pengiriman - Record akan ditambah"},
    {"Transaction No", "No Transaksi"},
    {"Unit Price:", "Harga Satuan:"},
    {"Sort By:", "Urutkan:"},
    {"&Search:", "&Cari:"},
    {"Clear Locator", "Kosongkan Locator"},
};

// The count comes from the array itself, now 14, so a pair added above takes effect without
// another change here.
const TranslationTable table{pairs, std::size(pairs)};

} // namespace

const TranslationTable& translationTable()
{
    return table;
}

} // namespace kestramole
