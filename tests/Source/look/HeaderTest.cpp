#include "ShellFixture.h"
#include "PostedMessages.h"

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

TEST_F (ShellFixture, ModelsWithPicturesShowTheirLogoOthersTheirNameOnATile)
{
    hub->setSize (1000, 600); // room for three at full size
    plugIn ("Alpha");
    plugIn ("Beta");
    plugIn ("Gamma");

    struct Row
    {
        const char* name;
        bool logo;
        juce::Colour tile;
    };
    const Row rows[] = {
        { "Alpha", true, juce::Colours::red }, // the tile takes the logo's colour
        { "Beta", false, juce::Colours::yellowgreen },
        { "Gamma", false, juce::Colours::yellowgreen }, // its logo does not decode
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        auto* button = deviceList().findButton (row.name);
        ASSERT_NE (button, nullptr);
        EXPECT_EQ (button->getButtonText(), row.name);
        EXPECT_EQ (button->getLabel(), row.name);
        EXPECT_TRUE (button->isVisible());
        EXPECT_EQ (button->getLogo().isValid(), row.logo);
        EXPECT_TRUE (near (button->getTileColour(), row.tile));

        // At full size the logo, scaled into the button with its proportions kept: red in the middle.
        ASSERT_EQ (button->getBounds().getWidth(), 200);
        EXPECT_EQ (button->showsLogo(), row.logo);
        auto image = render (*button);
        if (row.logo)
            EXPECT_TRUE (near (image.getPixelAt (100, 40), juce::Colours::red));
        else
            EXPECT_TRUE (near (image.getPixelAt (20, 40), row.tile)) << image.getPixelAt (20, 40);

        // Smaller, the logo's model name would be too small to read: the tile in its colour, with the name.
        button->setSize (90, 40);
        EXPECT_FALSE (button->showsLogo());
        image = render (*button);
        EXPECT_TRUE (near (image.getPixelAt (8, 20), row.tile)) << image.getPixelAt (8, 20);
        deviceList().resized();
    }
}

// The logo shows only where both its width and its height leave its lettering readable: a tall, narrow button (as in
// rows of six or more) or a wide, low one shows the tile with the name, never a squeezed logo.
TEST_F (ShellFixture, TheLogoShowsOnlyWhereItIsWideAndTallEnough)
{
    hub->setSize (1000, 600);
    plugIn ("Alpha");
    auto* button = deviceList().findButton ("Alpha");
    ASSERT_NE (button, nullptr);

    struct Size
    {
        int width, height;
        bool logo;
    };
    // The logo's readable least is 150 x 60 inside the 5 pixels the frame keeps on each side.
    const Size sizes[] = {
        { 200, 80, true }, { 160, 70, true },  { 159, 70, false }, { 160, 69, false },
        { 92, 80, false }, { 112, 80, false }, { 200, 44, false }, { 200, 60, false }, { 92, 44, false },
    };
    for (const auto& size : sizes)
    {
        SCOPED_TRACE (juce::String (size.width) + " x " + juce::String (size.height));
        button->setSize (size.width, size.height);
        EXPECT_EQ (button->showsLogo(), size.logo);
    }
    deviceList().resized();
}

TEST_F (ShellFixture, EachButtonsTooltipNamesTheModelAndItsPort)
{
    for (auto* name : { "Alpha", "Beta" })
        plugIn (name);

    EXPECT_EQ (deviceList().findButton ("Alpha")->getTooltip(), "The Alpha on port \"Test Alpha\"");
    EXPECT_EQ (deviceList().findButton ("Beta")->getTooltip(), "The Beta on port \"Test Beta\"");
}

TEST_F (ShellFixture, ButtonsKeepTheDeviceTablesOrderAcrossAnUnplug)
{
    struct Step
    {
        const char* label;
        bool plug;
        const char* name;
        juce::StringArray shown;
    };
    const Step steps[] = {
        { "found last first", true, "Gamma", { "Gamma" } },
        { "then the first", true, "Alpha", { "Alpha", "Gamma" } },
        { "then the middle", true, "Beta", { "Alpha", "Beta", "Gamma" } },
        { "the first unplugged", false, "Alpha", { "Beta", "Gamma" } },
        { "and plugged in again: its old place", true, "Alpha", { "Alpha", "Beta", "Gamma" } },
        { "the middle unplugged", false, "Beta", { "Alpha", "Gamma" } },
        { "and back between them", true, "Beta", { "Alpha", "Beta", "Gamma" } },
    };

    for (auto& step : steps)
    {
        SCOPED_TRACE (step.label);
        if (step.plug)
            plugIn (step.name);
        else
            unplug (step.name);
        EXPECT_EQ (deviceList().getDeviceNames(), step.shown);

        // Shown left to right in that order.
        for (int i = 1; i < step.shown.size(); ++i)
            EXPECT_LT (deviceList().findButton (step.shown[i - 1])->getX(), deviceList().findButton (step.shown[i])->getX());
    }
}

TEST_F (ShellFixture, TheSelectedControllersButtonIsFramed)
{
    // Two at once: nothing is selected until a click.
    ports->addPort (model ("Alpha").portName());
    ports->addPort (model ("Beta").portName());
    hub->tick();

    const auto framed = [this]
    {
        juce::StringArray names;
        for (auto& name : deviceList().getDeviceNames())
        {
            auto* button = deviceList().findButton (name);
            // The frame is drawn: the button's corner pixels along its top edge take the frame's colour.
            const auto image = render (*button);
            const bool drawn = near (image.getPixelAt (button->getWidth() / 2, 1), ControllerButton::frameColour(), 40);
            EXPECT_EQ (drawn, button->isSelectedController()) << name;
            if (button->isSelectedController())
                names.add (name);
        }
        return names;
    };
    EXPECT_EQ (framed(), juce::StringArray());

    struct Step
    {
        const char* label;
        std::function<void()> act;
        juce::StringArray expected;
    };
    const Step steps[] = {
        { "Beta clicked", [this] { deviceList().findButton ("Beta")->triggerClick(); }, { "Beta" } },
        { "Alpha clicked", [this] { deviceList().findButton ("Alpha")->triggerClick(); }, { "Alpha" } },
        { "a third found", [this] { plugIn ("Gamma"); }, { "Alpha" } },
        { "Gamma clicked", [this] { deviceList().findButton ("Gamma")->triggerClick(); }, { "Gamma" } },
        { "the selected one unplugged", [this] { unplug ("Gamma"); }, {} },
        { "Beta clicked again", [this] { deviceList().findButton ("Beta")->triggerClick(); }, { "Beta" } },
    };

    for (auto& step : steps)
    {
        SCOPED_TRACE (step.label);
        step.act();
        ASSERT_TRUE (handlePostedMessages()); // a click is handled from the message loop
        EXPECT_EQ (framed(), step.expected);
        const auto* current = hub->getCurrentDevice();
        EXPECT_EQ (current != nullptr ? current->device->getName() : juce::String(), step.expected.joinIntoString (""));
    }
}

TEST_F (ShellFixture, ElevenOrMoreButtonsMoveIntoRowsWideEnoughForTheirNames)
{
    // The list's area at the default window size: 800 pixels less the free 210 on the left, 100 high.
    const juce::Rectangle<int> area (0, 0, 590, 100);

    struct Row
    {
        int count, rows;
    };
    for (auto [count, rows] : { Row { 2, 1 }, Row { 3, 1 }, Row { 6, 1 }, Row { 7, 2 }, Row { 11, 2 }, Row { 12, 2 }, Row { 17, 3 } })
    {
        SCOPED_TRACE (count);
        const auto placed = DeviceListComponent::layOut (count, area);
        ASSERT_EQ (placed.size(), count);

        juce::Array<int> tops;
        for (int i = 0; i < count; ++i)
        {
            const auto& r = placed.getReference (i);
            EXPECT_TRUE (area.contains (r)) << r;
            EXPECT_GE (r.getWidth(), DeviceListComponent::minReadableWidth) << r;
            EXPECT_GE (r.getHeight(), rows < 3 ? 40 : 26) << r;
            tops.addIfNotAlreadyThere (r.getY());
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE (r.intersects (placed.getReference (j))) << r << " covers " << placed.getReference (j);

            // Left to right, the top row first.
            if (i > 0)
            {
                const auto& before = placed.getReference (i - 1);
                EXPECT_TRUE (r.getY() > before.getY() || (r.getY() == before.getY() && r.getX() > before.getX())) << i;
            }
        }
        EXPECT_EQ (tops.size(), rows);
        // The last button sits at the bottom right, as the single row's does.
        EXPECT_EQ (placed.getLast().getRight(), area.getRight() - (count <= 2 ? 10 : 3));
        EXPECT_EQ (placed.getLast().getBottom(), area.getBottom() - (count <= 2 ? 10 : 3));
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
          { { 5, 17, 90, 80 }, { 101, 17, 90, 80 }, { 197, 17, 90, 80 } } },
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
