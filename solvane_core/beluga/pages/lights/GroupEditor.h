#pragma once

#include "ChainListEditor.h"

namespace Solvane::Beluga
{
class Group;

/** A Group's card body: its chains as a list on the left, the selected chain's cards on the right. */
class GroupEditor : public ChainListEditor
{
public:
    explicit GroupEditor (Group* group);
    ~GroupEditor() override;

    void rebuild() override;
    void relayout() override;
    void selectChain (int index) override;

    void paint (juce::Graphics&) override;

    Group* group = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GroupEditor)
};
} // namespace Solvane::Beluga
