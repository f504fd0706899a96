// The reference for the start-up benchmark: the least a JUCE application does to show a window,
// one 800 x 600 document window whose content paints itself.
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class PaintedComponent : public juce::Component
{
public:
    PaintedComponent() { setSize (800, 600); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff231f20));
        g.setColour (juce::Colours::white);
        g.setFont (20.0f);
        g.drawText ("Bare window", getLocalBounds(), juce::Justification::centred);
    }
};

class BareWindow : public juce::DocumentWindow
{
public:
    explicit BareWindow (const juce::String& name)
        : DocumentWindow (name, juce::Colours::black, DocumentWindow::allButtons)
    {
        setUsingNativeTitleBar (true);
        // The window owns the component and, with true, sizes itself to it, which is why
        // PaintedComponent sets its size in its constructor.
        setContentOwned (new PaintedComponent(), true);
        setResizable (true, true);
        centreWithSize (800, 600);
        // Shown last, so the window first appears with its content, size and place settled.
        setVisible (true);
    }

    // JUCE leaves closing to the subclass. The quit request ends the message loop, after which
    // shutdown() deletes the window.
    void closeButtonPressed() override { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }
};

class BareApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "BareJuceWindow"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override { window = std::make_unique<BareWindow> (getApplicationName()); }
    // shutdown() is the place JUCE gives for deleting windows, before the application object
    // itself goes.
    void shutdown() override { window.reset(); }

private:
    std::unique_ptr<BareWindow> window;
};
} // namespace

START_JUCE_APPLICATION (BareApplication)
