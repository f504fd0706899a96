/*
 * Wires the controls above one sequence's grid and turns a person's change into a message for the
 * controller. The constructor fills them from the page's model, and its closing setSize() runs the
 * first resized(). A change arrives in a listener callback, which sends nothing while
 * page.isUpdateInProgress() holds and otherwise goes through sendEdit(). The length knob also
 * drives the grid, update or not. needsSecondRow() decides for both resized() and
 * getPreferredHeight(), so for the same width they agree on the rows.
 */
#include "SequencerTabBar.h"
#include "SequencerPage.h"
#include "PianoGrid.h"

namespace Solvane
{
namespace
{
    constexpr int oneRowHeight = 60;
    constexpr int secondRowTop = 68; // below the knobs' boxes
    constexpr int secondRowHeight = 58;
    // The full help stands 40 past the last button, the short one 16; the 16 also parts what moves
    // to the second row.
    constexpr int fullHelpGap = 40, shortHelpGap = 16;
} // namespace

SequencerTabBar::SequencerTabBar (SequencerPage& pageToUse, ferrocast::widgets::PianoGrid& gridToUse, int sequenceIndex)
    : page (pageToUse), grid (gridToUse), sequence (sequenceIndex), help (pageToUse.getModel().stepsHaveRatchet)
{
    addAndMakeVisible (help);

    const auto& layout = page.getModel().tabBar();
    lengthLabel.setText (juce::translate (layout.lengthCaption), juce::dontSendNotification);
    swingLabel.setText (juce::translate (layout.swingCaption), juce::dontSendNotification);
    gateLabel.setText (juce::translate (layout.gateCaption), juce::dontSendNotification);

    for (auto* label : { &lengthLabel, &swingLabel, &gateLabel })
    {
        label->setFont (juce::Font ("Myriad Pro", "Light", layout.captionHeight));
        label->setJustificationType (juce::Justification::centredLeft);
        label->setEditable (false, false, false);
        label->setColour (juce::Label::textColourId, juce::Colours::black);
        label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        addAndMakeVisible (label);
    }

    lengthSlider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    lengthSlider.setRange (0, SequencerMessages::maxSteps, 1);
    lengthSlider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 40, 24);
    // Set without notification and before the listener is added, so building the bar sends no
    // length.
    lengthSlider.setValue (1, juce::dontSendNotification);
    lengthSlider.addListener (this);
    addAndMakeVisible (lengthSlider);

    const auto& model = page.getModel();

    swingSlider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    swingSlider.setRange (model.swingMinimum, model.swingMaximum, 1);
    swingSlider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 40, 24);
    swingSlider.addListener (this);

    if (model.swingIsSlider)
        addAndMakeVisible (swingSlider);

    // A JUCE combo box keeps id 0 for "nothing selected", so off takes 50 and comboBoxChanged()
    // turns it back into 0; the other ids are the percentages themselves.
    swingCombo.addItem ("0FF", 50);
    for (int percent : { 54, 56, 58, 60, 62, 65, 68, 72, 76, 80 })
        swingCombo.addItem (juce::String (percent) + "%", percent);
    swingCombo.addSeparator();
    swingCombo.setSelectedItemIndex (0, juce::dontSendNotification);

    for (const auto& choice : model.gates())
        gateCombo.addItem (choice.text, choice.id);
    gateCombo.addSeparator();
    gateCombo.setSelectedItemIndex (model.defaultGateIndex, juce::dontSendNotification);

    for (auto* combo : { &swingCombo, &gateCombo })
    {
        // A model with a swing knob shows no swing choices: the lookup by name finds the knob.
        if (combo == &swingCombo && model.swingIsSlider)
            continue;

        combo->setEditableText (false);
        combo->setJustificationType (juce::Justification::centredLeft);
        combo->setTextWhenNothingSelected ({});
        combo->setTextWhenNoChoicesAvailable ("(no choices)");
        combo->addListener (this);
        addAndMakeVisible (combo);
    }

    for (auto* button : { &importButton, &exportButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    syncButton.setName ("seqSync");
    syncButton.addListener (this);
    if (page.getModel().fetchesSequences)
        addAndMakeVisible (syncButton);

    // This changes only the component names: the captions were taken from the constructor text and
    // stay as they are.
    importButton.setName ("seqImport");
    exportButton.setName ("seqExport");
    // setSize() calls resized() at once, so it comes after the sync button's visibility is
    // settled, which resized() reads.
    setSize (600, 400);
}

SequencerTabBar::~SequencerTabBar() = default;

int SequencerTabBar::choiceNumber (const juce::String& text)
{
    return text.getIntValue(); // "RAND" and "0FF" read as 0, "80%" as 80
}

void SequencerTabBar::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xFF605E5F));
}

void SequencerTabBar::resized()
{
    const auto& layout = page.getModel().tabBar();
    const auto place = [] (juce::Component& c, const SequencerModel::Box& box) { c.setBounds (box.x, box.y, box.width, box.height); };

    // Each control first gets its box from the model's table, as if one row were enough; the
    // second-row code below tests these placed bounds, so it has to come after. The two swing
    // controls share a box, as only one is visible.
    place (lengthLabel, layout.lengthLabel);
    place (lengthSlider, layout.lengthSlider);
    place (swingLabel, layout.swingLabel);
    place (swingCombo, layout.swing);
    place (swingSlider, layout.swing);
    place (gateLabel, layout.gateLabel);
    place (gateCombo, layout.gateCombo);
    place (importButton, layout.importButton);
    place (exportButton, layout.exportButton);
    place (syncButton, layout.syncButton);

    if (! needsSecondRow (getWidth()))
    {
        // The help right of the last button: in full where it fits, in short (closer) where not.
        const auto& last = page.getModel().fetchesSequences ? layout.syncButton : layout.exportButton;
        // With the last button ending at 500, the full help starts at 540 and the short one at
        // 516, so a full help 300 wide needs a bar of at least 840.
        const int fullX = last.x + last.width + fullHelpGap;
        const int x = getWidth() - fullX >= help.getFullWidth() ? fullX : last.x + last.width + shortHelpGap;
        help.setBounds (x, 0, juce::jmax (0, getWidth() - x), juce::jmin (getHeight(), oneRowHeight));
    }
    else
    {
        // The buttons past the right edge start the second row, the help follows them.
        int x = 0;
        // Hidden buttons are skipped and leave no gap; x is taken from each button after its move,
        // so the next one lines up behind it.
        for (auto* button : { &importButton, &exportButton, &syncButton })
            if (button->isVisible() && button->getRight() > getWidth())
            {
                button->setTopLeftPosition (x, secondRowTop + 4);
                x = button->getRight() + shortHelpGap;
            }

        help.setBounds (x, secondRowTop, juce::jmax (0, getWidth() - x), secondRowHeight);
    }

    // A model that keeps the help only whole leaves it out where not all of it fits.
    help.setVisible (! layout.helpOnlyWhole || help.isComplete());
}

// With the last button ending at 500 and a short help 120 wide, 636 is the narrowest bar with one
// row: 636 - 516 leaves exactly 120, while 635 leaves 119 and takes a second row.
bool SequencerTabBar::needsSecondRow (int width) const
{
    const auto& layout = page.getModel().tabBar();
    const auto& last = page.getModel().fetchesSequences ? layout.syncButton : layout.exportButton;
    const int lastRight = last.x + last.width;

    // A model that keeps the help only whole keeps one row and goes without it.
    if (layout.helpOnlyWhole)
        return false;

    return lastRight > width || width - (lastRight + shortHelpGap) < help.getShortWidth();
}

// Works from the given width and the model's boxes, not from the current bounds, so it can be
// asked before the bar is sized. Two rows come to 68 + 58 = 126.
int SequencerTabBar::getPreferredHeight (int width) const
{
    if (needsSecondRow (width))
        return secondRowTop + secondRowHeight;

    // One row holds the knobs' whole boxes, which reach lower than its buttons.
    const auto& layout = page.getModel().tabBar();
    int lowest = oneRowHeight;
    for (const auto* box : { &layout.lengthSlider, &layout.swing })
        lowest = juce::jmax (lowest, box->y + box->height);
    return lowest;
}

// The callers check isUpdateInProgress() first, so only a person's edit gets here. applyChanges()
// comes last, after the edit it applies has been sent and noted.
void SequencerTabBar::sendEdit (int code, const juce::MidiMessage& message, const juce::String& description)
{
    page.send (message, description);
    page.valueSet (sequence, code); // typed over a value not known, it shows as typed

    if (page.getModel().tabBarAppliesChanges)
        page.applyChanges();
}

void SequencerTabBar::sliderValueChanged (juce::Slider* slider)
{
    const auto& messages = page.getModel().messages;

    if (slider == &swingSlider)
    {
        if (! page.isUpdateInProgress())
            sendEdit (SequencerModel::swingCode, messages.SeqSwing ((unsigned char) (int) slider->getValue(), (unsigned char) sequence, false), "Sequencer Swing");
        return;
    }

    if (slider != &lengthSlider)
        return;

    // The grid follows each length change, also one made during a page update; only the message is
    // held back then.
    const int steps = (int) slider->getValue();
    grid.setNumBars (steps);

    if (page.isUpdateInProgress())
        return;

    sendEdit (SequencerModel::lengthCode, messages.SeqLength ((unsigned char) steps, (unsigned char) sequence, false), "Sequencer Length");
}

void SequencerTabBar::comboBoxChanged (juce::ComboBox* combo)
{
    if (page.isUpdateInProgress())
        return;

    const int id = combo->getSelectedId();

    if (combo == &gateCombo)
    {
        // Starts at -1 rather than 0, so that a choice whose wire value is 0 still counts as
        // found.
        int gate = -1;
        for (const auto& choice : page.getModel().gates())
            if (choice.id == id)
                gate = choice.wireValue;

        if (gate < 0)
            return; // no choice selected: nothing to tell the controller

        sendEdit (SequencerModel::gateCode, page.getModel().messages.SeqGateLen ((unsigned char) gate, (unsigned char) sequence, false), "Sequencer Gate");
        // Runs after sendEdit() has noted the new gate with the page, and not for a gate set
        // during an update.
        page.relengthNotes (sequence);
    }
    else if (combo == &swingCombo)
    {
        // The low byte of the id is the swing: 50 goes out as 0 for off, 54 as 54.
        const int swing = (id & 0xFF) == 50 ? 0 : (id & 0xFF);
        sendEdit (SequencerModel::swingCode, page.getModel().messages.SeqSwing ((unsigned char) swing, (unsigned char) sequence, false), "Sequencer Swing");
    }
}

void SequencerTabBar::buttonClicked (juce::Button* button)
{
    if (button == &exportButton)
        page.exportSequence (sequence);
    else if (button == &importButton)
        page.importSequence (sequence);
    else if (button == &syncButton)
        page.fetchSequence (sequence);
}
} // namespace Solvane
