#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <set>

/** What the screen tests ask of a picture, and where they keep one for a person to look at. */
namespace pictures
{
/** Distinct colours in the image: a blank picture has one or two. */
inline int countColours (const juce::Image& image)
{
    std::set<juce::uint32> colours;
    for (int y = 0; y < image.getHeight(); y += 2)
        for (int x = 0; x < image.getWidth(); x += 2)
            colours.insert (image.getPixelAt (x, y).getARGB());
    return (int) colours.size();
}

/** Keeps the picture in the folder the environment variable names, when it is set. */
inline void keep (const juce::Image& image, const char* folderVariable, const juce::String& name)
{
    if (auto* dir = std::getenv (folderVariable))
    {
        juce::FileOutputStream out (juce::File (dir).getChildFile (name));
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (image, out);
    }
}
} // namespace pictures
