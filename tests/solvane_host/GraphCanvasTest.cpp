/*
 * Drives the graph editor's canvas as a user would and checks both the picture and the graph
 * behind it. Tests add processors or connections to the document, wait for the canvas to follow,
 * then call the mouse and menu handlers of boxes, pins and wires directly with made-up events. The
 * canvas updates through posted messages, so a component may be looked up only after pumpUntil has
 * seen it appear. Points are passed around in canvas coordinates and converted for the component
 * that receives the event. One test without the fixture checks the embedded artwork that a box
 * draws.
 */
#include "HostFixture.h"
#include "PostedMessages.h"
#include "canvas/ConnectorComponent.h"
#include "canvas/PinComponent.h"
#include "canvas/PluginComponent.h"

#include "Velmont_PluginRes.h"

using namespace Solvane::Host;
using NodeID = juce::AudioProcessorGraph::NodeID;
using Panel = GraphEditorPanel;

// Opens a host window for each test and finds boxes, pins and wires in its canvas.
class GraphCanvasTest : public HostFixture
{
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        openHost();
        // A new graph holds two nodes, its MIDI input and its audio output. Waiting for both boxes
        // gives the tests a known start, which later node counts rely on.
        ASSERT_TRUE (pumpUntil ([this] { return canvas().getNumNodeComponents() == 2; }));
    }

    // Valid only once openHost has run, as this and document() dereference the host.
    GraphEditorPanel& canvas() { return *host->graphPanel; }
    PluginGraph& document() { return *host->graph; }

    // Null until the canvas has made the box, and again after the node is deleted, so wait with
    // showsBoxesOf before using the result.
    Panel::PluginComponent* box (const juce::AudioProcessorGraph::Node::Ptr& node)
    {
        return canvas().getComponentForPlugin (node->nodeID);
    }

    /** Waits for the canvas to show a box for each node: it follows the graph a message or two later. */
    bool showsBoxesOf (std::initializer_list<juce::AudioProcessorGraph::Node::Ptr> nodes)
    {
        return pumpUntil ([&]
        {
            // A null node, from an add that failed, keeps the condition false, so the caller gets
            // a failed wait rather than a crash.
            for (auto& node : nodes)
                if (node == nullptr || box (node) == nullptr)
                    return false;
            return true;
        });
    }

    /** Waits for the canvas to show a wire for each of the graph's connections, and no other. */
    bool showsTheGraphsWires()
    {
        return pumpUntil ([this]
        {
            const auto connections = document().graph.getConnections();
            // Equal numbers plus a wire found for each connection rule out a leftover wire as well
            // as a missing one.
            if (canvas().getNumConnectorComponents() != (int) connections.size())
                return false;
            for (auto& c : connections)
                if (canvas().getComponentForConnection (c) == nullptr)
                    return false;
            return true;
        });
    }

    // For MIDI pass channel 4096, the index JUCE gives a node's MIDI pin. Input and output pins
    // share channel numbers, so the direction is part of the search. The result is null when the
    // box has no such pin.
    Panel::PinComponent* pin (Panel::PluginComponent* b, bool isInput, int channel)
    {
        for (auto* p : b->pins)
            if (p->isInput == isInput && p->pinAddress.channelIndex == channel)
                return p;

        return nullptr;
    }

    juce::Point<float> centreOf (juce::Component& c) { return canvas().getLocalArea (&c, c.getLocalBounds()).getCentre().toFloat(); }

    // Builds an event for the given component from a point in canvas coordinates. For a drag the
    // press position is set 20 pixels up and to the left, so the event reports a distance of about
    // 28 pixels and is not taken for a click. Pass dragged as false for a press.
    juce::MouseEvent eventAt (juce::Component& origin, juce::Point<float> inCanvas, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                              int clicks = 1, bool dragged = true)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto local = origin.getLocalPoint (&canvas(), inCanvas);
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (source, local, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &origin, &origin, now,
                                 dragged ? local - juce::Point<float> (20.0f, 20.0f) : local, now, clicks, dragged);
    }

    /** Presses on a pin, drags to a point of the canvas and releases there. */
    void dragFromPinTo (Panel::PinComponent& from, juce::Point<float> to)
    {
        // Press, drag and release all go to the starting pin, as JUCE keeps sending a gesture to
        // the component where it began, whatever lies under the pointer.
        from.mouseDown (eventAt (from, centreOf (from), juce::ModifierKeys::leftButtonModifier, 1, false));
        from.mouseDrag (eventAt (from, to));
        from.mouseUp (eventAt (from, to));
        // The wait belongs to the gesture: after it, a test may compare wires with connections at
        // once.
        EXPECT_TRUE (showsTheGraphsWires()) << "the canvas never showed the graph's wires";
    }
};

TEST_F (GraphCanvasTest, PinsSpreadOverTheBoxWithEachLaterBusHalfASlotOn)
{
    auto synth = add (document(), "Two Bus Synth", { 0.5, 0.5 });
    auto midi = add (document(), "Midi Only", { 0.2, 0.5 });
    ASSERT_TRUE (showsBoxesOf ({ synth, midi }));
    auto* b = box (synth);
    ASSERT_NE (b, nullptr);

    // Pins are one slot apart, with an extra half slot where a new bus begins: 1 and 2 for the
    // first bus, 3.5 and 4.5 for the second, 6 for MIDI. In a box 130 pixels wide the third pin
    // would be centred at 130 * 3.5 / 6.5 = 70.
    const float expectedFractions[] { 1.0f, 2.0f, 3.5f, 4.5f, 6.0f };
    const int channels[] { 0, 1, 2, 3, 4096 };

    for (int i = 0; i < 5; ++i)
    {
        auto* p = pin (b, true, channels[i]);
        ASSERT_NE (p, nullptr) << channels[i];
        // The pin's left edge lies 8 pixels to the left of its slot, so the slot marks its centre.
        EXPECT_EQ (p->getX() + 8, b->proportionOfWidth (expectedFractions[i] / 6.5f)) << channels[i];
        EXPECT_EQ (p->getY(), 0);
    }

    auto* out = pin (b, false, 0);
    ASSERT_NE (out, nullptr);
    // Inputs sit on the top edge and outputs on the bottom edge.
    EXPECT_EQ (out->getBottom(), b->getHeight());

    auto* only = box (midi);
    // The pin is read by index next, so a wrong count has to stop the test here.
    ASSERT_EQ (only->pins.size(), 1);
    EXPECT_EQ (only->pins[0]->getBounds().getCentreX(), only->getWidth() / 2);

    EXPECT_EQ (pin (b, true, 4096)->getTooltip(), "MIDI Input");
    EXPECT_EQ (pin (b, true, 2)->getTooltip(), "Input #1: L") << "the wrapper's second input bus (JUCE names it), its left channel";
}

TEST_F (GraphCanvasTest, BoxesSizeToTheirNames)
{
    auto longName = add (document(), "A Processor With A Name So Long That No Box Could Hold It On One Line", { 0.5, 0.5 });
    auto velmont = add (document(), "Velmont", { 0.3, 0.3 });
    ASSERT_TRUE (showsBoxesOf ({ longName, velmont }));

    // Two widths are fixed here: 316 for a name too long for one line, and 200 for the box with
    // artwork. The height is 100 in both cases.
    EXPECT_EQ (box (longName)->getWidth(), 316);
    EXPECT_EQ (box (longName)->getHeight(), 100);
    EXPECT_EQ (box (velmont)->getWidth(), 200);
    EXPECT_EQ (box (velmont)->getHeight(), 100);
    EXPECT_TRUE (box (velmont)->hasArtwork);
    // The proportion alone cannot tell the embedded pictures apart: 1259 / 449 is 2.804 and 5242 /
    // 1868 is 2.806. The exact size checked next does.
    EXPECT_NEAR ((double) box (velmont)->artwork.getWidth() / box (velmont)->artwork.getHeight(), 2.8, 0.05);
    EXPECT_EQ (box (velmont)->artwork.getBounds(), juce::Rectangle<int> (1259, 449)) << "the embedded 72-dpi picture";
}

// Needs no host window: it reads the resource tables and decodes what they hold.
TEST (VelmontArtworkTest, TheEmbeddedArtworkHoldsItsThreeFormsInOrder)
{
    struct Row
    {
        const char* symbol;
        const char* file;
        int width, height; // pixels, or the vector drawing's view box
    };

    const Row rows[] { { "Velmont_plugin_serigraphy_background_svg", "Velmont_plugin_serigraphy_background.svg", 1258, 448 },
                       { "Velmont_plugin_serigraphy_background_300_png", "Velmont_plugin_serigraphy_background_300.png", 5242, 1868 },
                       { "Velmont_plugin_serigraphy_background_72_png", "Velmont_plugin_serigraphy_background_72.png", 1259, 449 } };

    // Stops here on a different size, because the loop indexes both name tables up to 2.
    ASSERT_EQ (Velmont_PluginRes::namedResourceListSize, 3);
    const char* symbols[] { Velmont_PluginRes::Velmont_plugin_serigraphy_background_svg,
                            Velmont_PluginRes::Velmont_plugin_serigraphy_background_300_png,
                            Velmont_PluginRes::Velmont_plugin_serigraphy_background_72_png };

    for (int i = 0; i < 3; ++i)
    {
        const auto& row = rows[i];
        SCOPED_TRACE (row.symbol);
        EXPECT_STREQ (Velmont_PluginRes::namedResourceList[i], row.symbol);
        EXPECT_STREQ (Velmont_PluginRes::originalFilenames[i], row.file);
        // Looked up by its text, also from a copy of it.
        EXPECT_STREQ (Velmont_PluginRes::getNamedResourceOriginalFilename (juce::String (row.symbol).toRawUTF8()), row.file);

        int size = 0;
        const auto* data = Velmont_PluginRes::getNamedResource (row.symbol, size);
        // Compares addresses, not contents: the lookup has to return the embedded array itself.
        ASSERT_EQ (data, symbols[i]);
        ASSERT_GT (size, 0);

        if (juce::String (row.file).endsWith (".svg"))
        {
            // The size is passed along so that reading ends with the resource and does not depend
            // on a closing zero.
            const auto svg = juce::parseXML (juce::String::fromUTF8 (data, size));
            ASSERT_NE (svg, nullptr);
            EXPECT_EQ (svg->getTagName(), "svg");
            // For the drawing the size is that of its view box, since a vector has no pixels to
            // count.
            EXPECT_EQ (svg->getStringAttribute ("viewBox"), "0 0 " + juce::String (row.width) + " " + juce::String (row.height));
            EXPECT_NE (juce::Drawable::createFromSVG (*svg), nullptr);
        }
        else
        {
            // JUCE picks the decoder from the data itself, so a resource that is not a readable
            // image gives an invalid picture with a width of 0.
            const auto picture = juce::ImageFileFormat::loadFrom (data, (size_t) size);
            EXPECT_EQ (picture.getWidth(), row.width);
            EXPECT_EQ (picture.getHeight(), row.height);
            EXPECT_TRUE (picture.hasAlphaChannel());
        }
    }

    // A part of a name and a name that differs in its first letter's case both miss: the lookup
    // takes the exact symbol.
    for (const char* unknown : { "", "Velmont", "velmont_plugin_serigraphy_background_72_png" })
    {
        // Starts at 99 so that the 0 afterwards shows the lookup wrote it, and not that it was
        // left alone.
        int size = 99;
        EXPECT_EQ (Velmont_PluginRes::getNamedResource (unknown, size), nullptr) << unknown;
        EXPECT_EQ (size, 0);
        EXPECT_EQ (Velmont_PluginRes::getNamedResourceOriginalFilename (unknown), nullptr);
    }

    // A null name is an ordinary miss for the lookup, with the same null result and zero size.
    int size = 99;
    EXPECT_EQ (Velmont_PluginRes::getNamedResource (nullptr, size), nullptr);
    EXPECT_EQ (size, 0);
}

TEST_F (GraphCanvasTest, OutputToInputDragsConnectAndOthersDoNot)
{
    // The same processor is added twice, so a refused connection comes from the direction of the
    // pins and not from differing channels.
    auto effect = add (document(), "Test Effect", { 0.3, 0.3 });
    auto other = add (document(), "Test Effect", { 0.7, 0.6 });
    ASSERT_TRUE (showsBoxesOf ({ effect, other }));
    auto& g = document().graph;

    // Output onto output: nothing.
    dragFromPinTo (*pin (box (effect), false, 0), centreOf (*pin (box (other), false, 0)));
    EXPECT_TRUE (g.getConnections().empty());

    // Input onto input: nothing.
    dragFromPinTo (*pin (box (effect), true, 0), centreOf (*pin (box (other), true, 1)));
    EXPECT_TRUE (g.getConnections().empty());

    // Output onto input: one audio wire, green.
    dragFromPinTo (*pin (box (effect), false, 1), centreOf (*pin (box (other), true, 0)));
    // The size is asserted because the next line reads the first connection.
    ASSERT_EQ (g.getConnections().size(), 1u);
    // The drag began at output 1 and ended on input 0, so a 1 here shows that source and
    // destination were not swapped.
    EXPECT_EQ (g.getConnections()[0].source.channelIndex, 1);
    EXPECT_EQ (canvas().getNumConnectorComponents(), 1);

    // From an input back to an output works as well.
    dragFromPinTo (*pin (box (other), true, 1), centreOf (*pin (box (effect), false, 0)));
    // The drag ran from input to output, and the count shows that the canvas turned the two ends
    // round to make a valid connection.
    EXPECT_EQ (g.getConnections().size(), 2u);

    // Dropped on empty canvas: nothing.
    dragFromPinTo (*pin (box (effect), false, 0), { 5.0f, 300.0f });
    EXPECT_EQ (g.getConnections().size(), 2u);
    // The half-made wire has to go even when the drop connects nothing, or it would be left
    // hanging on the canvas.
    EXPECT_EQ (canvas().getDraggedConnector(), nullptr);
}

TEST_F (GraphCanvasTest, WiresAreRedForMidiAndGreenForAudio)
{
    auto through = add (document(), "Midi Through", { 0.3, 0.4 });
    auto effect = add (document(), "Test Effect", { 0.6, 0.5 });
    auto& g = document().graph;
    // Node 1 is the graph's MIDI input and node 2 its audio output, both there from the start. The
    // graph is changed directly, without a drag, so the wires appear later and are waited for.
    ASSERT_TRUE (g.addConnection ({ { NodeID { 1 }, 4096 }, { through->nodeID, 4096 } }));
    ASSERT_TRUE (g.addConnection ({ { effect->nodeID, 0 }, { NodeID { 2 }, 0 } }));
    ASSERT_TRUE (pumpUntil ([this] { return canvas().getNumConnectorComponents() == 2; }));

    for (int i = 0; i < canvas().getNumConnectorComponents(); ++i)
    {
        auto* wire = canvas().getConnectorComponent (i);
        // Paints the wire alone into an image at its own size, so boxes and other wires add no
        // pixels.
        auto image = wire->createComponentSnapshot (wire->getLocalBounds(), true, 1.0f);
        const bool midi = wire->connection.source.isMIDI();

        // Counts clearly coloured, nearly opaque pixels. Soft edges are left out by the alpha
        // limit, which allows the wrong colour to be checked for exactly 0.
        int red = 0, green = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                if (c.getAlpha() > 200 && c.getRed() > 200 && c.getGreen() < 60)
                    ++red;
                if (c.getAlpha() > 200 && c.getGreen() > 100 && c.getRed() < 60)
                    ++green;
            }

        // More than 20 pixels are asked for, so a stray dot does not pass for a wire.
        EXPECT_GT (midi ? red : green, 20) << (midi ? "MIDI wire" : "audio wire");
        EXPECT_EQ (midi ? green : red, 0);

        // A press within 7 pixels of an end belongs to the pin under it.
        juce::Point<float> s, d;
        wire->getPoints (s, d);
        // getPoints answers in canvas coordinates, so the wire's position is subtracted to get a
        // local point. The point is 3 pixels above the destination end, inside the 7 pixels left
        // to the pin.
        const auto nearEnd = (d - wire->getPosition().toFloat()).translated (0.0f, -3.0f).toInt();
        EXPECT_FALSE (wire->hitTest (nearEnd.x, nearEnd.y));
        // Halfway between the ends is a point on the wire itself, so there the wire has to take
        // the press.
        const auto middle = ((s + d) * 0.5f - wire->getPosition().toFloat()).toInt();
        EXPECT_TRUE (wire->hitTest (middle.x, middle.y));
    }
}

TEST_F (GraphCanvasTest, APulledWireDroppedOnEmptyCanvasIsDeletedAndOnAnotherInputReRouted)
{
    auto effect = add (document(), "Test Effect", { 0.3, 0.3 });
    auto other = add (document(), "Test Effect", { 0.7, 0.6 });
    auto& g = document().graph;
    ASSERT_TRUE (g.addConnection ({ { effect->nodeID, 0 }, { other->nodeID, 0 } }));
    ASSERT_TRUE (pumpUntil ([this] { return canvas().getNumConnectorComponents() == 1; }));

    // Takes the first wire by its destination end and drops it at a point of the canvas. The
    // canvas must show that wire before the call.
    auto pull = [this] (juce::Point<float> to)
    {
        auto* wire = canvas().getConnectorComponent (0);
        juce::Point<float> s, d;
        wire->getPoints (s, d);
        // Four fifths of the way along, the press is nearer the destination, so that end comes
        // loose and the source stays. It also has to miss the 7 pixels kept for the pin: a fifth
        // of the length exceeds 7 once the ends are more than 35 pixels apart.
        const auto nearDestination = s + (d - s) * 0.8f;
        wire->mouseDown (eventAt (*wire, nearDestination, juce::ModifierKeys::leftButtonModifier, 1, false));
        wire->mouseDrag (eventAt (*wire, nearDestination + juce::Point<float> (10.0f, 10.0f)));
        // From here the wire is the canvas's dragged wire; its release ends the drag.
        auto* dragged = canvas().getDraggedConnector();
        // Leaves the lambda, not the test, and guards the two calls that follow.
        ASSERT_NE (dragged, nullptr);
        // The rest of the gesture goes to the dragged wire and no longer to the one that was
        // pressed.
        dragged->mouseDrag (eventAt (*dragged, to));
        dragged->mouseUp (eventAt (*dragged, to));
        EXPECT_TRUE (showsTheGraphsWires()) << "the canvas never showed the graph's wires";
    };

    pull (centreOf (*pin (box (other), true, 1)));
    ASSERT_EQ (g.getConnections().size(), 1u);
    EXPECT_EQ (g.getConnections()[0].source, (juce::AudioProcessorGraph::NodeAndChannel { effect->nodeID, 0 })) << "keeps its source";
    // The destination moved from channel 0 to 1 while the count stayed at one: the wire was moved,
    // not copied.
    EXPECT_EQ (g.getConnections()[0].destination.channelIndex, 1);
    // The next pull takes wire 0 from the canvas, so it has to be there again first.
    ASSERT_TRUE (pumpUntil ([this] { return canvas().getNumConnectorComponents() == 1; }));

    pull ({ 10.0f, 250.0f });
    EXPECT_TRUE (g.getConnections().empty());
    EXPECT_TRUE (pumpUntil ([this] { return canvas().getNumConnectorComponents() == 0; }));
}

TEST_F (GraphCanvasTest, TheNodeMenuActsOnItsNode)
{
    auto effect = add (document(), "Test Effect", { 0.3, 0.3 });
    auto& g = document().graph;
    // The wire to the audio output gives the disconnect choice something to remove.
    ASSERT_TRUE (g.addConnection ({ { effect->nodeID, 0 }, { NodeID { 2 }, 0 } }));
    ASSERT_TRUE (showsBoxesOf ({ effect }));
    ASSERT_TRUE (showsTheGraphsWires());
    auto* b = box (effect);

    b->showPopupMenu();
    // The box keeps its menu, which lets the test read the items without clicking on screen.
    ASSERT_NE (b->nodeMenu, nullptr);
    // Numbers are joined with the texts because handleMenuResult acts on the number: a renumbered
    // item would do the wrong thing under the right name.
    juce::StringArray items;
    for (juce::PopupMenu::MenuItemIterator it (*b->nodeMenu); it.next();)
        items.add (it.getItem().isSeparator ? "-" : juce::String (it.getItem().itemID) + " " + it.getItem().text);

    EXPECT_EQ (items.joinIntoString ("|"),
               "1 Delete this filter|2 Disconnect all pins|3 Toggle Bypass|-|10 Show plugin GUI|11 Show all programs|"
               "12 Show all parameters|13 Show debug log|-|20 Configure Audio I/O|21 Test state save/load");
    juce::PopupMenu::dismissAllActiveMenus();
    // The dismissed menu answers with a posted message: it has had its say before the choices below are made.
    ASSERT_TRUE (handlePostedMessages());

    // Choices are passed in by number, as the menu would report them. 12 opens the generic
    // parameter window, which is left open so that the deletion below has a window to close.
    b->handleMenuResult (12);
    EXPECT_EQ (document().getNumOpenWindows(), 1);
    EXPECT_EQ (document().getOpenWindow (0)->getType(), PluginWindow::Type::Generic);

    // Removes the wires but keeps the node, which the next choice still needs.
    b->handleMenuResult (2);
    EXPECT_TRUE (g.getConnections().empty());

    b->handleMenuResult (1);
    // The test's own node pointer is reference-counted, so its ID can still be read after the
    // graph has let the node go.
    EXPECT_EQ (g.getNodeForId (effect->nodeID), nullptr);
    // The box and the parameter window follow the deletion by posted messages. From here b may
    // point to a deleted box and must not be used.
    EXPECT_TRUE (pumpUntil ([&] { return canvas().getComponentForPlugin (effect->nodeID) == nullptr && document().getNumOpenWindows() == 0; }));
}

TEST_F (GraphCanvasTest, BypassFromHalfWayGoesActiveThenBypassed)
{
    auto node = add (document(), "Bypassable", { 0.4, 0.4 });
    ASSERT_TRUE (showsBoxesOf ({ node }));
    auto* b = box (node);
    auto* parameter = node->getProcessor()->getBypassParameter();
    ASSERT_NE (parameter, nullptr);
    // The parameter starts halfway, a value that is neither on nor off, and the box counts it as
    // bypassed. That decides where the first toggle goes.
    EXPECT_FLOAT_EQ (parameter->getValue(), 0.5f);
    EXPECT_TRUE (b->isBypassed());

    // Toggling works from the state the box reports: 0.5 counts as bypassed, so the first choice
    // goes to 0 and the second to 1. Simply inverting the value would give 0.5 again and change
    // nothing.
    b->handleMenuResult (3);
    EXPECT_FLOAT_EQ (parameter->getValue(), 0.0f);
    EXPECT_FALSE (node->isBypassed());

    b->handleMenuResult (3);
    EXPECT_FLOAT_EQ (parameter->getValue(), 1.0f);
    EXPECT_TRUE (node->isBypassed());
}

TEST_F (GraphCanvasTest, TheAudioOutputBoxStaysWhereItIsButTheDragCountsAsAChange)
{
    // Opening the host may still be marking the document as changed. Without this wait the last
    // check could pass on an old mark.
    ASSERT_TRUE (pumpUntil ([this] { return ! document().hasChangedSinceSaved(); }));
    // The 1 is a position in the node list, not a node ID: it is the second node, the audio
    // output.
    auto output = document().graph.getNode (1);
    auto* b = canvas().getComponentForPlugin (output->nodeID);
    const auto before = b->getPosition();

    b->mouseDown (eventAt (*b, b->getBounds().getCentre().toFloat(), juce::ModifierKeys::leftButtonModifier, 1, false));
    // The target is taken from the box's present bounds. If the box moved on the drag, the release
    // would move it further, and the comparison below would fail.
    b->mouseDrag (eventAt (*b, b->getBounds().getCentre().toFloat() + juce::Point<float> (-100.0f, -100.0f)));
    b->mouseUp (eventAt (*b, b->getBounds().getCentre().toFloat() + juce::Point<float> (-100.0f, -100.0f)));

    EXPECT_EQ (b->getPosition(), before);
    // The position is unchanged and the document still reports a change, so the mark comes from
    // the gesture and not from a real move.
    EXPECT_TRUE (document().hasChangedSinceSaved());
}

TEST_F (GraphCanvasTest, DeletingANodeTakesItsBoxAndWiresAndLeavesTheOthers)
{
    auto effect = add (document(), "Test Effect", { 0.3, 0.3 });
    auto other = add (document(), "Test Effect", { 0.7, 0.6 });
    auto& g = document().graph;
    ASSERT_TRUE (g.addConnection ({ { effect->nodeID, 0 }, { other->nodeID, 0 } }));
    // A wire needs both its boxes, so waiting for it also makes box (other) ready for the next
    // line.
    ASSERT_TRUE (pumpUntil ([this] { return canvas().getNumConnectorComponents() == 1; }));
    const auto otherPosition = box (other)->getPosition();

    // Removing a node from a JUCE graph also removes its connections, so the wire has to go
    // without being disconnected first.
    g.removeNode (effect->nodeID);
    // Three boxes are left: the two the graph starts with and the other effect.
    ASSERT_TRUE (pumpUntil ([this] { return canvas().getNumNodeComponents() == 3 && canvas().getNumConnectorComponents() == 0; }));
    EXPECT_EQ (box (other)->getPosition(), otherPosition);
}

TEST_F (GraphCanvasTest, TheBackgroundMenuOffersTheWindowsPlugInsAndAddsTheChoiceAtTheClick)
{
    canvas().showPopupMenu ({ 200, 150 });
    auto* menu = canvas().getBackgroundMenu();
    ASSERT_NE (menu, nullptr);

    juce::StringArray items;
    for (juce::PopupMenu::MenuItemIterator it (*menu); it.next();)
        if (it.getItem().itemID > 0)
            items.add (it.getItem().text);

    // Stops on a shorter menu, since the first two items are read by index.
    ASSERT_GE (items.size(), 3);
    EXPECT_EQ (items[0], "MIDI Input [ I/O devices ]");
    EXPECT_EQ (items[1], "Audio Output [ I/O devices ]");
    juce::PopupMenu::dismissAllActiveMenus();
    // The dismissed menu answers with a posted message: it has had its say before the choices below are made.
    ASSERT_TRUE (handlePostedMessages());

    // Item 3 is the first built-in after the graph's input and output: it lands on the click.
    const auto before = document().graph.getNumNodes();
    // JUCE reports 0 when a menu is closed without a choice. It is sent first, so a node added for
    // it would push the count past before + 1.
    canvas().handleBackgroundMenuResult (0, { 200, 150 });
    canvas().handleBackgroundMenuResult (3, { 200, 150 });
    ASSERT_TRUE (pumpUntil ([&] { return document().graph.getNumNodes() == before + 1; }));
    // New nodes go to the end of the graph's list, so the last one is the node just added.
    auto added = document().graph.getNodes().getLast();
    EXPECT_EQ (added->getProcessor()->getName(), "Sine Wave Synth");
    // Positions are stored as a fraction of the canvas size, so the click at 200 by 150 is divided
    // by the present width and height.
    EXPECT_DOUBLE_EQ ((double) added->properties["x"], 200.0 / canvas().getWidth());
    EXPECT_DOUBLE_EQ ((double) added->properties["y"], 150.0 / canvas().getHeight());

    // A canvas without a host window above it shows nothing.
    GraphEditorPanel loose (document());
    // The menu object still exists here, but it is empty because there is no window to supply the
    // plug-ins.
    loose.showPopupMenu ({ 10, 10 });
    ASSERT_NE (loose.getBackgroundMenu(), nullptr);
    EXPECT_EQ (loose.getBackgroundMenu()->getNumItems(), 0);
}
