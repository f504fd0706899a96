#include "ScriptedPrompts.h"
#include "TestHelpers.h"
#include "common/SaveFileChooser.h"
#include "common/UserPrompts.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
/** A person at the save chooser: once it is up, notes what holds the keys and what is selected, types a name and
    presses Return, each key handed to the window as the system hands it over. */
struct Person : juce::Timer
{
    juce::String typed;
    bool done = false;
    int ticksAfterReturn = 0;
    juce::String focusedWhat, selected, nameBefore;

    static juce::FileBrowserComponent* findBrowser (juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            if (auto* b = dynamic_cast<juce::FileBrowserComponent*> (child))
                return b;
            if (auto* inner = findBrowser (*child))
                return inner;
        }
        return nullptr;
    }

    void timerCallback() override
    {
        auto* box = dynamic_cast<juce::FileChooserDialogBox*> (juce::Component::getCurrentlyModalComponent());
        // Still up long after Return (the keys went elsewhere): the person gives up, and the chooser returns nothing.
        if (done && box != nullptr && ++ticksAfterReturn > 50)
            box->exitModalState (0);
        if (done || box == nullptr || box->getPeer() == nullptr)
            return;
        auto* browser = findBrowser (*box);
        auto* name = browser != nullptr ? SaveFileChooser::nameBoxOf (*browser) : nullptr;
        if (name == nullptr)
            return;
        done = true;

        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        focusedWhat = focused == name ? "the name box" : focused == nullptr ? "nothing" : juce::String (typeid (*focused).name());
        nameBefore = name->getText();
        selected = name->getHighlightedText();

        auto* peer = box->getPeer();
        for (auto c : typed)
            peer->handleKeyPress (juce::KeyPress (c, {}, c));
        peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    }
};
} // namespace

// File > Save As and the Export choosers open with the name box holding the keys and the proposed name selected: the
// name typed replaces it (nothing goes to the file list), and Return saves under it, the extension added.
TEST (SaveFileChooserTest, TheChooserOpensWithItsNameSelectedAndReturnSavesUnderTheNameTyped)
{
    struct Row
    {
        const char* what;
        juce::String start;    // the name the caller starts the chooser on (empty: its folder alone)
        juce::String proposed; // the name it proposes where it starts on the folder
        juce::String shown;    // what the name box opens with
    };
    const Row rows[] = {
        { "a first save, the project's name proposed", "project", {}, "project.dunlin" },
        { "an export on its folder, its name proposed", {}, "sequence1", "sequence1.dunlin" },
        { "an export of a thing with no name", {}, {}, "untitled.dunlin" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        TempFolder folder;
        (folder / "project.dunlin").replaceWithText ("another project");
        (folder / "mine-not.dunlin").replaceWithText ("a name the list would jump to");

        Person person;
        person.typed = "mine";
        person.startTimer (20);

        auto& scripted = ScriptedPrompts::current();
        UserPrompts::setInstance (nullptr);
        const auto chosen = SaveFileChooser::choose ("Choose a file to save...", SaveFileChooser::startIn (folder.get(), row.start, ".dunlin"),
                                                     ".dunlin", SaveFileChooser::Naming::addWhenNone, row.proposed);
        UserPrompts::setInstance (&scripted);
        person.stopTimer();

        ASSERT_TRUE (person.done) << "the chooser never came up";
        EXPECT_EQ (person.focusedWhat, "the name box");
        EXPECT_EQ (person.selected, person.nameBefore) << "the proposed name is not selected whole";
        EXPECT_EQ (person.nameBefore, row.shown) << "a name is always proposed";
        EXPECT_EQ (chosen.getFullPathName(), (folder / "mine.dunlin").getFullPathName());
        EXPECT_EQ ((folder / "project.dunlin").loadFileAsString(), "another project");
    }
}
