#pragma once

#include <juce_graphics/juce_graphics.h>
#include <vector>

// The controllers' logos and device pictures. Every model is drawn by the same code from its row:
// a flat body in the model's own dark tint, its name, and the controls it has, each kind of control
// in a block of the body; the logo is the name on a plate of the model's accent colour. Flat fills
// keep each model's colours exact, so the pictures can be told apart where they are shown.
// Each model's folder keeps its row in a header named after it (<Model>Art.h holds <model>Art),
// listed in the folder's pictures.cmake; the build gathers the rows into ModelArtRows.h.
namespace Solvane::Art
{
struct Block
{
    enum class Kind
    {
        knobs,   // rows x columns of knobs
        pads,    // rows x columns of pads, some lit
        faders,  // columns of fader slots with their caps
        keys,    // a keybed of columns white keys
        jacks,   // rows x columns of output sockets
        display, // a small screen
        buttons  // rows x columns of small buttons
    };

    Kind kind;
    float x, y, w, h; // in parts of the body's inner area
    int rows = 1, columns = 1;
};

struct ModelArt
{
    const char* folder;   // below images/models
    const char* logoFile;
    const char* imageFile;
    const char* title;
    const char* plate; // the maker's or product line's word before the name on the body
    juce::uint32 accent;
    juce::uint32 body;
    int width, height; // of the device picture
    std::vector<Block> blocks;

    // A further picture the model draws its own way, into the same folder; none when null.
    const char* extraFile = nullptr;
    juce::Image (*drawExtra) (const juce::Typeface::Ptr& semibold) = nullptr;
};

using K = Block::Kind;
} // namespace Solvane::Art
