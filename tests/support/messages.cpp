/*
 * Turns message boxes into strings that a test can compare; the list is held by its address, so it
 * must outlive the observing.
 */
#include "tests/support/messages.h"

#include "platform/ui/message.h"

namespace kestramole {

void collectMessages(std::vector<std::string>& into)
{
    observeMessages(
        [](const MessageSeen& seen, void* context) {
            static_cast<std::vector<std::string>*>(context)->push_back(std::string{seen.caption} + ": " +
                                                                       std::string{seen.text});
            return Button::Ok;
        },
        &into);
}

} // namespace kestramole
