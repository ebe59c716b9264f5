// The one switch of the frame's shortcuts: passes that change no pixel anyone can see are left
// out while it is on (the back buffer's clear when the frame covers it anyway, the board's
// background redrawn only when its window moved, the snapshot copy of a frame without black
// made by handing the pixels over, frames the headless host keeps only when it dumps them or a
// test reads them). Off, every pass runs as the frame's rules list them. The game and the
// headless runner run with it on; a test plays the same games both ways and finds every frame
// and the trace identical.
#pragma once

extern bool g_frameShortcuts;
