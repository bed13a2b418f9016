#include "src/lines/line_lists.h"

#include "src/lines/line_form.h"

namespace kestramole::lines {

LineLists::LineLists(LineForm& owner)
    : form{owner}, lots{lot,
                        {
                            .name = "SQL10",
                            .columns =
                                {
                                    {"Lot ID", lot.LotID, "@s30", 80},
                                    {"Manual Ref.", lot.ManualRef, "@s25", 60},
                                    {"Qty", lot.QT, "@n-25.4", 50},
                                    {"Unit ID", lot.UnitID, "@s5", 20},
                                    {"Inventory Qty", lot.Qty, "@n-25.4", 50},
                                    {"Expired", lot.Expired, "@d6-"},
                                    {"Remarks", lot.Remarks, "@s80", 100},
                                },
                            .filter = never(),
                        }},
      insertLotGroup{""}, insertLot{"&Insert"}, changeLotGroup{""}, changeLot{"&Edit"},
      deleteLotGroup{""}, deleteLot{"&Delete"}, lotDetailGroup{"", Hidden},
      lotDetails{lotDetail,
                 {
                     .name = "SQL15",
                     // The details of the lot chosen in the lot list, none until one is chosen.
                     .columns = {{"Detail ID", lotDetail.DtlID, "@s30", 80},
                                 {"Inventory Qty", lotDetail.Qty, "@n-25.4", 50}},
                     .filter = never(),
                 }},
      insertLotDetail{"Insert"}, changeLotDetail{"Edit"},
      deleteLotDetail{"Delete"}, layers{layer,
                                        {
                                            .name = "SQL6",
                                            .joins = {{&fifo, same(fifo.FIFO_ID, layer.FIFO_ID)}},
                                            .columns =
                                                {
                                                    {"FIFO ID", layer.FIFO_ID, "@n-14"},
                                                    {"FIFO Date", fifo.FIFO_Date, "@d6-"},
                                                    {"Inv Quantity", layer.QT, "@n-25.4"},
                                                    {"COGS Unit", layer.COGSUnit, "@n-21.2"},
                                                    {"COGS Unit2", layer.COGSUnit2, "@n-21.2"},
                                                },
                                            .filter = never(),
                                        }},
      remarks{remark,
              {
                  .name = "SQL17",
                  .columns = {{"No", remark.Number, "@n-14", 20}, {"Remarks", remark.Remarks, "@s255", 200}},
                  .filter = never(),
              }},
      insertRemark{"&Insert"}, changeRemark{"&Edit"}, deleteRemark{"&Delete"}
{
}

Layout LineLists::lotsLayout()
{
    return Column{
        lots,
        Buttons{Group{insertLotGroup, {insertLot}}, Group{changeLotGroup, {changeLot}},
                Group{deleteLotGroup, {deleteLot}}},
        Group{lotDetailGroup, {lotDetails, Buttons{insertLotDetail, changeLotDetail, deleteLotDetail}}},
    };
}

Layout LineLists::fifoLayout()
{
    return Column{layers};
}

Layout LineLists::remarksLayout()
{
    return Column{remarks, Buttons{insertRemark, changeRemark, deleteRemark}};
}

void LineLists::setUp()
{
    const auto& line = form.line;
    lots.setFilter(is(lot.SiteID, line.SiteID) && is(lot.Sys, line.Sys) && is(lot.LineNo, line.LineNo));
    lots.resetToTop();
    layers.setFilter(is(layer.SiteID, line.SiteID) && is(layer.Sys, line.Sys) &&
                     is(layer.LineNo, line.LineNo));
    layers.resetToTop();
    remarks.setFilter(is(remark.SiteID, line.SiteID) && is(remark.Sys, line.Sys) &&
                      is(remark.LineNo, line.LineNo) && is(remark.App, "IN"));
    remarks.resetToTop();
}

} // namespace kestramole::lines
