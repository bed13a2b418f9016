#include "platform/access/user.h"

#include "platform/data/reading_once.h"
#include "platform/suite/globals.h"
#include "records/QJLOGIN.h"

namespace kestramole {

int ds_CurrentLevel()
{
    const std::string login = GLO.CURRENTLOGIN.str();
    return readOnce<int>("level of " + login,
                         [&] { return static_cast<int>(fetched<QJLOGIN>(login).UserLevel); });
}

std::string ds_CurrentName()
{
    return fetched<QJLOGIN>(GLO.CURRENTLOGIN).Name_.str();
}

} // namespace kestramole
