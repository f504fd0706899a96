/*
 * Defines the table of program names that the header declares. Including that header matters here:
 * a const array at namespace scope is otherwise private to its own source file, and other files
 * could not link to it. The strings are juce::String objects built at start-up, so a static
 * initialiser in another source file can't rely on them being ready.
 */
#include "ChannelPresets.h"

namespace Solvane
{
// The position is the program number, counted from 0: "Violin" opens the row 40-43, so it is index
// 40, which lists counting from 1 show as 41. A subscript is not checked, so keep it within 0-127.
// A lost comma would join two names and move the later ones down by one, leaving the last entry
// empty without a compile error.
const juce::String Channel_Presets[numChannelPresets] = {
    "Piano 1", "Piano 2", "Piano 3", "Honky Tonk", // 0-3
    "E.Piano 1", "E.Piano 2", "Harpsichord", "Clavinet", // 4-7
    "Celesta", "Glockenspiel", "Music Box", "Vibraphone", // 8-11
    "Marimba", "Xylophone", "Tubular Bells", "Dulcimer", // 12-15
    "Organ 1", "Organ 2", "Organ 3", "Church Organ", // 16-19
    "Reed Organ", "Accordion", "Harmonica", "Bandoneon", // 20-23
    "Nylon Guitar", "Steel Guitar", "Jazz Guitar", "Clean Guitar", // 24-27
    "Guitar Mutes", "Overdrive Guitar", "DistortionGuitar", "Guitar Harmonics", // 28-31
    "Acoustic Bass", "Fingered Bass", "Picked Bass", "Fretless Bass", // 32-35
    "Slap Bass 1", "Slap Bass 2", "Synth Bass 1", "Synth Bass 2", // 36-39
    "Violin", "Viola", "Cello", "Contrabass", // 40-43
    "Tremolo Strings", "Pizzicato", "Harp", "Timpani", // 44-47
    "Strings", "Slow Strings", "Synth Strings 1", "Synth Strings 2", // 48-51
    "Choir Aahs", "Voice Oohs", "Synth Vox", "Orchestra Hit", // 52-55
    "Trumpet", "Trombone", "Tuba", "Mute Trumpet", // 56-59
    "French Horns", "Brass", "Synth Brass 1", "Synth Brass 2", // 60-63
    "Soprano Sax", "Alto Sax", "Tenor Sax", "Baritone Sax", // 64-67
    "Oboe", "English Horn", "Bassoon", "Clarinet", // 68-71
    "Piccolo", "Flute", "Recorder", "Pan Flute", // 72-75
    "Bottle Chiff", "Shakuhachi", "Whistle", "Ocarina", // 76-79
    "Square Wave", "Saw Wave", "Synth Calliope", "Chiffer Lead", // 80-83
    "Charang", "Solo Vox", "5th Saw Wave", "Bass & Lead", // 84-87
    "Fantasia", "Warm Pad", "Poly Synth", "Space Voice", // 88-91
    "Bowed Glass", "Metal Pad", "Halo Pad", "Sweep Pad", // 92-95
    "Ice Rain", "Soundtrack", "Crystal", "Atmosphere", // 96-99
    "Brightness", "Goblin", "Echo Drops", "Star Theme", // 100-103
    "Sitar", "Banjo", "Shamisen", "Koto", // 104-107
    "Kalimba", "Bagpipe", "Fiddle", "Shenai", // 108-111
    "Tinker Bell", "Agogo", "Steel Drum", "Wood Block", // 112-115
    "Taiko Drum", "Melodic Tom", "Synth Drum", "Reverse Cymbal", // 116-119
    "Fret Noise", "Breath Noise", "Seashore", "Bird", // 120-123
    "Telephone", "Helicopter", "Applause", "Gun Shot", // 124-127
};
} // namespace Solvane
