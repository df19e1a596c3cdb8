#pragma once
#include "core/lan/protocoltimings.h"

// The protocol's waits for tests that talk to kelvara-sim: short, so that a silent logger is given
// up in a few seconds, yet well above the half second for which a loaded machine may keep the
// simulator from answering. A test that waits for an answer then gets it; a test of a limit
// asserts that the step was bounded, not which limit fired first.
inline lan::ProtocolTimings fastTimings()
{
    lan::ProtocolTimings t;
    t.replyMs = 1000;
    t.deleteReplyMs = 2000;
    t.watchdogTickMs = 60; // gives up after 26 ticks: 1560 ms
    t.settleMs = 200;
    t.passwordDelayMs = 60;
    t.listMs = 6000;
    return t;
}
