/*
 * Compares each pixel's composited colour with the one last reported and emits just the
 * differences, together with the full picture.
 */
#include "Screen.h"

namespace Solvane::Beluga
{
Screen::Screen()
{
    for (int i = 0; i < numPositions; ++i)
        pixels[(size_t) i].position = (std::uint8_t) i;
}

void Screen::snapshotAndEmit()
{
    std::vector<RawUpdate> updates;

    for (int i = 0; i < numPositions; ++i)
    {
        const auto c = pixels[(size_t) i].getColor();

        if (c != last[(size_t) i])
        {
            updates.push_back ({ (std::uint8_t) i, c.r, c.g, c.b });
            // Recorded even when no emit is set, so a callback assigned later hears only later
            // changes.
            last[(size_t) i] = c;
        }
    }

    if (! updates.empty() && emit)
        emit (updates, last);
}

void Screen::clear()
{
    for (auto& pixel : pixels)
        pixel.clear();

    snapshotAndEmit();
}
} // namespace Solvane::Beluga
