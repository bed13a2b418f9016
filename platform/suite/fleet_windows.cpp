/*
 * Two windows of rows, one for vehicles and one for employees, each run directly on the shared
 * buffer of its record. Neither has a filter, so blocked employees are listed too, marked by an
 * icon.
 */
#include "platform/suite/suite_windows.h"
#include "records/QJEMPLOYEE.h"
#include "records/QJVEHICLE.h"

using namespace kestramole;

extern "C" void QJ_SELECTVEHICLE()
{
    auto& vehicle = buffer<QJVEHICLE>();
    runWindow<RowsWindow>("QJ_SelectVehicle", "Select Vehicle", vehicle,
                          Browse::Description{
                              .columns =
                                  {
                                      {"Vehicle ID", vehicle.VehicleID, "@s10"},
                                      {"Description", vehicle.Description, "@s40"},
                                      {"Capacity", vehicle.Capacity, "@n-12.2"},
                                      {"Unit", vehicle.CapUnit, "@s10"},
                                  },
                          });
}

extern "C" void QJ_SELECTEMPLOYEE()
{
    // The Off column is bound to Status and, unlike the others, also sets its width to 12 and
    // supplies an icon function with the text that goes with it.
    auto& employee = buffer<QJEMPLOYEE>();
    runWindow<RowsWindow>(
        "QJ_SelectEmployee", "Select Employee", employee,
        Browse::Description{
            .columns =
                {
                    {"Employee ID", employee.EmployeeID, "@s10"},
                    {"Name", employee.Name_, "@s40"},
                    {"Off", employee.Status, "@n3", 12, false, {}, blockedIcon, "Off the road"},
                },
        });
}
