#include "platform/access/user.h"

#include "platform/suite/globals.h"
#include "records/QJLOGIN.h"

namespace kestramole {

int ds_CurrentLevel()
{
    return fetched<QJLOGIN>(GLO.CURRENTLOGIN).UserLevel;
}

std::string ds_CurrentName()
{
    return fetched<QJLOGIN>(GLO.CURRENTLOGIN).Name_.str();
}

} // namespace kestramole
