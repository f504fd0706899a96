#pragma once

#include "../PageTestSupport.h"
#include "beluga/lights/Device.h"
#include "beluga/lights/LightFiles.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace belugatest
{
/** Commits text in a slider's editable text box as a finished edit would. */
inline bool typeInto (juce::Slider& slider, const juce::String& text)
{
    for (auto* child : slider.getChildren())
        if (auto* box = dynamic_cast<juce::Label*> (child); box != nullptr && box->isEditable())
        {
            box->setText (text, juce::sendNotificationSync);
            return true;
        }
    return false;
}

/** The text a slider's box shows. */
inline juce::String shownText (juce::Slider& slider)
{
    return slider.getTextFromValue (slider.getValue());
}

/** What a file would keep of an operator. */
inline juce::String fileTextOf (const Solvane::Beluga::Device& device)
{
    return Solvane::Beluga::toFileText (Solvane::Beluga::serializeDevice (&device));
}

/** Clicks a toggle as the mouse would (flips it and runs its click action). */
inline void click (juce::Button& button)
{
    button.setToggleState (! button.getToggleState(), juce::sendNotificationSync);
}

inline void choose (juce::ComboBox& box, int id)
{
    box.setSelectedId (id, juce::sendNotificationSync);
}
} // namespace belugatest
