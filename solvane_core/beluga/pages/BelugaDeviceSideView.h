#pragma once

#include "BelugaColourButton.h"
#include "beluga/BelugaPadData.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace Solvane
{
/**
    The settings view of one pad function in the Custom Mode page's side panel. A view edits
    the preset's records in place and reports each edit; it never owns a record.
*/
class BelugaDeviceSideView : public juce::Component
{
public:
    BelugaDeviceSideView();
    ~BelugaDeviceSideView() override;

    /** The least height the view needs; the panel scrolls it when taller. */
    virtual int getContainerHeight() = 0;

    void mouseDown (const juce::MouseEvent&) override;

    /** Fills a box from a comma-separated list (quotes protect a comma), ids from 1, and selects
        the default choice without a notification when it is one of them. */
    static void setComboChoices (juce::ComboBox* box, const juce::String& choices, const juce::String& defaultChoice);

    /** Called with the pad the view was built for and the record it edits, after every edit. */
    std::function<void (int, Beluga::PadData*)> onPadChanged;
    /** Called after "Remove"; the page's answer may end the view. */
    std::function<void()> onPadRemoved;

protected:
    /** One row of the view: its label and the control below it. */
    struct Row
    {
        juce::Label* label;
        juce::Component* control;
        int controlHeight;
    };

    juce::Label& addLabel (juce::Label& label, const juce::String& name, const juce::String& text);
    void addTitle (const juce::String& name, const juce::String& text);
    void makeColourButtons (juce::OwnedArray<BelugaColourButton>& set, int radioGroup, juce::uint32 colour,
                            juce::Button::Listener* listener);
    void setUpNoteBox (juce::ComboBox& box, const juce::String& name, int note);
    void setUpOctaveBox (juce::ComboBox& box, const juce::String& name, int octaves);
    void setUpChannelBox (juce::ComboBox& box, const juce::String& name, int channel);
    void setUpRemove (juce::Button::Listener* listener);

    /** Lays the title, the rows, the colour sets (each under its label) and "Remove" out. */
    void layOut (const std::vector<Row>& rows, const std::vector<std::pair<juce::Label*, juce::OwnedArray<BelugaColourButton>*>>& colourSets);

    /** Clears a record as "Remove" does; enabled stays. */
    static void clearRecord (Beluga::PadData& record);

    void firePadChanged (int pad, Beluga::PadData* record);
    /** "Remove": clears the record, reports it, then reports the removal (which may end the view). */
    void removeFunction (int pad, Beluga::PadData* record);

    juce::Label title;
    juce::TextButton removeButton { "Remove" };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaDeviceSideView)
};
} // namespace Solvane
