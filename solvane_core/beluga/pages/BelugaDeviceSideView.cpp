/*
 * Shared groundwork for the side panel's pad settings views: it fills and preselects controls from
 * a pad record, stacks them from top to bottom and passes edits on through two callbacks. A
 * derived view sets its controls up first, then hands its rows and colour sets to layOut when it
 * is resized. Preselecting sends no notifications, so opening a view does not count as an edit.
 */
#include "BelugaDeviceSideView.h"
#include "common/ChoiceList.h"
#include "beluga/BelugaPadColors.h"

namespace Solvane
{
BelugaDeviceSideView::BelugaDeviceSideView() = default;
BelugaDeviceSideView::~BelugaDeviceSideView() = default;

void BelugaDeviceSideView::mouseDown (const juce::MouseEvent& e)
{
    // Events that arrive from a child are ignored; taking the focus for those would pull it out of
    // the control being clicked.
    if (e.eventComponent == this)
        grabKeyboardFocus();
}

void BelugaDeviceSideView::setComboChoices (juce::ComboBox* box, const juce::String& choices, const juce::String& defaultChoice)
{
    if (box == nullptr)
        return;
    const auto tokens = ChoiceList::split (choices);
    // Ids start at 1 because JUCE's ComboBox keeps 0 for nothing selected. That leaves 0 free to
    // mean no match, in which case the selection is left alone.
    int defaultId = 0;
    for (int i = 0; i < tokens.size(); ++i)
    {
        const auto item = tokens[i].unquoted();
        box->addItem (item, i + 1);
        if (item == defaultChoice)
            defaultId = i + 1;
    }
    if (defaultId > 0)
        box->setSelectedId (defaultId, juce::dontSendNotification);
}

juce::Label& BelugaDeviceSideView::addLabel (juce::Label& label, const juce::String& name, const juce::String& text)
{
    label.setName (name);
    label.setText (text, juce::dontSendNotification);
    addAndMakeVisible (label);
    return label;
}

void BelugaDeviceSideView::addTitle (const juce::String& name, const juce::String& text)
{
    addLabel (title, name, text).setFont (juce::Font (18.0f, juce::Font::plain));
}

void BelugaDeviceSideView::makeColourButtons (juce::OwnedArray<BelugaColourButton>& set, int radioGroup, juce::uint32 colour,
                                              juce::Button::Listener* listener)
{
    for (int i = 0; i < 18; ++i)
    {
        auto* b = set.add (new BelugaColourButton ((juce::uint8) i, i == 17));
        b->setRadioGroupId (radioGroup);
        if (Beluga::PadColors[(size_t) i] == colour)
            b->setToggleState (true, juce::dontSendNotification);
        b->addListener (listener);
        addAndMakeVisible (b);
    }
}

void BelugaDeviceSideView::setUpNoteBox (juce::ComboBox& box, const juce::String& name, int note)
{
    box.setName (name);
    setComboChoices (&box, "C,C#,D,Eb,E,F,F#,G,G#,A,Bb,B", "C");
    // The stored note is a list index, so 3 shows Eb. From 12 up the index becomes -1, which also
    // undoes the "C" chosen just before and leaves the box blank.
    box.setSelectedItemIndex (note < 12 ? note : -1, juce::dontSendNotification);
    addAndMakeVisible (box);
}

void BelugaDeviceSideView::setUpOctaveBox (juce::ComboBox& box, const juce::String& name, int octaves)
{
    box.setName (name);
    setComboChoices (&box, "-2,-1,0,1,2,3,4,5,6,7", "0");
    // The record holds the list position, not the octave shown: 0 stands for -2, and 5 shows 3.
    box.setSelectedItemIndex (octaves < 10 ? octaves : -1, juce::dontSendNotification);
    addAndMakeVisible (box);
}

void BelugaDeviceSideView::setUpChannelBox (juce::ComboBox& box, const juce::String& name, int channel)
{
    box.setName (name);
    for (int i = 1; i <= 16; ++i)
        box.addItem (juce::String (i), i);
    box.addItem ("Global", 17);
    // Records count channels from 0, with 16 for Global, so ids are one higher: 0 selects "1", 16
    // selects "Global", and anything larger becomes id 0, no selection.
    box.setSelectedId (channel <= 16 ? channel + 1 : 0, juce::dontSendNotification);
    addAndMakeVisible (box);
}

void BelugaDeviceSideView::setUpRemove (juce::Button::Listener* listener)
{
    removeButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xFFFFB608));
    removeButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xFFFFB608));
    removeButton.addListener (listener);
    addAndMakeVisible (removeButton);
}

// Works down the view by cutting strips off the top of one shrinking area. When it grows the view
// at the end, setSize triggers resized, which leads back here and puts "Remove" at the new bottom;
// this ends once the height suffices.
void BelugaDeviceSideView::layOut (const std::vector<Row>& rows,
                                   const std::vector<std::pair<juce::Label*, juce::OwnedArray<BelugaColourButton>*>>& colourSets)
{
    const int width = juce::jmax (0, getWidth() - 20);
    auto area = juce::Rectangle<int> (10, 0, width, getHeight());
    auto take = [&area] (int h) { return area.removeFromTop (juce::jmin (h, area.getHeight())); };

    removeButton.setBounds (10, juce::jmax (0, getHeight() - 25), width, juce::jmin (25, getHeight()));

    title.setBounds (take (25));
    take (10);
    for (auto& row : rows)
    {
        row.label->setBounds (take (25));
        row.control->setBounds (take (row.controlHeight));
        take (5);
    }

    for (auto& [label, set] : colourSets)
    {
        label->setBounds (take (25));
        int x = 10, y = area.getY(), line = 0;
        for (auto* b : *set)
        {
            // In a view 260 wide, width is 240 and a swatch wraps once x passes 210: seven start
            // at 10, seven at 23 and four at 10. The test against 23 keeps the first swatch of a
            // line from wrapping when the view is very narrow.
            if (x > width - 30 && x > 23)
            {
                ++line;
                y += 26;
                x = (line % 2 == 0) ? 10 : 23;
            }
            b->setBounds (x, y, 26, 26);
            x += 30;
        }
        area.setTop (y + 26 + 5);
    }

    // Narrow, the colours wrap onto more lines than the view's usual height holds: it grows (its viewport scrolls)
    // so that "Remove" covers none of them.
    if (const int needed = area.getY() + 30; needed > getHeight())
        setSize (getWidth(), needed);
}

void BelugaDeviceSideView::clearRecord (Beluga::PadData& record)
{
    record.colour = 0xFF333333;
    record.onColour = 0xFF00FF00;
    record.type = Beluga::Empty;
    record.note = record.octaves = record.mode = record.channel = record.param1 = record.param2 = 0;
}

void BelugaDeviceSideView::firePadChanged (int pad, Beluga::PadData* record)
{
    if (onPadChanged != nullptr)
        onPadChanged (pad, record);
}

void BelugaDeviceSideView::removeFunction (int pad, Beluga::PadData* record)
{
    if (record != nullptr)
        clearRecord (*record);
    firePadChanged (pad, record);
    // Has to stay last, since the callback may delete this view and no member may be touched after
    // it.
    if (onPadRemoved != nullptr)
        onPadRemoved();
}
} // namespace Solvane
