// The one switch of the frame's shortcuts: passes that change no pixel anyone can see are left
// out while it is on (the back buffer's clear when the frame covers it anyway, the board's
// background redrawn only when its window moved, the snapshot copy of a frame without black
// made by handing the pixels over, with no look for black where the board's composition tells
// there is none, the information panel copied from its last drawing while what it shows stays
// the same and the background left out where the panel's picture covers it, a board frame
// over an unchanged background brought back and copied onto the back buffer only where it and
// the frame before drew, frames the headless host keeps only when it dumps them or a test reads
// them, the walker mid-step not looked for through every square on each frame, a camera move
// shifting the board's opaque background and drawing only the strips it uncovered, a button's
// base pressed frame left out under a frame that hides it). Off, every pass runs as the
// frame's rules list them. The game and the headless runner run with it on; a test plays the
// same games both ways and finds every frame and the trace identical.
#pragma once

extern bool g_frameShortcuts;
