#pragma once
// Id-keyed callback registry through which kit threads hand replies to waiting callers. The owner
// provides the entry storage: the first half are the buckets (chain heads), the second half the
// overflow entries of the chains. Capacity: as many registrations as there are buckets.
//
// Entries never move once placed: a waiter may sleep on an entry's event while others come and
// go. Removing a chain head leaves the head slot free but still linked to the rest of its chain.
// Callbacks run on the dispatching thread under the registry's mutex and must not register,
// unregister or dispatch on the same registry.

#include "jx_os.h"

#include <atomic>
#include <cstdint>

typedef void (*jx_callback_fn)(void *user, int32_t id, const void *data, int32_t length);

struct St_callback_entry_t
{
    int32_t id;
    void *user;
    jx_callback_fn callback; // null: the entry is free
    St_callback_entry_t *next;
    St_event_t event;
};

struct St_callbackmgr_t
{
    St_mutex_t mutex;
    St_callback_entry_t *entries;
    int32_t buckets;
    std::atomic<int32_t> used;
};

// 0; 2 for a null argument or fewer than 2 entries; -1 when the mutex cannot be made.
// Zeroes the storage: creating again wipes every registration.
int jx_callbackmgr_create(St_callbackmgr_t *registry, St_callback_entry_t *storage, int32_t entries);
bool jx_callbackmgr_exists(const St_callbackmgr_t *registry);
// 0 registered; -1 the same id, callback and user are registered already (their event is reset);
// 2 for a null registry or callback, no storage, or a full registry.
int jx_callbackmgr_register(St_callbackmgr_t *registry, void *user, int32_t id, jx_callback_fn callback);
// 0 removed (or nothing registered at all); -1 not found; 2 for null arguments or no storage.
int jx_callbackmgr_unregister(St_callbackmgr_t *registry, void *user, int32_t id, jx_callback_fn callback);
// Calls every callback registered under the id, then signals its entry's event.
// 0; 2 for a null or empty registry.
int jx_callbackmgr_dispatch(St_callbackmgr_t *registry, int32_t id, const void *data, int32_t length);
// Waits on that entry's event: 0 signalled in time; -1 time-out or no such entry; 2 for null arguments.
int jx_callbackmgr_wait_for(St_callbackmgr_t *registry, void *user, int32_t id, jx_callback_fn callback, int32_t ms);
