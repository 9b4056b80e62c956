#include "jx_rtcm.h"

#include "jx_os.h"

void Jx_RTCMThreadStart(void *)
{
    while (!jx_task_stop_requested())
        jx_sleep(1000);
}

void cb_handle_gga(void *, int32_t, const void *, int32_t)
{
}
