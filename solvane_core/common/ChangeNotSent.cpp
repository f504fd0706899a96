/*
 * Writes one log line that lists the keys of the values not known, then raises a box whose text
 * comes from describe, which is given only their number.
 */
#include "ChangeNotSent.h"
#include "UserPrompts.h"

namespace Solvane
{
juce::String ChangeNotSent::describe (int notKnown, const juce::String& howToKnow, const juce::String& whatNotKnown)
{
    const bool one = notKnown == 1;
    // A given howToKnow replaces this whole sentence, so it needs its own capital and full stop.
    // By default 1 gives "read it" and "1 setting", 3 gives "read them" and "3 settings".
    const auto how = howToKnow.isNotEmpty() ? howToKnow
                                            : "Choose Device > Sync to read " + juce::String (one ? "it" : "them") + ", then make the change again.";
    const auto what = whatNotKnown.isNotEmpty() ? whatNotKnown : juce::String (notKnown) + (one ? " setting" : " settings");
    return "This change was not sent: its message also carries " + what + " not read from the controller, which it would "
           "overwrite with values nobody chose. " + how;
}

void ChangeNotSent::tell (const juce::String& change, const juce::StringArray& notKnown, const juce::String& howToKnow,
                          const juce::String& whatNotKnown)
{
    juce::Logger::writeToLog (change + " not sent: its message carries values never read (" + notKnown.joinIntoString (", ") + ")");
    UserPrompts::showWithdrawableMessageBoxAsync ("Change not sent", UserPrompts::Icon::warning, title,
                                                  describe (notKnown.size(), howToKnow, whatNotKnown), "OK");
}
} // namespace Solvane
