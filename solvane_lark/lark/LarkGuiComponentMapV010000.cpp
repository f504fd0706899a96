/*
 * Holds the settings table of the first protocol as a constant map and answers lookups by key.
 * Each line of the map goes through row(), which turns a plain number into the key and packs the
 * other arguments into a ComponentTable; findLarkSettingV010000 then hands out a pointer into the
 * map. The map is filled during static initialisation, so the constructor of a global object
 * elsewhere must not count on it. After that nothing writes to it, and the pointers stay good
 * until the program's statics are destroyed.
 */
#include "LarkGuiComponentMapV010000.h"

namespace Solvane
{
namespace
{
    using K = LarkDSGuiV010000;

    // componentName, guiId, jsonKey, widgetType, comboMapping, valueKind, defaultInt, defaultDouble, defaultString, updateFlags
    std::pair<const K, ComponentTable> row (int key, const char* component, const char* guiId, const char* jsonKey, int widgetType,
                                            int comboMapping, int valueKind, int defaultInt, int updateFlags, double defaultDouble = 0.0)
    {
        // The argument order changes on the way: updateFlags comes before defaultDouble in the
        // call so that defaultDouble can be left out, but it is the final member here. The tempo
        // row's -1, 0, 120.0 thus become defaultInt -1, updateFlags 0 and defaultDouble 120.0; a
        // row that leaves the last argument out gets 0.0.
        return { (K) key, { component, guiId, jsonKey, widgetType, comboMapping, valueKind, defaultInt, defaultDouble, "", updateFlags } };
    }
} // namespace

// Keys must be unique: with a key written twice the map would keep one row and silently drop the
// other. The order of the lines does not matter for lookups, and the Lark numbers do not follow
// the commands: 0x16 is Lark-0001 while 0x07 is Lark-0002. In these rows widget type 0 goes with
// the combo boxes, 1 with the sliders, 2 and 3 with the two displays. Update flags are non-zero
// just for pitchCvOutputCombo and transportModeCombo, the two modes on which other widgets depend.
const std::map<LarkDSGuiV010000, ComponentTable> larkGuiComponentMapV010000 {
    row (0x16, "userChannelComboBox", "Lark-0001", "UserChannel", 0, 1, 1, 0, 0),
    row (0x07, "midiInputChannelCombo", "Lark-0002", "MidiInputChannel", 0, 2, 1, 1, 0),
    row (0x08, "midiThruCombo", "Lark-0003", "MidiThru", 0, 1, 1, 0, 0),
    row (0x09, "sustainPedalModeCombo", "Lark-0004", "SustainPedalMode", 0, 1, 1, 0, 0),
    row (0x10, "sustainPedalFunctionCombo", "Lark-0005", "SustainPedalFunction", 0, 6, 1, 3, 0),
    row (0x0E, "holdSwitchModeCombo", "Lark-0006", "HoldSwitchMode", 0, 1, 1, 0, 0),
    row (0x0F, "holdSwitchFunctionCombo", "Lark-0007", "HoldSwitchFunction", 0, 1, 1, 0, 0),
    row (0x0A, "sustainMessageMidiChCombo", "Lark-0008", "SustainMessageMidiCh", 0, 2, 1, 65, 0),
    row (0x13, "modWheelMidiChCombo", "Lark-0009", "ModWheelMidiCh", 0, 2, 1, 65, 0),
    row (0x15, "pitchBendMidiChCombo", "Lark-0010", "PitchBendMidiCh", 0, 2, 1, 65, 0),
    row (0x19, "velCurveCombo", "Lark-0011", "VelocityCurve", 0, 1, 1, 0, 0),
    row (0x1A, "aftertouchCurveCombo", "Lark-0012", "AftertouchCurve", 0, 1, 1, 0, 0),
    row (0x20, "synClockInCombo", "Lark-0013", "SynClockIn", 0, 1, 1, 0, 0),
    row (0x22, "tapTemoAverageComboBox", "Lark-0014", "TapTempoAverage", 0, 1, 3, 0, 0),
    row (0x25, "armToStartCombo", "Lark-0015", "ArmToStart", 0, 1, 1, 0, 0),
    row (0x2C, "tieModeCombo", "Lark-0016", "TieMode", 0, 1, 1, 1, 0),
    row (0x2D, "arpRandomCombo", "Lark-0017", "ArpRandom", 0, 1, 1, 0, 0),
    row (0x23, "synClockStartCombo", "Lark-0018", "SynClockStart", 0, 1, 1, 0, 0),
    row (0x24, "nextSeqCombo", "Lark-0019", "NextSeq", 0, 1, 1, 0, 0),
    row (0x28, "tempoKnobModeCombo", "Lark-0020", "TempoKnobMode", 0, 1, 1, 0, 0),
    row (0x29, "velocityCombo", "Lark-0021", "Velocity", 0, 1, 1, 0, 0),
    row (0x2A, "fixedVelocitySlider", "Lark-0022", "FixedVelocity", 1, 1, 1, 120, 0),
    row (0x27, "transpInputPortCombo", "Lark-0023", "TranspInputPort", 0, 1, 1, 0, 0),
    row (0x21, "transpInputChannelCombo", "Lark-0024", "TranspInputChannel", 0, 3, 1, 4, 0),
    row (0x26, "transpositionLatchCombo", "Lark-0025", "TranspositionLatch", 0, 1, 1, 0, 0),
    row (0x2B, "transpCenterPitchCombo", "Lark-0026", "TranspCenterPitch", 0, 1, 1, 60, 0),
    row (0x46, "pitchCvOutputCombo", "Lark-0027", "PitchCvOutput", 0, 1, 1, 0, 3),
    row (0x4A, "zvMidiNoteCombo", "Lark-0028", "ZvMidiNote", 0, 1, 1, 18, 0),
    row (0x4C, "ovMidiNoteCombo", "Lark-0029", "OvMidiNote", 0, 1, 1, 30, 0),
    row (0x4D, "notePriorityCombo", "Lark-0030", "NotePriority", 0, 1, 1, 0, 0),
    row (0x4E, "modCvSourceCombo", "Lark-0031", "ModCvSource", 0, 1, 1, 0, 0),
    row (0x4F, "mocCvMaxVoltageCombo", "Lark-0032", "ModCvMaxVoltage", 0, 1, 1, 0, 0),
    row (0x47, "gateCvOutCombo", "Lark-0033", "GateCvOut", 0, 1, 1, 0, 0),
    row (0x48, "synClockOutCombo", "Lark-0034", "SynClockOut", 0, 1, 1, 0, 0),
    row (0x67, "playPauseCombo", "Lark-0035", "PlayPause", 0, 1, 1, 0, 0),
    row (0x60, "transportModeCombo", "Lark-0036", "TransportMode", 0, 1, 1, 0, 3),
    row (0x61, "stopChannelCombo", "Lark-0037", "StopChannel", 0, 2, 1, 65, 0),
    row (0x63, "playChannelCombo", "Lark-0038", "PlayChannel", 0, 2, 1, 65, 0),
    row (0x62, "recChannelCombo", "Lark-0039", "RecChannel", 0, 2, 1, 65, 0),
    row (0x0B, "sustainMessageRangeLowSlider", "Lark-0040", "SustainMessageRangeLow", 1, 1, 1, 0, 0),
    row (0x0C, "sustainMessageRangeHighSlider", "Lark-0041", "SustainMessageRangeHigh", 1, 1, 1, 127, 0),
    row (0x0D, "sustainMessageCCSlider", "Lark-0042", "SustainMessageCC", 1, 1, 1, 64, 0),
    row (0x14, "modWheelCCSlider", "Lark-0043", "ModWheelCC", 1, 1, 1, 1, 0),
    row (0x50, "pitchBendRangeSlider", "Lark-0044", "PitchBendRange", 1, 1, 1, 2, 0),
    row (0x64, "stopCCSlider", "Lark-0045", "StopCC", 1, 1, 1, 51, 0),
    row (0x65, "recCCSlider", "Lark-0046", "RecCC", 1, 1, 1, 50, 0),
    row (0x66, "playCCSlider", "Lark-0047", "PlayCC", 1, 1, 1, 54, 0),
    // The tempo display keeps 120 as its number, yet hands out an empty text as its default.
    row (0x7004, "sl_sync_bpm_value", "Lark-0048", "BPM", 2, 1, -1, -1, 0, 120.0),
    row (0x7000, "sl_sync_status_value", "Lark-0049", "SYNC_STATUS", 3, 1, -1, -1, 0),
};

const ComponentTable* findLarkSettingV010000 (int key)
{
    // The enum is based on int, so the cast is valid for numbers without an enumerator of their
    // own, such as 0x2A. A search with find() adds nothing when the key is missing.
    const auto found = larkGuiComponentMapV010000.find ((LarkDSGuiV010000) key);
    return found != larkGuiComponentMapV010000.end() ? &found->second : nullptr;
}
} // namespace Solvane
