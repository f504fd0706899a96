#include "ValuesOrigin.h"

namespace Solvane
{
void ValuesOrigin::defaultsShown() noexcept
{
    source = Source::notRead;
}

void ValuesOrigin::valueRead() noexcept
{
    source = Source::read;
    silent = false; // it answered
}

void ValuesOrigin::loaded() noexcept
{
    // A file's values stand for the controller only where it was read first: a load is refused otherwise.
    if (source != Source::notRead)
        source = Source::loaded;
}

void ValuesOrigin::readBegins() noexcept
{
    reads = true;
}
} // namespace Solvane
