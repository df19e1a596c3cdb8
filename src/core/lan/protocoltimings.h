#pragma once

namespace lan {

// Every wait of the loggers' protocol in one place, so tests can shorten them.
struct ProtocolTimings
{
    int replyMs = 5000;         // reply timer; restarted by every handled datagram
    int deleteReplyMs = 20000;  // reply timer after a delete, for the rest of the engine's life
    int watchdogTickMs = 200;   // silence watchdog tick
    int watchdogTicks = 25;     // the tick that makes the count exceed this gives up
    int settleMs = 1000;        // stop handshake: quiet time before the socket closes
    int passwordDelayMs = 200;  // first wait after a wrong logger password; doubles each time
    int tcpWaitMs = 1500;       // TCP names request: each wait for data
};

} // namespace lan
