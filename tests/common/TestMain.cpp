#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "ScriptedPrompts.h"
#include "XServerAtoms.h"

// Every test program gets a message manager and scripted prompts, so nothing waits
// for a person.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    internWindowManagerAtoms();
    juce::ScopedJuceInitialiser_GUI juce;
    ScriptedPrompts prompts;
    Solvane::UserPrompts::setInstance (&prompts);
    const int result = RUN_ALL_TESTS();
    Solvane::UserPrompts::setInstance (nullptr);
    return result;
}
