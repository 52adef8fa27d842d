// The test interface of the simulated CAPI 2.0 driver: numbers for registrations, line behaviour, faults and a
// decoded trace of every message. Resolved by tests with dlsym or linked directly; the program never calls it.
//
// Settings are kept by the exchange that carries the calls: the one inside this process, or the local exchange
// process when $TARVOS_CAPI_EXCHANGE names its socket. The holds, the refused requests and the late wakes act
// on the driver entries of this process.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#define CAPI_SIM_EXPORT __attribute__((visibility("default")))

// Forgets every setting and fault, and the trace (registrations stay).
CAPI_SIM_EXPORT void capisim_reset(void);
// The number (digits) under which registration ApplID is called; an empty text removes it. A process whose
// environment holds $TARVOS_CAPI_NUMBER gives that number to each of its registrations.
CAPI_SIM_EXPORT unsigned capisim_set_number(unsigned ApplID, const char *number);
// Delay of every message that crosses the line, in milliseconds (0 by default).
CAPI_SIM_EXPORT void capisim_set_latency(unsigned milliseconds);
// The line rate of data blocks in bit/s (64000 for an ISDN B channel); 0 is unthrottled (the default).
CAPI_SIM_EXPORT void capisim_set_line_rate(unsigned bitsPerSecond);
// How long a call rings unanswered before it ends with "no answer" (30000 ms by default).
CAPI_SIM_EXPORT void capisim_set_answer_timeout(unsigned milliseconds);
// Calls to `number` end at once with the network reason `reason` (0x3491 busy, 0x3495 rejected ...); 0 clears.
CAPI_SIM_EXPORT void capisim_set_call_fault(const char *number, unsigned reason);
// Drops every call of ApplID (0: every call) as the network would: DISCONNECT_B3_IND and DISCONNECT_IND with
// `reason` on both sides. Returns the number of calls dropped.
CAPI_SIM_EXPORT unsigned capisim_drop_line(unsigned ApplID, unsigned reason);
// Resets the B3 connection NCCI of ApplID as the network would: blocks on their way in either direction are
// given up (their senders hear 0x2001) and both sides get RESET_B3_IND. 0, or 0x2002 for no active NCCI.
CAPI_SIM_EXPORT unsigned capisim_reset_b3(unsigned ApplID, unsigned NCCI);
// INFO_IND with `infoNumber` and the info element (`length` bytes) on the call of ApplID, when the info mask of
// its LISTEN_REQ selects that kind of information. Returns 1 when it was sent, else 0.
CAPI_SIM_EXPORT unsigned capisim_inject_info(unsigned ApplID, unsigned infoNumber, const unsigned char *element,
                                             unsigned length);
// CAPI_REGISTER fails with `info` until this is called with 0.
CAPI_SIM_EXPORT void capisim_refuse_register(unsigned info);
// What CAPI_INSTALLED returns (0 by default) and whether CAPI_REGISTER is possible.
CAPI_SIM_EXPORT void capisim_set_installed(unsigned info);
// Whether controller 1 offers the DTMF facility (bit 3 of its global options; off by default).
CAPI_SIM_EXPORT void capisim_set_dtmf(int enabled);
// Holds the thread that takes the next message `command` with `subcommand` of ApplID in CAPI_GET_MESSAGE,
// with the message taken, until capisim_release_held() or CAPI_RELEASE of ApplID lets it go on. One hold at a
// time; capisim_reset lets a held thread go and forgets the hold.
CAPI_SIM_EXPORT void capisim_hold(unsigned ApplID, unsigned command, unsigned subcommand);
// Waits up to `milliseconds` for a thread to be held there; 1 when one is.
CAPI_SIM_EXPORT int capisim_held(unsigned milliseconds);
CAPI_SIM_EXPORT void capisim_release_held(void);
// Holds the thread that puts the next request `command` of ApplID in CAPI_PUT_MESSAGE, once the request is
// acted on, until the thread that waits for ApplID has returned from CAPI_WAIT_FOR_SIGNAL and either called it
// again or let `milliseconds` pass without (at most 5 s when no thread returns).
CAPI_SIM_EXPORT void capisim_hold_put(unsigned ApplID, unsigned command, unsigned milliseconds);
// CAPI_PUT_MESSAGE refuses the next request `command` of ApplID with `info`; with info 0 it takes that
// request and loses it (no confirmation, no effect).
CAPI_SIM_EXPORT void capisim_refuse_request(unsigned ApplID, unsigned command, unsigned info);
// As a driver that does not wake its waiters on release: a thread that waits in CAPI_WAIT_FOR_SIGNAL when its
// ApplID is released goes on only `milliseconds` later (0, the default: at once). capisim_late_wakes counts the
// waits that ended so late.
CAPI_SIM_EXPORT void capisim_set_release_wake_delay(unsigned milliseconds);
CAPI_SIM_EXPORT unsigned capisim_late_wakes(void);
// Copies the decoded trace (one message a line) into `buffer` and returns its full length; a buffer that is
// too short gets a cut, zero-terminated text.
CAPI_SIM_EXPORT unsigned capisim_trace(char *buffer, unsigned size);
CAPI_SIM_EXPORT void capisim_clear_trace(void);

#ifdef __cplusplus
}
#endif
