// A library planted in the working directory under the name of one the binaries need: if a
// binary ever loads it, it says so and ends the process.
#include <unistd.h>

namespace {

[[gnu::constructor]] void planted()
{
    static const char message[] = "planted library loaded\n";
    (void)!::write(2, message, sizeof message - 1);
    ::_exit(97);
}

} // namespace
