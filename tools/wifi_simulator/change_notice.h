#pragma once

// Tells a simulated world listening on the loopback port named by
// RAVLO_WIFI_SIM_NOTIFY that the state file has changed, and waits briefly
// for its answer, so that what the world builds on the PC's Wi-Fi (which
// ports answer) already fits the new state when this invocation ends.
// Does nothing when the variable is not set; a world that does not answer
// only delays the invocation a little.
void announceChange();
