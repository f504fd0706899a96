#include "ShellFixture.h"

TEST_F (ShellFixture, DeviceButtonsFollowTheControllers)
{
    struct Step
    {
        const char* label;
        bool plug;
        const char* name;
        juce::StringArray expected;
    };
    const Step steps[] = {
        { "first found", true, "Alpha", { "Alpha" } },
        { "second found", true, "Beta", { "Alpha", "Beta" } },
        { "third found", true, "Gamma", { "Alpha", "Beta", "Gamma" } },
        { "first gone", false, "Alpha", { "Beta", "Gamma" } },
        { "last gone", false, "Gamma", { "Beta" } },
    };

    for (auto& step : steps)
    {
        SCOPED_TRACE (step.label);
        if (step.plug)
            plugIn (step.name);
        else
            unplug (step.name);

        EXPECT_EQ (deviceList().getDeviceNames(), step.expected);
        EXPECT_EQ (deviceList().getNumChildComponents(), step.expected.size());
    }

    // A name without a button changes nothing.
    deviceList().removeDevice ("Nobody");
    EXPECT_EQ (deviceList().getDeviceNames(), juce::StringArray { "Beta" });
}

TEST_F (ShellFixture, ModelsWithPicturesGetTheirLogoAsButton)
{
    plugIn ("Alpha");
    plugIn ("Beta");
    plugIn ("Gamma");

    struct Row
    {
        const char* name;
        bool pictureButton;
    };
    const Row rows[] = {
        { "Alpha", true },
        { "Beta", false },
        { "Gamma", false }, // its logo does not decode
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        auto* button = deviceList().findButton (row.name);
        ASSERT_NE (button, nullptr);
        EXPECT_EQ (button->getButtonText(), row.name);
        EXPECT_TRUE (button->isVisible());

        if (row.pictureButton)
        {
            auto* picture = dynamic_cast<juce::ImageButton*> (button);
            ASSERT_NE (picture, nullptr);
            EXPECT_EQ (picture->getNormalImage().getWidth(), 300);
            EXPECT_EQ (picture->getNormalImage().getHeight(), 100);
            EXPECT_TRUE (picture->getName().isEmpty());

            // Drawn with the logo scaled into the button, proportions kept: red in the middle.
            const auto image = render (*picture);
            EXPECT_TRUE (near (image.getPixelAt (100, 40), juce::Colours::red));
        }
        else
        {
            ASSERT_NE (dynamic_cast<juce::TextButton*> (button), nullptr);
            EXPECT_EQ (button->findColour (juce::TextButton::buttonColourId), juce::Colours::yellowgreen);
        }
    }
}

TEST_F (ShellFixture, ButtonsLineUpFromTheRightAndBottom)
{
    struct Row
    {
        const char* label;
        int headerWidth;
        juce::StringArray plugged;
        std::vector<juce::Rectangle<int>> bounds; // in the list, in button order
    };
    const Row rows[] = {
        { "one", 800, { "Alpha" }, { { 380, 10, 200, 80 } } },
        { "two", 800, { "Alpha", "Beta" }, { { 160, 10, 200, 80 }, { 380, 10, 200, 80 } } },
        // 290 pixels for three: each narrows to a third of the row, none runs off its left edge.
        { "more than fit share the row", 500, { "Alpha", "Beta", "Gamma" },
          { { 10, 10, 76, 80 }, { 106, 10, 77, 80 }, { 203, 10, 77, 80 } } },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.label);
        TearDown();
        SetUp();
        for (auto& name : row.plugged)
            plugIn (name);

        hub->setSize (row.headerWidth, 600);
        EXPECT_EQ (deviceList().getBounds(), juce::Rectangle<int> (210, 0, row.headerWidth - 210, 100));

        for (size_t i = 0; i < row.bounds.size(); ++i)
            EXPECT_EQ (deviceList().findButton (row.plugged[(int) i])->getBounds(), row.bounds[i]) << "button " << i;
    }
}

TEST_F (ShellFixture, NarrowHeaderGivesTheListNoWidth)
{
    plugIn ("Alpha");
    hub->setSize (150, 600);
    EXPECT_EQ (deviceList().getBounds(), juce::Rectangle<int> (150, 0, 0, 100));
    EXPECT_EQ (deviceList().findButton ("Alpha")->getWidth(), 1); // narrows with the row rather than running off it
}

TEST_F (ShellFixture, ClickingAButtonEditsThatController)
{
    // Two controllers found at once: the hub leaves the choice to the user.
    ports->addPort (model ("Alpha").portName());
    ports->addPort (model ("Beta").portName());
    hub->tick();
    ASSERT_EQ (hub->getCurrentDevice(), nullptr);
    EXPECT_FALSE (panel().isVisible());

    for (auto* name : { "Beta", "Alpha" })
    {
        SCOPED_TRACE (name);
        auto* button = deviceList().findButton (name);
        button->triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return hub->getCurrentDevice() != nullptr
                                             && hub->getCurrentDevice()->device->getName() == name; }));

        EXPECT_EQ (model (name).getStatus(), Solvane::DEVICE_SETUP);
        EXPECT_TRUE (panel().isVisible());
        EXPECT_EQ (ports->findPort (model (name).portName())->opens, 1);

        // Neither kind of button stays pressed or lit once drawn.
        render (*button);
        EXPECT_TRUE (pumpUntil ([&] { return button->getState() == juce::Button::buttonNormal; }, 60000));
        EXPECT_FALSE (button->getToggleState());
    }
}

TEST_F (ShellFixture, HeaderPaintsTheWindowColourAndAGreyBottomLine)
{
    SolvaneLookAndFeel lookAndFeel;
    lookAndFeel.setDefaultColors();
    auto& header = hub->getHeader();
    header.setLookAndFeel (&lookAndFeel);

    const auto image = render (header);
    EXPECT_EQ (image.getWidth(), 800);
    EXPECT_EQ (image.getHeight(), 100);

    const juce::Colour background (0xff333333);
    for (auto [x, y, colour] : { std::tuple { 5, 5, background }, { 100, 98, background }, { 700, 50, background },
                                 { 0, 99, juce::Colours::grey }, { 400, 99, juce::Colours::grey },
                                 { 799, 99, juce::Colours::grey } })
        EXPECT_EQ (image.getPixelAt (x, y), colour) << x << "," << y;

    header.setLookAndFeel (nullptr);
}

TEST_F (ShellFixture, HeaderLoadsTheMakersLogo)
{
    const auto& logo = hub->getHeader().getLogo();
    ASSERT_TRUE (logo.isValid());
    EXPECT_EQ (logo.getBounds(), juce::Rectangle<int> (0, 0, 240, 60));
}
