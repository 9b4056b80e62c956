#ifndef OSTREVAN_TESTING_H
#define OSTREVAN_TESTING_H
/* For tests of the stand-in only (the library's users never call it): forgets the pending bytes,
 * the IDs seen, the queue and the output ID, so each test starts from a fresh library. */

#include "ostrevan.h"

#ifdef __cplusplus
extern "C" {
#endif

OSTREVAN_API void ostrevanReset(void);

#ifdef __cplusplus
}
#endif

#endif
