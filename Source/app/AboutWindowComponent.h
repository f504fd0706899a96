#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The content of the About window: name, version and build date, a notice and a link to the maker. */
class AboutWindowComponent : public juce::Component
{
public:
    /** The link opens websiteAddress; it is disabled unless that is an http or https address. */
    explicit AboutWindowComponent (const juce::String& websiteAddress);

    /** "v<version>\nBuild date: <day> <month> <year>", for example "v1.10.1\nBuild date: 7 Mar 2024". */
    static juce::String versionText (const juce::String& version, juce::Time buildDate);

    juce::Label& getTitleLabel() { return titleLabel; }
    juce::Label& getVersionLabel() { return versionLabel; }
    juce::Label& getNoticeLabel() { return noticeLabel; }
    juce::HyperlinkButton& getLink() { return link; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::Label titleLabel, versionLabel, noticeLabel;
    juce::HyperlinkButton link;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutWindowComponent)
};
