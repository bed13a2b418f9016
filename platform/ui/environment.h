#pragma once

#include "platform/suite/module_objects.h"

namespace kestramole {

/// What the module in force gives every window: the error object that names the window's procedure, and
/// the settings file in which lists keep their column layouts.
struct WindowEnvironment {
    ErrorClass* errors = nullptr;
    IniClass* settings = nullptr;
};

WindowEnvironment& windowEnvironment();

} // namespace kestramole
