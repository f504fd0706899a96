#pragma once

#include "UserPrompts.h"

namespace Solvane
{
class Device;

/**
    The questions and file choosers that lead to a write to a controller name it and its port, so that with
    several connected the person knows which one is written to ('the Ermine on port "Harlun Ermine"', as the
    hub names it). Which answer a key gives is the box's own rule (MessageBoxWindow: the keeping answer takes
    Return and Escape). Without a device, or before the hub found its port, the model alone is named.
*/
class WriteQuestion
{
public:
    /** Asks first, the question opening with the controller it concerns; true for the confirming answer. The keeping
        answer is logged as the write's end: refused, with the question's words. */
    static bool confirm (Device* device, UserPrompts::Icon icon, const juce::String& title, const juce::String& question,
                         const juce::String& okText, const juce::String& cancelText);

    /** The log's line for the end of a confirmed write that runs no job of its own (a factory reset answered on its
        page or by a reply), as every job's end reads: 'Factory Reset ended (the controller): finished: "Title": words'.
        The box's title and words are left out where it raised none. */
    static void logEnded (Device* device, const juce::String& write, const juce::String& outcome,
                          const juce::String& boxTitle = {}, const juce::String& boxMessage = {});

    /** Asks for the file to write to the controller, the title ending with which one it goes into. */
    static juce::File chooseFileToOpen (Device* device, const juce::String& title, const juce::File& initial,
                                        const juce::String& patterns);

    /** The controller inside a sentence: 'the Ermine on port "Harlun Ermine"'; empty without a device. */
    static juce::String nameInSentence (Device* device);

    /** The question as it is asked: 'For the Ermine on port "Harlun Ermine":', a blank line, then the question. */
    static juce::String questionFor (Device* device, const juce::String& question);

    /** A chooser's title: 'Choose a Sequence to import ... into the Marten on port "MARTEN"'. */
    static juce::String chooserTitleFor (Device* device, const juce::String& title);
};
} // namespace Solvane
