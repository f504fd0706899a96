/*
 * Empties the list before the callback runs, so listeners see it empty.
 */
#include "MidiListModel.h"

namespace Solvane::Host
{
void MidiListModel::clearMessages()
{
    storedMessages.clear();

    if (changeCallback != nullptr)
        changeCallback();
}
} // namespace Solvane::Host
