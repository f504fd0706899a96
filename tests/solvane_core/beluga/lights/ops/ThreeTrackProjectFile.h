#pragma once

// The light-effect project the end-to-end tests play, on the stepped clock and through the hub.
namespace lighttest
{
// A Pattern lighting 54 for 300 ms, a Fade on the pressed key (red, then green from 216.67 ms,
// dark at 400 ms) and a Loop moved two to the left repeating press and release every 250 ms.
inline const char* const projectFile =
    "{\r\n  \"bpm\": 120,\r\n  \"macros\": [1, 1, 1, 1],\r\n  \"tracks\": [\r\n"
    "    {\"name\": \"Pattern\", \"enabled\": true, \"chain\": [{\"type\": \"pattern\", \"repeats\": 1, \"gate\": 1.0, \"mode\": 0,"
    " \"rootKey\": -1, \"frames\": [{\"time\": {\"mode\": false, \"step\": 5, \"free\": 300},"
    " \"screen\": [0,0,0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,0,"
    " 0,0,0,0,4128768]}]}]},\r\n"
    "    {\"name\": \"Fade\", \"enabled\": true, \"chain\": [{\"type\": \"fade\", \"time\": {\"mode\": false, \"step\": 5, \"free\": 400},"
    " \"gate\": 1.0, \"playMode\": 0, \"colors\": [4128768, 16128, 0], \"positions\": [0.0, 0.5, 1.0], \"types\": [5, 5]}]},\r\n"
    "    {\"name\": \"Loop\", \"enabled\": true, \"chain\": [{\"type\": \"loop\", \"rate\": {\"mode\": false, \"step\": 5, \"free\": 250},"
    " \"gate\": 1.0, \"repeats\": 3, \"hold\": false}, {\"type\": \"move\", \"offset\": {\"x\": -2, \"y\": 0, \"abs\": false, \"ax\": 5, \"ay\": 5}}]}\r\n"
    "  ]\r\n}\r\n";
} // namespace lighttest
