#pragma once

#include <string>
#include <string_view>

namespace kestramole {

constexpr int supervisorLevel = 3;

/// Of the login that is signed in, as the database holds it now; 0 when nobody is.
int ds_CurrentLevel();
/// The login's level, as a statement read it together with something else: while a window opens it is
/// taken for ds_CurrentLevel() of that login, which then need not ask.
void noteLevel(std::string_view login, int level);
std::string ds_CurrentName();

inline bool isSupervisor()
{
    return ds_CurrentLevel() == supervisorLevel;
}

} // namespace kestramole
