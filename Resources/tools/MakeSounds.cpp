// Makes the application's embedded sounds and writes them as WAV files.
// Usage: solvane_make_sounds <output folder>
// The sounds are kept in the repository; run this again after changing them.

#include <juce_core/juce_core.h>

#include <cmath>

namespace
{
constexpr int sampleRate = 22050;
constexpr int bitsPerSample = 16;

/** A plain RIFF WAVE file: one channel of 16-bit PCM, no chunks beyond "fmt " and "data". */
juce::MemoryBlock writeMonoWav (const std::vector<float>& samples)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    const auto dataBytes = (int) samples.size() * 2;

    out.write ("RIFF", 4);
    out.writeInt (36 + dataBytes);
    out.write ("WAVE", 4);
    out.write ("fmt ", 4);
    out.writeInt (16);
    out.writeShort (1);
    out.writeShort (1);
    out.writeInt (sampleRate);
    out.writeInt (sampleRate * bitsPerSample / 8);
    out.writeShort ((short) (bitsPerSample / 8));
    out.writeShort ((short) bitsPerSample);
    out.write ("data", 4);
    out.writeInt (dataBytes);

    for (auto sample : samples)
        out.writeShort ((short) juce::roundToInt (juce::jlimit (-1.0f, 1.0f, sample) * 32767.0f));

    out.flush();
    return block;
}

/** A bowed low string at E above middle C (the sampler's root note 64), a little over a second:
    a bright harmonic series, a slow bow attack, a gentle vibrato and a short fade at the end. */
std::vector<float> makeCello()
{
    constexpr int frames = 22846;
    const auto frequency = 440.0 * std::pow (2.0, (64 - 69) / 12.0);
    std::vector<float> samples ((size_t) frames);
    double phase = 0.0;

    for (int i = 0; i < frames; ++i)
    {
        const auto t = i / (double) sampleRate;
        const auto vibrato = 1.0 + 0.004 * std::sin (juce::MathConstants<double>::twoPi * 5.5 * t) * juce::jmin (1.0, t / 0.3);
        phase += juce::MathConstants<double>::twoPi * frequency * vibrato / sampleRate;

        double value = 0.0;

        for (int harmonic = 1; harmonic <= 12; ++harmonic)
        {
            // The body lifts the second and third harmonics above a plain sawtooth.
            const auto body = (harmonic == 2 || harmonic == 3) ? 1.6 : 1.0;
            value += body * std::sin (phase * harmonic) / harmonic;
        }

        const auto attack = juce::jmin (1.0, t / 0.08);
        const auto release = juce::jmin (1.0, (frames - 1 - i) / (0.1 * sampleRate));
        samples[(size_t) i] = (float) (0.3 * value * attack * release);
    }

    return samples;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: solvane_make_sounds <output folder>\n");
        return 1;
    }

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();

    const auto cello = writeMonoWav (makeCello());
    return folder.getChildFile ("cello.wav").replaceWithData (cello.getData(), cello.getSize()) ? 0 : 1;
}
