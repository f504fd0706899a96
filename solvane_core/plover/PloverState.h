#pragma once

#include "PloverParameters.h"

#include <juce_data_structures/juce_data_structures.h>
#include <array>
#include <map>

namespace Solvane
{
/**
    What the editor knows of a Plover: every setting of the Trackloom, controller and
    device-settings pages as its wire value, and the eight settings of each of the 50
    controls as far as the controller has reported them. Pages show it and edit it;
    the reply handling, the sync and project files fill it. Every change tells the
    listeners where it came from, so only a person's edit is sent to the controller.

    Values live on the message thread.
*/
class PloverState
{
public:
    enum class Origin
    {
        controller, // a reply: shown, never sent back
        person,     // an edit on a page: sent
        file,       // a project loaded: written by the update that follows
        defaults    // a reset: sent by nothing
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** A value of the three pages changed (code as in Plover::Parameter). */
        virtual void ploverValueChanged (int code, int value, Origin origin) = 0;
        /** One of a control's settings changed (command 0x31 to 0x38). */
        virtual void ploverControlValueChanged (int control, int command, int value, Origin origin) { juce::ignoreUnused (control, command, value, origin); }
    };

    PloverState();

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    //==============================================================================
    /** The wire value of a setting; -1 for a code that no setting has. */
    int getValue (int code) const;
    /** Sets a setting; false (and nothing changes) for an unknown code or a value it cannot take.
        Listeners hear of it even when the value stays the same, so a person's re-choice is sent. */
    bool setValue (int code, int value, Origin origin);

    /** The setting's choice text (its number as text for a number setting). */
    juce::String getText (int code) const;
    /** False, and nothing changes, for a text that is none of the setting's choices. */
    bool setText (int code, const juce::String& text, Origin origin);

    /** The value the controller is to get for a code: the setting's value, except that the thru
        destination goes out as 0 while the thru source is OFF. -1 for an unknown code. */
    int getWireValue (int code) const;

    /** Every setting back to its default, told as Origin::defaults; nothing is sent for it. */
    void resetToDefaults();

    //==============================================================================
    /** A control's setting as last reported or edited; -1 while unknown. The wide ones are signed. */
    int getControlValue (int control, int command) const;
    bool setControlValue (int control, int command, int value, Origin origin);
    /** Forgets what is known of one control, before it is read again. */
    void forgetControl (int control);

    //==============================================================================
    /** Writes every setting's key: the choice text, or the number as a double. */
    void writeTo (juce::ValueTree& tree) const;
    /** Writes the default of every setting. */
    static void writeDefaultsTo (juce::ValueTree& tree);
    /** Applies the keys of a project, told as Origin::file. A missing key or a text that is none of
        its setting's choices leaves that setting as it is. The operating mode and the thru source
        go first, since they govern which ports and destinations the pages offer. */
    void readFrom (const juce::ValueTree& tree);
    /** True when the tree holds at least one Plover key. */
    static bool hasPloverKeys (const juce::ValueTree& tree);

private:
    std::map<int, int> values;
    std::array<std::array<int, Plover::numControlCommands>, Plover::numControls> controls;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PloverState)
};
} // namespace Solvane
