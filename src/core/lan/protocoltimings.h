#pragma once

namespace lan {

// Every wait of the loggers' protocol in one place, so tests can shorten them.
struct ProtocolTimings
{
    int replyMs = 5000;        // reply timer; restarted by every handled datagram
    int deleteReplyMs = 20000; // reply timer after a delete, for the rest of the engine's life
    int watchdogTickMs = 200;  // silence watchdog tick
    int watchdogTicks = 25;    // the tick that makes the count exceed this gives up
    int settleMs = 1000;       // stop handshake: quiet time before the socket closes
    int passwordDelayMs = 200; // first wait after a wrong logger password; doubles each time
    int tcpWaitMs = 1500;      // TCP names request: each wait for data
    // A whole list request, however the logger paces its pieces: a list is small, and a logger
    // that dribbles it out must not hold the conversation for as long as it likes.
    int listMs = 30000;

    // Every wait scaled from one reply time, as a shortened --reply-timeout asks.
    static ProtocolTimings forReplyMs(int replyMs)
    {
        ProtocolTimings t;
        t.replyMs = replyMs;
        t.deleteReplyMs = replyMs * 4;
        t.watchdogTickMs = replyMs / 25 > 1 ? replyMs / 25 : 1;
        t.tcpWaitMs = replyMs * 3 / 10 > 10 ? replyMs * 3 / 10 : 10;
        t.listMs = replyMs * 6;
        const int settle = replyMs > 10 ? replyMs : 10;
        t.settleMs = settle < t.settleMs ? settle : t.settleMs;
        return t;
    }
};

} // namespace lan
