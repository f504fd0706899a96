#include "MessageBoxWindow.h"

#include "MainWindowArea.h"
#include "MessageFitter.h"
#include "WindowCloser.h"

#include <algorithm>
#include <vector>

namespace Solvane
{
namespace
{
    // JUCE's alert window: its margins and the room its icon takes left of the title.
    constexpr int edgeGap = 10;
    constexpr int iconSpace = 80;
    constexpr int minimumWidth = 350;
    // Between the text and the buttons, and below the buttons.
    constexpr int buttonGap = 14;
    // The icon's side, and its margin within the room JUCE leaves for it.
    constexpr int iconSide = 56;
    constexpr int iconMargin = (iconSpace - iconSide) / 2;

    // JUCE's newer look draws the title lower and further left than its older one.
    bool isNewerLook (juce::LookAndFeel& lf) { return dynamic_cast<juce::LookAndFeel_V4*> (&lf) != nullptr; }
    int titleTopOf (juce::LookAndFeel& lf) { return isNewerLook (lf) ? 30 : edgeGap; }

    /** The box's buttons, left to right as JUCE placed them. */
    std::vector<juce::Component*> buttonsOf (juce::Component& box)
    {
        std::vector<juce::Component*> buttons;
        for (auto* child : box.getChildren())
            if (dynamic_cast<juce::Button*> (child) != nullptr)
                buttons.push_back (child);
        std::stable_sort (buttons.begin(), buttons.end(), [] (auto* a, auto* b) { return a->getX() < b->getX(); });
        return buttons;
    }
} // namespace

MessageBoxWindow::MessageBoxWindow (const juce::String& title, const juce::String& messageText, juce::MessageBoxIconType icon)
    : juce::AlertWindow (title, {}, icon), message (messageText)
{
    setDescription (title + ". " + message);

    // The lines are already fitted: wrapping them again would leave one word alone on a line.
    text.setMultiLine (true, false);
    text.setReadOnly (true);
    text.setScrollbarsShown (true);
    text.setCaretVisible (false);
    text.setPopupMenuEnabled (false);
    // The buttons keep the keys: Return and Escape answer the box wherever the person clicked in it.
    text.setWantsKeyboardFocus (false);
    text.setMouseClickGrabsKeyboardFocus (false);
    text.setBorder ({});
    text.setIndents (0, 0);
    addAndMakeVisible (text);
}

std::unique_ptr<MessageBoxWindow> MessageBoxWindow::create (juce::MessageBoxIconType icon, const juce::String& title,
                                                            const juce::String& message, const juce::StringArray& buttonTexts)
{
    auto box = std::make_unique<MessageBoxWindow> (title, message, icon);

    if (buttonTexts.size() == 1)
    {
        box->addButton (buttonTexts[0], 0, juce::KeyPress (juce::KeyPress::escapeKey), juce::KeyPress (juce::KeyPress::returnKey));
    }
    else
    {
        // The last answer keeps what the person has: it alone takes Return and Escape and holds the focus, so no
        // key pressed without a look at the box destroys anything. The others answer a click, or Tab then Return.
        const auto last = buttonTexts.size() - 1;
        for (int i = 0; i < last; ++i)
            box->addButton (buttonTexts[i], buttonTexts.size() == 2 ? 1 : i + 1);
        box->addButton (buttonTexts[last], 0, juce::KeyPress (juce::KeyPress::escapeKey), juce::KeyPress (juce::KeyPress::returnKey));
        box->keepingButton = buttonTexts[last];
    }

    // Over a window kept on top, as JUCE's own boxes come: else the box would show behind it.
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window != nullptr && window->isAlwaysOnTop() && window->isShowing())
            box->setAlwaysOnTop (true);

    box->fitToMainWindowArea();
    return box;
}

void MessageBoxWindow::visibilityChanged()
{
    juce::AlertWindow::visibilityChanged();

    // The expose a window gets when one over it goes is not always painted once a box's own loop runs: the
    // part it lay over would keep the gone window's picture until the box closed.
    if (isVisible())
        WindowCloser::repaintAll();
}

juce::Button* MessageBoxWindow::getDefaultButton() const
{
    if (keepingButton.isEmpty())
        return nullptr;
    for (auto* child : getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == keepingButton)
            return button;
    return nullptr;
}

std::unique_ptr<juce::ComponentTraverser> MessageBoxWindow::createKeyboardFocusTraverser()
{
    // Tab goes left to right as usual; only the focus the box takes when it comes up starts on the keeping answer.
    struct Traverser : juce::KeyboardFocusTraverser
    {
        explicit Traverser (juce::Button* b) : keeping (b) {}
        juce::Component* getDefaultComponent (juce::Component* parent) override
        {
            return keeping != nullptr ? keeping : juce::KeyboardFocusTraverser::getDefaultComponent (parent);
        }
        juce::Component* keeping;
    };
    return std::make_unique<Traverser> (getDefaultButton());
}

juce::Rectangle<int> MessageBoxWindow::iconBounds (const juce::AlertWindow& box)
{
    if (box.getAlertType() == juce::MessageBoxIconType::NoIcon)
        return {};

    // Above the highest button, whatever else the box holds.
    int bottom = box.getHeight() - edgeGap;
    for (auto* child : box.getChildren())
        if (dynamic_cast<juce::Button*> (child) != nullptr && child->isVisible())
            bottom = juce::jmin (bottom, child->getY() - edgeGap);

    const int top = titleTopOf (box.getLookAndFeel());
    const int side = juce::jmax (0, juce::jmin (iconSide, bottom - top, box.getWidth() - 2 * iconMargin));
    return { iconMargin, top, side, side };
}

bool MessageBoxWindow::textScrolls() const
{
    return text.getTextHeight() > text.getHeight();
}

void MessageBoxWindow::lookAndFeelChanged()
{
    // JUCE lays the box out again for a new look; the text's place is kept here.
    juce::AlertWindow::lookAndFeelChanged();
    if (fitted)
        fitToMainWindowArea();
}

void MessageBoxWindow::fitToMainWindowArea()
{
    fitted = true;
    auto& lf = getLookAndFeel();
    const auto area = ferrocast::widgets::MainWindowArea::getBelowKeptFree();
    const auto font = lf.getAlertWindowMessageFont();
    const int bar = lf.getDefaultScrollbarWidth();
    const int icon = getAlertType() != juce::MessageBoxIconType::NoIcon ? iconSpace : 0;
    const int titleTop = titleTopOf (lf);
    const int textLeft = (isNewerLook (lf) ? 1 : edgeGap) + icon;

    // Room for the text beside the icon, with a scroll bar if it comes to that.
    const int room = juce::jmax (100, area.getWidth() - textLeft - edgeGap * 2 - bar);
    const auto lines = MessageFitter::fit (message, font, juce::jmin (MessageFitter::boxTextWidth, (float) room));

    text.setFont (font);
    text.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    text.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    text.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    text.setColour (juce::TextEditor::textColourId, findColour (juce::AlertWindow::textColourId));
    text.setText (lines, false);

    juce::StringArray split;
    split.addLines (lines);
    float widest = 0.0f;
    for (const auto& line : split)
        widest = juce::jmax (widest, font.getStringWidthFloat (line));

    const auto buttons = buttonsOf (*this);
    int buttonsWidth = 0;
    int buttonHeight = 0;
    for (auto* button : buttons)
    {
        buttonsWidth += button->getWidth() + (buttonsWidth > 0 ? 16 : 0);
        buttonHeight = juce::jmax (buttonHeight, button->getHeight());
    }

    // The title as JUCE draws it, in the width it was laid out for, then some room before the text.
    juce::AttributedString title;
    title.append (getName(), lf.getAlertWindowTitleFont());
    juce::TextLayout titleLayout;
    titleLayout.createLayout (title, (float) juce::jmax (100, getWidth() - edgeGap * 2 - icon));
    const int textTop = titleTop + (int) std::ceil (titleLayout.getHeight()) + (int) std::ceil (font.getHeight() * 0.6f);

    const int contentHeight = (int) std::ceil ((float) juce::jmax (1, split.size()) * font.getHeight()) + 2;
    const int below = buttonGap + buttonHeight + buttonGap;
    const int textHeight = juce::jmin (contentHeight, juce::jmax (font.getHeight() > 0 ? (int) font.getHeight() : 16,
                                                                  area.getHeight() - textTop - below));
    const bool scrolls = contentHeight > textHeight;
    const int textWidth = (int) std::ceil (widest) + 4 + (scrolls ? bar : 0);

    const int width = juce::jmin (area.getWidth(), juce::jmax (minimumWidth, textLeft + textWidth + edgeGap * 2, buttonsWidth + 40));
    // Tall enough for the icon beside the text, above the buttons.
    const int iconHeight = icon > 0 ? titleTop + iconSide + edgeGap + buttonHeight + buttonGap : 0;
    const int height = juce::jmin (area.getHeight(), juce::jmax (textTop + textHeight + below, iconHeight));

    setBounds (ferrocast::widgets::MainWindowArea::fit (juce::Rectangle<int> (width, height).withCentre (area.getCentre())));
    text.setBounds (textLeft, textTop, juce::jmin (textWidth, getWidth() - textLeft - edgeGap), textHeight);

    int x = (getWidth() - buttonsWidth) / 2;
    for (auto* button : buttons)
    {
        button->setTopLeftPosition (x, getHeight() - buttonGap - button->getHeight());
        x += button->getWidth() + 16;
    }
    repaint();
}
} // namespace Solvane
