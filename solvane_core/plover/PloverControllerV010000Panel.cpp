/*
 * Lays out the controller page section by section, from the preset actions down to the grids of
 * buttons and encoders. The page finds the widgets of the upper sections by the names given here,
 * while each grid button calls openControl with its own control number.
 */
#include "PloverControllerV010000Panel.h"

namespace Solvane
{
PloverControllerV010000Panel::PloverControllerV010000Panel (PloverPanelListener& pageCallbacks,
                                                            std::function<void (int)> openControl)
    : PloverPanel (pageCallbacks)
{
    addTitle ("Import", "IMPORT");
    addGroup ({}, {});
    addButton ("Import", "Import_Button");

    addTitle ("Export", "EXPORT");
    addGroup ({}, {});
    // The order matters: the page exports by item index, 0 for the current preset and 1 for all.
    addCombo ("Export_ComboBox", "Type", "Type", "Current Preset,All Preset", "Current Preset");
    addButton ("Export", "Export_Button");

    addTitle ("Erase", "ERASE");
    addGroup ({}, {});
    addCombo ("Erase_ComboBox", "Type", "Type", "All Preset", "All Preset");
    addButton ("Erase", "Erase_Button");

    addTitle ("MIDI Output", "MIDI OUTPUT");
    addGroup ({}, {});
    addCombo ("MidiOutput_PortCombo", "Port", "Port", "U,A,B,AB,U A,U B,U AB", "U");

    addTitle ("Foot Switch", "FOOT SWITCH");
    addGroup ({}, {});
    addButton ("Foot Switch 1", "Foot Switch_Button");
    // Both foot switches share their second argument, so the page tells them apart by the first.
    addButton ("Foot Switch 2", "Foot Switch_Button");

    addTitle ("Controller Buttons", "CONTROLLER BUTTONS SECTION");
    juce::Array<juce::Component*> grid;
    for (int i = 0; i < numButtons; ++i)
    {
        auto* b = controllerButtons.add (new juce::TextButton (juce::String (i + 1)));
        b->setColour (juce::TextButton::textColourOffId, buttonTextColour);
        b->setColour (juce::TextButton::textColourOnId, buttonTextColour);
        // Captures copies, because the constructor's parameter and the loop counter are gone by
        // the time of a click.
        b->onClick = [openControl, i] { if (openControl != nullptr) openControl (i); };
        grid.add (b);
    }
    addGrid (grid, controlWidth, buttonHeight);

    addTitle ("Controller Encoder", "CONTROLLER ENCODER SECTION");
    grid.clearQuick();
    for (int i = 0; i < numEncoders; ++i)
    {
        auto* e = encoderButtons.add (new EncoderButton (juce::String (i + 1)));
        // Encoder numbers follow the 16 buttons: the encoder labelled 1 opens control 16, the one
        // labelled 32 control 47.
        e->onClick = [openControl, i] { if (openControl != nullptr) openControl (firstEncoderControl + i); };
        grid.add (e);
    }
    addGrid (grid, controlWidth, controlWidth);
}

PloverControllerV010000Panel::~PloverControllerV010000Panel() = default;
} // namespace Solvane
