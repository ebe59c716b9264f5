/*
 * Defines the shortcuts' switch, which is on from the start.
 */
#include "engine/FrameShortcuts.h"

bool g_frameShortcuts = true;
