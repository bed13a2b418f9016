#pragma once

#include <string>
#include <vector>

namespace kestramole {

/// Keeps each message box shown from now on in `into`, as "Caption: text", and answers it with OK, until
/// `observeMessages(nullptr, nullptr)`: for a test that reads the messages afterwards.
void collectMessages(std::vector<std::string>& into);

} // namespace kestramole
