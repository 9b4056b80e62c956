#pragma once
// The running parts after a cloud-chip login: the corrections loop "RTCM_Thread" and the hand-over
// of the receiver's GGA sentences to the service. They join with the services' reading and
// sending; until then the thread only waits for its stop and GGA sentences go nowhere.

#include <cstdint>

// Body of "RTCM_Thread" (no argument).
void Jx_RTCMThreadStart(void *argument);
// Registered under the GGA id of the receiver-reply registry; runs on "Device_Thread".
void cb_handle_gga(void *user, int32_t id, const void *sentence, int32_t length);
