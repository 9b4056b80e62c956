/*
 * Exports marked classes while the library is built and imports them elsewhere.
 */
#pragma once
#include <QtGlobal>

#if defined(TAMBERLY_LIBRARY)
#define TAMBERLY_EXPORT Q_DECL_EXPORT
#else
#define TAMBERLY_EXPORT Q_DECL_IMPORT
#endif
