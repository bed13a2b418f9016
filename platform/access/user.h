#pragma once

#include <string>

namespace kestramole {

constexpr int supervisorLevel = 3;

/// Of the login that is signed in, as the database holds it now; 0 when nobody is.
int ds_CurrentLevel();
std::string ds_CurrentName();

inline bool isSupervisor()
{
    return ds_CurrentLevel() == supervisorLevel;
}

} // namespace kestramole
