/*
 * Builds the panel where tool, effect, colour, brightness, scrolling text and saving are chosen,
 * and reports the choices through callbacks. Three linked values drive it: selectedTool,
 * selectedEffect and selectedColour. setTool and setEffect store theirs, then
 * refreshColourControls decides whether a free colour is still allowed or has to snap to the
 * palette. colourChosen handles a colour picked in the panel and calls back, while setColour shows
 * a given colour and stays silent.
 */
#include "BelugaOperationContent.h"

namespace Solvane
{
namespace
{
const juce::Colour amber (0xFFFFB608);

// Buttons of one group exclude each other among siblings, so tools and effects need different
// group numbers.
void styleToggle (juce::TextButton& b, int group)
{
    b.setClickingTogglesState (true);
    b.setRadioGroupId (group);
    b.setColour (juce::TextButton::buttonOnColourId, amber);
    b.setColour (juce::TextButton::textColourOnId, juce::Colours::black);
    b.setColour (juce::TextButton::textColourOffId, amber);
}

void styleAction (juce::TextButton& b)
{
    b.setColour (juce::TextButton::textColourOnId, amber);
    b.setColour (juce::TextButton::textColourOffId, amber);
}
} // namespace

BelugaOperationContent::BelugaOperationContent()
{
    const char* sections[] = { "TOOL", "EFFECT", "COLOUR", "GLOBAL BRIGHTNESS", "SCROLLING TEXT", "SAVE TO DEVICE MEMORY" };
    juce::Label* labels[] = { &toolLabel, &effectLabel, &colourLabel, &brightnessLabel, &textLabel, &saveLabel };
    for (int i = 0; i < 6; ++i)
    {
        labels[i]->setText (sections[i], juce::dontSendNotification);
        labels[i]->setFont (juce::Font (15.0f, juce::Font::bold));
        labels[i]->setColour (juce::Label::textColourId, amber);
        addAndMakeVisible (*labels[i]);
    }

    // The order here is tied to BelugaFillTool: the index is cast to the enum on a click, and
    // setTool casts it back to find the button. The effects below follow the same rule with
    // BelugaFillEffect.
    const char* tools[] = { "Paint", "Fill Row", "Fill Column", "Fill All", "Pick", "Erase" };
    for (int i = 0; i < 6; ++i)
    {
        toolButtons[i].setButtonText (tools[i]);
        styleToggle (toolButtons[i], 0x4C01);
        // Turning the others of the radio group off calls their onClick too: only the one now on counts.
        toolButtons[i].onClick = [this, i] { if (toolButtons[i].getToggleState()) setTool ((BelugaFillTool) i); };
        addAndMakeVisible (toolButtons[i]);
    }

    const char* effects[] = { "Static", "Flash", "Pulse" };
    for (int i = 0; i < 3; ++i)
    {
        effectButtons[i].setButtonText (effects[i]);
        styleToggle (effectButtons[i], 0x4C02);
        effectButtons[i].onClick = [this, i] { if (effectButtons[i].getToggleState()) setEffect ((BelugaFillEffect) i); };
        addAndMakeVisible (effectButtons[i]);
    }
    toolButtons[0].setToggleState (true, juce::dontSendNotification);
    effectButtons[0].setToggleState (true, juce::dontSendNotification);

    // An index of 0 or more tells colourChosen that the colour came from the palette; the picker
    // passes -1.
    palette.onColourSelected = [this] (int index) { colourChosen (belugaPaletteColour (index), index); };
    picker.onColourPicked = [this] (juce::Colour c) { colourChosen (c, -1); };
    addAndMakeVisible (palette);
    addAndMakeVisible (picker);

    brightness.setSliderStyle (juce::Slider::LinearHorizontal);
    brightness.setRange (0.0, 100.0, 1.0);
    brightness.setValue (100.0, juce::dontSendNotification);
    brightness.setTextValueSuffix ("%");
    brightness.setTextBoxStyle (juce::Slider::TextBoxRight, false, 52, 20);
    // The range moves in whole steps, so the cast to int drops nothing.
    brightness.onValueChange = [this]
    {
        if (onBrightnessChanged != nullptr)
            onBrightnessChanged ((int) brightness.getValue());
    };
    addAndMakeVisible (brightness);

    // Allows the 95 characters from space to tilde, and at most 30 of them in the text.
    juce::String printable;
    for (int c = 0x20; c <= 0x7E; ++c)
        printable << juce::String::charToString ((juce::juce_wchar) c);
    scrollingText.setMultiLine (false, true);
    scrollingText.setInputRestrictions (30, printable);
    scrollingText.setTextToShowWhenEmpty ("Enter scrolling text...", juce::Colours::grey);
    scrollingText.setColour (juce::TextEditor::outlineColourId, amber);
    scrollingText.setColour (juce::TextEditor::focusedOutlineColourId, amber);
    addAndMakeVisible (scrollingText);

    for (auto* b : { &playOnceButton, &playLoopButton, &stopButton, &saveUser1Button, &saveUser2Button })
    {
        styleAction (*b);
        addAndMakeVisible (*b);
    }
    // Callbacks are tested on the click and not here, because the owner can assign them only once
    // the panel exists. The flag is true for looping.
    playOnceButton.onClick = [this] { if (onScrollingTextPlay != nullptr) onScrollingTextPlay (scrollingText.getText(), false); };
    playLoopButton.onClick = [this] { if (onScrollingTextPlay != nullptr) onScrollingTextPlay (scrollingText.getText(), true); };
    stopButton.onClick = [this] { if (onScrollingTextStop != nullptr) onScrollingTextStop(); };
    saveUser1Button.onClick = [this] { if (onSaveToUser != nullptr) onSaveToUser (1); };
    saveUser2Button.onClick = [this] { if (onSaveToUser != nullptr) onSaveToUser (2); };

    description.setMultiLine (true, true);
    description.setReadOnly (true);
    description.setCaretVisible (false);
    description.setScrollbarsShown (false);
    description.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    description.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    description.setColour (juce::TextEditor::textColourId, juce::Colours::lightgrey);
    description.setFont (12.0f);
    // The multiplication sign is added by its code point, since a juce::String made from a char
    // literal expects plain ASCII.
    description.setText (juce::String ("Imports the current 8") + juce::String::charToString ((juce::juce_wchar) 0x00D7)
                         + "8 colours into a USER preset so they survive a power cycle.");
    addAndMakeVisible (description);

    setColour (juce::Colours::red);
}

void BelugaOperationContent::colourChosen (juce::Colour colour, int paletteIndex)
{
    selectedColour = colour;
    // The control that was not used is brought into line: a palette choice is shown in the picker,
    // and a picked colour clears the palette's highlight.
    if (paletteIndex >= 0)
        picker.showColour (colour);
    else
    {
        palette.selectedIndex = -1;
        palette.repaint();
    }
    if (onColourChanged != nullptr)
        onColourChanged (colour);
}

void BelugaOperationContent::setColour (juce::Colour colour)
{
    selectedColour = colour;
    picker.showColour (colour);
    // Starts from no highlight, then takes the first of the 128 entries with equal red, green and
    // blue. Alpha plays no part, and a colour outside the palette leaves -1.
    palette.selectedIndex = -1;
    for (int i = 0; i < 128; ++i)
    {
        const auto p = belugaPaletteColour (i);
        if (p.getRed() == colour.getRed() && p.getGreen() == colour.getGreen() && p.getBlue() == colour.getBlue())
        {
            palette.selectedIndex = i;
            break;
        }
    }
    palette.repaint();
}

void BelugaOperationContent::setTool (BelugaFillTool tool)
{
    selectedTool = tool;
    // Setting the button without a notification keeps its onClick from calling setTool again.
    toolButtons[(int) tool].setToggleState (true, juce::dontSendNotification);

    // Paint, Fill Row and Fill Column allow all three effects, Fill All just Static, and Pick and
    // Erase none.
    const bool allEffects = tool == BelugaFillTool::Paint || tool == BelugaFillTool::FillRow || tool == BelugaFillTool::FillColumn;
    effectButtons[0].setEnabled (allEffects || tool == BelugaFillTool::FillAll);
    effectButtons[1].setEnabled (allEffects);
    effectButtons[2].setEnabled (allEffects);

    // Fill All cannot keep Flash or Pulse, so the effect falls back to Static. Listeners hear of
    // the new effect before the new tool.
    if (tool == BelugaFillTool::FillAll && selectedEffect != BelugaFillEffect::Static)
    {
        effectButtons[0].setToggleState (true, juce::dontSendNotification);
        selectedEffect = BelugaFillEffect::Static;
        refreshColourControls();
        if (onEffectChanged != nullptr)
            onEffectChanged (BelugaFillEffect::Static);
    }

    refreshColourControls();
    if (onToolChanged != nullptr)
        onToolChanged (tool);
}

void BelugaOperationContent::setEffect (BelugaFillEffect effect)
{
    selectedEffect = effect;
    effectButtons[(int) effect].setToggleState (true, juce::dontSendNotification);
    refreshColourControls();
    if (onEffectChanged != nullptr)
        onEffectChanged (effect);
}

// With Static and a tool other than Fill All, the picker is enabled and the colour stays as it is.
// Otherwise the picker is locked, the colour moves to its nearest palette entry, and
// onColourChanged fires even if that is the same colour.
void BelugaOperationContent::refreshColourControls()
{
    if (selectedTool != BelugaFillTool::FillAll)
    {
        picker.setEnabled (selectedEffect == BelugaFillEffect::Static);
        if (selectedEffect == BelugaFillEffect::Static)
            return;
    }

    // Flash, Pulse and Fill All carry a palette index: the colour shown is the one that will light.
    picker.setEnabled (false);
    const int index = nearestPaletteIndex (selectedColour);
    // The exact colour is replaced, not set aside: going back to Static keeps the palette colour.
    selectedColour = belugaPaletteColour (index);
    palette.selectedIndex = index;
    palette.repaint();
    picker.showColour (selectedColour);
    if (onColourChanged != nullptr)
        onColourChanged (selectedColour);
}

void BelugaOperationContent::resized()
{
    const int w = getWidth();
    const int inner = juce::jmax (0, w - 24);
    int y = 12;
    // Hands out strips from the top down and clips each to the height left, so controls that no
    // longer fit shrink to zero height.
    auto take = [&] (int height, int below)
    {
        const int h = juce::jlimit (0, juce::jmax (0, getHeight() - y), height);
        juce::Rectangle<int> r (12, y, inner, h);
        y += h + below;
        return r;
    };
    auto row = [&] (juce::Rectangle<int> r, std::initializer_list<juce::Component*> items)
    {
        const int n = (int) items.size();
        // At a width of 300, inner is 276: three buttons get (276 - 16) / 3 = 86 each, two get
        // 134.
        const int b = (inner - 8 * (n - 1)) / n;
        int x = r.getX();
        for (auto* c : items)
        {
            c->setBounds (x, r.getY(), juce::jmax (0, b), r.getHeight());
            x += b + 8;
        }
    };

    toolLabel.setBounds (take (18, 4));
    row (take (28, 6), { &toolButtons[0], &toolButtons[1], &toolButtons[2] });
    row (take (28, 14), { &toolButtons[3], &toolButtons[4], &toolButtons[5] });
    effectLabel.setBounds (take (18, 4));
    row (take (28, 14), { &effectButtons[0], &effectButtons[1], &effectButtons[2] });
    colourLabel.setBounds (take (18, 4));
    // Both sizes are multiples of inner / 16, so the area divides into 16 by 8 squares: an inner
    // width of 276 yields 272 by 136, or 17 to a square, if the height left allows it.
    palette.setBounds (take ((inner / 2) / 8 * 8, 8).withWidth (inner / 16 * 16));
    picker.setBounds (take (84, 14));
    brightnessLabel.setBounds (take (18, 4));
    brightness.setBounds (take (28, 14));
    textLabel.setBounds (take (18, 4));
    scrollingText.setBounds (take (28, 6));
    row (take (28, 14), { &playOnceButton, &playLoopButton, &stopButton });
    saveLabel.setBounds (take (18, 4));
    description.setBounds (take (44, 6));
    // At a width of 300 the last strip ends at y 700; a lower panel loses this row first.
    row (take (28, 0), { &saveUser1Button, &saveUser2Button });
}
} // namespace Solvane
