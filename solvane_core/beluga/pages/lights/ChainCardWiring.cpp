/*
 * Connects a chain's devices to the cards that show them. An owner calls fillChainRow first, which
 * makes fresh cards, then wireChainCards, which pairs device i with card i, and wirePreviewCards
 * for the light grids. Engine activity flows to the cards through hooks stored in the devices,
 * while user actions flow back through the handlers, with only the collapse state written straight
 * into the device. Callbacks hold positions taken at wiring time, so a changed chain needs its row
 * filled and wired again.
 */
#include "ChainCardWiring.h"

#include "../../lights/Chain.h"
#include "../../lights/Preview.h"
#include "DeviceEditorFactory.h"

namespace Solvane::Beluga
{
void attachCard (DeviceControl& card, Device& op)
{
    card.setMuted (! op.enabled);

    juce::Component::SafePointer<DeviceControl> safeCard (&card);
    // The hook stays in the device after a rebuild has deleted the card, hence the weak pointer
    // and the check before each pulse.
    op.activityHook = [safeCard]
    {
        if (safeCard != nullptr)
            safeCard->pulseActivity();
    };

    if (op.typeId != "preview")
    {
        if (auto made = makeDeviceEditor (&op))
        {
            auto* editor = made.get();
            card.editorWidth = editor->preferredWidth();
            card.editorHeight = editor->preferredHeight();
            // The raw editor pointer was taken before this move, since the card owns the editor
            // from here on.
            card.editor = std::move (made);
            card.addChildComponent (*editor);
            editor->setVisible (! card.collapsed);
            card.resized();

            auto* cardPtr = &card;
            // The callback is stored in the editor, which the card owns, so plain pointers to both
            // are enough here.
            editor->onSizeChanged = [cardPtr, editor]
            {
                auto w = editor->preferredWidth(), h = editor->preferredHeight();
                // An unchanged size ends here, so the owner is not asked for a needless relayout.
                if (w == cardPtr->editorWidth && h == cardPtr->editorHeight)
                    return;
                cardPtr->editorWidth = w;
                cardPtr->editorHeight = h;
                cardPtr->resized();
                if (cardPtr->onSizeChanged)
                    cardPtr->onSizeChanged();
            };
        }
    }

    // wireChainCards assigns onCollapse after this call, so restoring the state on a fresh card
    // does not reach the owner's relayout.
    if (op.collapsed && ! card.collapsed)
        card.setCollapsed (true);
}

bool fillChainRow (ChainContent& content, const Chain* chain)
{
    content.items.clear();
    if (chain != nullptr)
        for (auto& op : chain->devices)
            content.items.push_back ({ op->displayName });
    content.rebuild();
    return ! content.items.empty();
}

void wireChainCards (ChainContent& content, Chain& chain, const ChainCardHandlers& handlers)
{
    // The smaller count bounds the loop, so a row not yet refilled after a change is never indexed
    // past its end.
    const auto count = juce::jmin (chain.devices.size(), content.cards.size());
    for (size_t i = 0; i < count; ++i)
    {
        auto& card = *content.cards[i];
        auto* op = chain.devices[i].get();
        const auto index = (int) i;
        attachCard (card, *op);
        card.onClose = [close = handlers.close, index] { close (index); };
        card.onMenuAction = [menu = handlers.menu, index] (const juce::String& text) { menu (index, text); };
        // The raw device pointer must stay valid as long as this callback can run; rebuild the row
        // when a device leaves the chain.
        card.onCollapse = [relayout = handlers.relayout, op] (bool isCollapsed)
        {
            op->collapsed = isCollapsed;
            relayout();
        };
        card.onSizeChanged = handlers.relayout;
    }
}

void wirePreviewCards (Chain& chain, const std::vector<PreviewControl*>& previews)
{
    size_t k = 0;
    for (auto& op : chain.devices)
    {
        // Other devices are skipped without advancing k: with preview, other, preview, the third
        // device gets previews[1].
        auto* preview = dynamic_cast<Preview*> (op.get());
        if (preview == nullptr || op->typeId != "preview")
            continue;
        if (k >= previews.size())
            break;
        juce::Component::SafePointer<PreviewControl> safeCard (previews[k++]);
        preview->onUpdate = [safeCard] (const std::vector<RawUpdate>&, const std::array<Color, Screen::numPositions>& screen)
        {
            if (safeCard == nullptr)
                return;
            // Copies every position, so the card's screen must have room for Screen::numPositions
            // colours.
            std::copy (screen.begin(), screen.end(), safeCard->screen.begin());
            safeCard->repaint();
        };
    }
}
} // namespace Solvane::Beluga
