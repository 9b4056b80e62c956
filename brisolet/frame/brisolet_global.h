#pragma once
// Export macro of the configuration library's public class.

#include <QtGlobal>

#if defined(BRISOLET_LIBRARY)
#define BRISOLET_EXPORT Q_DECL_EXPORT
#else
#define BRISOLET_EXPORT Q_DECL_IMPORT
#endif
