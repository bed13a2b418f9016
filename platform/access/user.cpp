/*
 * Answers who is signed in and at what level, reading the level only once while a window opens.
 */
#include "platform/access/user.h"

#include "platform/data/reading_once.h"
#include "platform/suite/globals.h"
#include "records/QJLOGIN.h"

namespace kestramole {

namespace {

// Shared by ds_CurrentLevel() and noteLevel(): a noted level is found only under the very same
// key.
std::string levelKey(std::string_view login)
{
    return "level of " + std::string{login};
}

} // namespace

int ds_CurrentLevel()
{
    const std::string login = GLO.CURRENTLOGIN.str();
    return readOnce<int>(levelKey(login),
                         [&] { return static_cast<int>(fetched<QJLOGIN>(login).UserLevel); });
}

void noteLevel(std::string_view login, int level)
{
    if (readingOnce()) keepRead(levelKey(login), level);
}

std::string ds_CurrentName()
{
    return fetched<QJLOGIN>(GLO.CURRENTLOGIN).Name_.str();
}

} // namespace kestramole
