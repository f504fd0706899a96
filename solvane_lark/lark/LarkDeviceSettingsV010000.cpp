/*
 * Builds the settings page from a table and links its controls to command numbers. The constructor
 * makes the widgets and stores the command in the component ID; a change comes back through the
 * listener callbacks, which read that ID, take the wire value and pass it to sendChange. Values
 * from outside enter through updateGuiElementValWithMidiCmd, which raises updateInProgress so that
 * the same callbacks run and adjust dependent widgets, but nothing is sent. Lookups go from
 * command to table piece to component name, so the names tie the table to the children.
 */
#include "LarkDeviceSettingsV010000.h"
#include "ClickToWheelSlider.h"
#include "LarkDeviceMidiHandlerV010000.h"

namespace Solvane
{
namespace
{
    using Table = LarkSettingsTableV010000;
    using Kind = Table::Kind;

    // Sums of JUCE's justification flags: verticallyCentred (32) plus right (2) makes 34, plus
    // left (1) makes 33.
    constexpr int rightJustified = 34; // vertically centred, right-aligned
    constexpr int leftJustified = 33;  // vertically centred, left-aligned
    const juce::Colour background (0xFF605E5F), band (0xFF505050), headingColour (0xFFD0D0D0);

    juce::Font myriad (float points)
    {
        return juce::Font ("Myriad Pro", points, juce::Font::plain).withTypefaceStyle ("Regular");
    }

    juce::Font plainFont (float points)
    {
        return juce::Font (points, juce::Font::plain).withTypefaceStyle ("Regular");
    }

    std::unique_ptr<juce::Label> makeLabel (const juce::String& name, const juce::String& text, const juce::Font& font, int justification)
    {
        auto label = std::make_unique<juce::Label> (name, TRANS (text));
        label->setFont (font);
        label->setJustificationType (juce::Justification (justification));
        label->setEditable (false, false, false);
        label->setColour (juce::TextEditor::textColourId, juce::Colours::black);
        label->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
        return label;
    }

    // A command's place in this list plus one becomes its focus order, so moving an entry changes
    // the Tab sequence.
    const std::vector<int> controlsWithFocusOrder { 0x07, 0x08, 0x09, 0x10, 0x0E, 0x0F, 0x0A, 0x0B };
    // Shown and hidden as one group by applyDependentRules, which expects a control and a caption
    // for each of them.
    const std::vector<int> transportCommands { 0x61, 0x62, 0x63, 0x64, 0x65, 0x66 };

    // y and height of the darker bands behind alternate rows.
    const std::vector<std::pair<int, int>> bands { { 0, 40 },   { 73, 64 },  { 169, 32 }, { 265, 32 }, { 361, 72 },
                                                   { 465, 32 }, { 529, 40 }, { 601, 32 }, { 665, 72 }, { 769, 64 },
                                                   { 865, 40 }, { 937, 64 }, { 1065, 64 } };
} // namespace

LarkDeviceSettingsV010000::LarkDeviceSettingsV010000 (AppEnvironment* environmentToUse, Device* deviceToUse)
    : environment (environmentToUse), device (deviceToUse)
{
    for (const auto& piece : Table::pieces())
    {
        auto add = [this] (std::unique_ptr<juce::Component> child)
        {
            addAndMakeVisible (*child);
            children.add (child.release());
        };

        if (piece.kind == Kind::heading || piece.kind == Kind::groupLabel || piece.kind == Kind::plainLabel)
        {
            std::unique_ptr<juce::Label> label;

            if (piece.kind == Kind::heading)
            {
                label = makeLabel (piece.name, piece.caption, myriad (22.0f), leftJustified);
                label->setColour (juce::Label::textColourId, headingColour);
                // The address of the table's piece is kept, so the table must outlive the page.
                // The bounds are left to resized() because a heading is as wide as the page.
                placedLabels.push_back ({ label.get(), &piece });
            }
            else if (piece.kind == Kind::groupLabel)
            {
                const bool large = juce::String (piece.caption) == "MIDI Channel Settings";
                label = makeLabel (piece.name, piece.caption, plainFont (large ? 18.0f : 15.0f), rightJustified);
                label->setBounds (piece.x, piece.y, piece.width, piece.height);
            }
            else
            {
                label = makeLabel (piece.name, piece.caption, myriad (16.0f), leftJustified);
                label->setBounds (piece.x, piece.y, piece.width, piece.height);
            }

            add (std::move (label));
            continue;
        }

        auto caption = makeLabel (piece.captionName, piece.caption, myriad (piece.captionPoints),
                                  piece.leftJustifiedCaption ? leftJustified : rightJustified);
        placedLabels.push_back ({ caption.get(), &piece });
        auto* captionAdded = caption.get();

        std::unique_ptr<juce::Component> control;

        if (piece.kind == Kind::combo)
        {
            auto box = std::make_unique<juce::ComboBox> (piece.name);
            box->setEditableText (false);
            box->setJustificationType (juce::Justification (leftJustified));
            box->setTextWhenNothingSelected ({});
            box->setTextWhenNoChoicesAvailable (TRANS ("(no choices)"));
            // Ids are the index plus one because JUCE reserves 0 for no selection: the third
            // choice has index 2, id 3 and the wire value wireValues[2].
            for (size_t i = 0; i < piece.choices.size(); ++i)
                box->addItem (TRANS (piece.choices[i]), (int) i + 1);
            box->addListener (this);
            control = std::move (box);
        }
        else if (piece.kind == Kind::slider)
        {
            auto slider = std::make_unique<ferrocast::widgets::ClickToWheelSlider> (piece.name);
            slider->setRange (piece.minimum, piece.maximum, 1.0);
            slider->setSliderStyle (juce::Slider::Rotary);
            slider->setTextBoxStyle (juce::Slider::TextBoxRight, false, 40, 24);
            slider->addListener (this);
            control = std::move (slider);
        }
        else
        {
            control = makeLabel (piece.name, "--", plainFont (16.0f), rightJustified);
        }

        control->setBounds (piece.x, piece.y, piece.width, piece.height);
        // The callbacks read the command back from this ID: 0x2A is stored as the text 42 and
        // parsed again by getIntValue.
        control->setComponentID (juce::String (piece.command));

        // Focus order starts at 1 because JUCE reads 0 as no explicit order; 0x10, at index 3,
        // gets 4.
        if (const auto order = std::find (controlsWithFocusOrder.begin(), controlsWithFocusOrder.end(), piece.command);
            piece.kind != Kind::valueLabel && order != controlsWithFocusOrder.end())
            control->setExplicitFocusOrder ((int) (order - controlsWithFocusOrder.begin()) + 1);

        // Raw pointers are kept because the moves below empty the unique_ptrs. Visibility can only
        // be set after add, whose addAndMakeVisible would show a hidden piece again.
        auto* controlAdded = control.get();
        if (piece.controlFirst)
        {
            add (std::move (control));
            add (std::move (caption));
        }
        else
        {
            add (std::move (caption));
            add (std::move (control));
        }

        // Hidden until the transport mode asks for them.
        controlAdded->setVisible (! piece.hidden);
        captionAdded->setVisible (! piece.hidden);
    }

    // Comes last because the size change runs resized(), which needs placedLabels complete.
    setSize (Table::pageSize, Table::pageSize);
}

LarkDeviceSettingsV010000::~LarkDeviceSettingsV010000()
{
    // First child first, as they were made.
    while (! children.isEmpty())
        children.remove (0);
}

//==============================================================================
void LarkDeviceSettingsV010000::paint (juce::Graphics& g)
{
    g.fillAll (background);
    g.setColour (band);

    for (const auto& [y, height] : bands)
        g.fillRect (0, y, getWidth(), height);
}

void LarkDeviceSettingsV010000::resized()
{
    for (const auto& [label, piece] : placedLabels)
    {
        if (piece->kind == Kind::heading)
            label->setBounds (10, piece->y, proportionOfWidth (1.0f), 24);
        else
            label->setBounds (piece->captionX, piece->captionY, 100, 24);
    }

    // The page widens with the editor, never narrows below its own size.
    const int editorWidth = environment != nullptr ? environment->getDeviceEditorWidth() : -1;

    // Widening calls resized() again from inside itself. With a width of 900 and an editor of
    // 1000, the nested call sees 1000 for both, places the headings at the new width and sets an
    // unchanged size, which ends the recursion. Without an environment the editor width is -1 and
    // the page keeps its size.
    if (editorWidth >= getWidth())
        setBounds (0, 0, editorWidth, getHeight());
    else
        setBounds (getLocalBounds());
}

//==============================================================================
juce::Component* LarkDeviceSettingsV010000::findChild (const juce::String& name) const
{
    // The first match in creation order wins, so a control and its caption need different names.
    for (auto* child : children)
        if (child->getName() == name)
            return child;

    return nullptr;
}

juce::Component* LarkDeviceSettingsV010000::controlFor (int command) const
{
    // An unknown command gives null, and so does a piece whose component is not found; callers
    // that cast the result treat both as no control.
    const auto* piece = Table::forCommand (command);
    return piece != nullptr ? findChild (piece->name) : nullptr;
}

juce::String LarkDeviceSettingsV010000::getText (int command) const
{
    auto* control = controlFor (command);

    if (auto* box = dynamic_cast<juce::ComboBox*> (control))
        return box->getText();

    if (auto* label = dynamic_cast<juce::Label*> (control))
        return label->getText();

    if (auto* slider = dynamic_cast<juce::Slider*> (control))
        return juce::String ((int) slider->getValue());

    return {};
}

int LarkDeviceSettingsV010000::getGuiElemMidiValue (int command)
{
    const auto* piece = Table::forCommand (command);
    auto* control = controlFor (command);

    if (auto* box = dynamic_cast<juce::ComboBox*> (control))
    {
        // The index is -1 with nothing selected. A result of 0 may therefore mean either no
        // selection or a wire value of 0.
        const int index = box->getSelectedItemIndex();
        return index >= 0 && index < (int) piece->wireValues.size() ? piece->wireValues[(size_t) index] : 0;
    }

    if (auto* slider = dynamic_cast<juce::Slider*> (control))
        return (int) slider->getValue();

    return 0;
}

void LarkDeviceSettingsV010000::updateGuiElementValWithMidiCmd (int command, unsigned char value, juce::NotificationType)
{
    const auto* piece = Table::forCommand (command);
    auto* control = controlFor (command);
    // The flag returns to its former value on every way out. The notifications below must be
    // synchronous: an asynchronous one would arrive after the flag has dropped, and the value
    // would be sent back to the controller.
    const juce::ScopedValueSetter<bool> quiet (updateInProgress, true);

    if (auto* box = dynamic_cast<juce::ComboBox*> (control))
    {
        // Searches by wire value, not by index: with wire values 0, 5 and 65, a reported 65
        // selects index 2.
        const auto found = std::find (piece->wireValues.begin(), piece->wireValues.end(), (int) value);
        if (found != piece->wireValues.end())
            box->setSelectedItemIndex ((int) (found - piece->wireValues.begin()), juce::sendNotificationSync);
    }
    else if (auto* slider = dynamic_cast<juce::Slider*> (control))
    {
        // Checked first because setValue would clamp an out-of-range number and show a value the
        // controller does not hold.
        if (value >= piece->minimum && value <= piece->maximum)
            slider->setValue (value, juce::sendNotificationSync);
    }
}

// With defaults set, the tree gets 120 whatever the slider shows; otherwise it gets the slider's
// current value. No undo manager is passed, so the write is not recorded for undo.
void LarkDeviceSettingsV010000::getGuiElementValues (juce::ValueTree& tree, bool defaults)
{
    for (const auto& row : Table::rows())
        tree.setProperty (row.guiId, defaults ? fixedVelocityDefault : getGuiElemMidiValue (fixedVelocityCode), nullptr);
}

void LarkDeviceSettingsV010000::setGuiElementValues (const juce::ValueTree& tree, juce::NotificationType)
{
    const auto& stored = tree.getProperty (Table::rows().front().guiId);

    // Only a number the slider can show: anything else (an empty text, a value out of range) changes nothing.
    if (! (stored.isInt() || stored.isDouble() || stored.isInt64()))
        return;

    // The range is tested before the cast, since 300 would wrap to 44 as an unsigned char. A
    // fraction is cut off: 64.7 becomes 64.
    const double value = (double) stored;
    if (value >= 1.0 && value <= 127.0)
        updateGuiElementValWithMidiCmd (fixedVelocityCode, (unsigned char) (int) value);
}

void LarkDeviceSettingsV010000::setGuiDefaultValues (int)
{
    updateGuiElementValWithMidiCmd (fixedVelocityCode, (unsigned char) fixedVelocityDefault);
}

void LarkDeviceSettingsV010000::showClockSource (int source)
{
    static const char* names[] = { "Internal", "MIDI", "USB", "SYNC IN" };

    // Sources count from 1 and the array from 0: 2 picks names[1], MIDI, while 0 or 5 clears the
    // text.
    if (auto* label = dynamic_cast<juce::Label*> (controlFor (Table::syncStatusCode)))
        label->setText (source >= 1 && source <= 4 ? names[source - 1] : "", juce::dontSendNotification);
}

void LarkDeviceSettingsV010000::showTempo (double bpm)
{
    if (auto* label = dynamic_cast<juce::Label*> (controlFor (Table::tempoCode)))
        label->setText (juce::String ((float) bpm, 1), juce::dontSendNotification);
}

//==============================================================================
void LarkDeviceSettingsV010000::applyDependentRules (juce::ComboBox* changed)
{
    const auto name = changed->getName();

    if (name == "pitchCvOutputCombo")
    {
        // Exactly one of the two note boxes stays enabled: id 1 opens 0x4A and closes 0x4C,
        // another id does the reverse.
        const bool voltsPerOctave = changed->getSelectedId() == 1;
        controlFor (0x4C)->setEnabled (! voltsPerOctave);
        controlFor (0x4A)->setEnabled (voltsPerOctave);
    }
    else if (name == "transportModeCombo")
    {
        const auto text = changed->getText();
        const bool shown = changed->getSelectedId() > 0 && (text == "MIDI CC" || text == "Both");

        for (int command : transportCommands)
        {
            const auto* piece = Table::forCommand (command);
            controlFor (command)->setVisible (shown);
            findChild (piece->captionName)->setVisible (shown);
        }
    }
}

void LarkDeviceSettingsV010000::comboBoxChanged (juce::ComboBox* box)
{
    juce::Logger::writeToLog ("LarkDeviceSettingsV010000 comboBoxChanged idx = " + box->getName());
    // Runs before the send and outside its checks, so the dependants also follow when
    // updateInProgress or a sync keeps the message back.
    applyDependentRules (box);

    const auto* piece = Table::forCommand (box->getComponentID().getIntValue());
    const int index = box->getSelectedItemIndex();

    if (piece != nullptr && index >= 0 && index < (int) piece->wireValues.size())
        sendChange (piece->command, piece->wireValues[(size_t) index]);
}

void LarkDeviceSettingsV010000::sliderValueChanged (juce::Slider* slider)
{
    juce::Logger::writeToLog ("LarkDeviceSettingsV010000 sliderValueChanged idx = " + slider->getName());
    sendChange (slider->getComponentID().getIntValue(), (int) slider->getValue());
}

void LarkDeviceSettingsV010000::sendChange (int command, int value)
{
    if (updateInProgress || environment == nullptr)
        return;

    // A change made while the controller is being read or written stays on the page only.
    if (device != nullptr && device->getStatus() == DEVICE_SYNCING)
        return;

    environment->applyChanges (true);
    // The mask keeps the value within the seven bits of a MIDI data byte: 65 passes unchanged, 200
    // would become 72.
    environment->sendToMidiOutputs (LarkDeviceMidiHandlerV010000::CreateMessage ((unsigned char) command, (unsigned char) (value & 0x7F), false),
                                    {});
}
} // namespace Solvane
