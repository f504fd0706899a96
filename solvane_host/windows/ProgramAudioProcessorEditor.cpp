/*
 * Lists a processor's programs, one row each, in a panel that fills the editor. The names are read
 * once, in the constructor.
 */
#include "ProgramAudioProcessorEditor.h"

namespace Solvane::Host
{
ProgramAudioProcessorEditor::PropertyComp::PropertyComp (const juce::String& name, juce::AudioProcessor& processor)
    : juce::PropertyComponent (name, 25), owner (processor)
{
    owner.addListener (this);
}

ProgramAudioProcessorEditor::PropertyComp::~PropertyComp()
{
    owner.removeListener (this);
}

ProgramAudioProcessorEditor::ProgramAudioProcessorEditor (juce::AudioProcessor& processor)
    : juce::AudioProcessorEditor (processor)
{
    setOpaque (true);
    addAndMakeVisible (panel);

    juce::Array<juce::PropertyComponent*> rows;
    int height = 0;

    for (int i = 0; i < processor.getNumPrograms(); ++i)
    {
        auto name = processor.getProgramName (i).trim();

        if (name.isEmpty())
            name = "Unnamed";

        auto* row = new PropertyComp (name, processor);
        height += row->getPreferredHeight();
        rows.add (row);
    }

    // The panel takes ownership of the rows. Without padding between them, their heights add up to
    // the content's height.
    panel.addProperties (rows, 0);
    // Rows are 25 high: 3 programs give 75, 20 are held at 400 and the panel scrolls, and none at
    // all still gives 25.
    setSize (400, juce::jlimit (25, 400, height));
}

void ProgramAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::grey);
}

void ProgramAudioProcessorEditor::resized()
{
    panel.setBounds (getLocalBounds());
}
} // namespace Solvane::Host
