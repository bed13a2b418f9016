#pragma once

#include <stdexcept>

namespace kestramole {

/// A value that its type cannot hold. The message is fit to show to the user.
struct ValueError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace kestramole
