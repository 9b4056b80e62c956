/*
 * Keeps callbacks in a hash table with chaining, built inside storage the caller hands over, and
 * lets a thread sleep until a callback of its own has run. An id picks a bucket, and registrations
 * that collide go to overflow entries linked behind it. A caller registers, waits and then
 * unregisters, while another thread dispatches the reply. The registry's mutex guards the chains
 * in all four of these calls, but the sleep itself happens outside it.
 */
#include "jx_callbackmgr.h"

#include <cstring>

namespace {

bool usable(const St_callbackmgr_t *registry)
{
    return registry && registry->entries && registry->buckets > 0;
}

// C++ % keeps the sign, so the second step brings negative ids into range: with 6 buckets, id -3
// gives -3, then 3, then slot 3.
St_callback_entry_t *bucketOf(St_callbackmgr_t *registry, int32_t id)
{
    const int64_t index = (int64_t(id) % registry->buckets + registry->buckets) % registry->buckets;
    return &registry->entries[index];
}

bool matches(const St_callback_entry_t *entry, void *user, int32_t id, jx_callback_fn callback)
{
    return entry->callback && entry->id == id && entry->callback == callback && entry->user == user;
}

// Call with the mutex held. previous is written only on a match and is null when the match is the
// chain head.
St_callback_entry_t *findEntry(St_callbackmgr_t *registry, void *user, int32_t id, jx_callback_fn callback,
                               St_callback_entry_t **previous)
{
    St_callback_entry_t *before = nullptr;
    for (St_callback_entry_t *entry = bucketOf(registry, id); entry; before = entry, entry = entry->next) {
        if (matches(entry, user, id, callback)) {
            if (previous)
                *previous = before;
            return entry;
        }
    }
    return nullptr;
}

// Leaves next alone: a reused head must keep its chain, and an overflow entry gets its link from
// the caller.
void fill(St_callback_entry_t *entry, void *user, int32_t id, jx_callback_fn callback)
{
    entry->id = id;
    entry->user = user;
    entry->callback = callback;
    jx_event_create(&entry->event);
}

} // namespace

// With 12 entries, 6 become buckets and 6 overflow; an odd last entry stays unused. The old mutex
// is closed first, so the registry must not hold uninitialised memory on the first call.
int jx_callbackmgr_create(St_callbackmgr_t *registry, St_callback_entry_t *storage, int32_t entries)
{
    if (!registry || !storage || entries < 2)
        return 2;
    jx_mutex_close(&registry->mutex);
    memset(static_cast<void *>(storage), 0, sizeof(St_callback_entry_t) * size_t(entries));
    registry->entries = storage;
    registry->buckets = entries / 2;
    registry->used = 0;
    return jx_mutex_create(&registry->mutex) == 0 ? 0 : -1;
}

bool jx_callbackmgr_exists(const St_callbackmgr_t *registry)
{
    return registry && registry->entries && registry->buckets > 1;
}

int jx_callbackmgr_register(St_callbackmgr_t *registry, void *user, int32_t id, jx_callback_fn callback)
{
    if (!usable(registry) || !callback)
        return 2;
    jx_mutex_lock(registry->mutex);
    int result = 2;
    if (St_callback_entry_t *existing = findEntry(registry, user, id, callback, nullptr)) {
        // Resetting the event discards a signal left by an earlier reply, so the next wait needs a
        // new dispatch.
        jx_event_create(&existing->event);
        result = -1;
    } else if (registry->used < registry->buckets) {
        St_callback_entry_t *head = bucketOf(registry, id);
        if (!head->callback) {
            // A free head keeps its link: the chain behind it stays where it is.
            fill(head, user, id, callback);
            result = 0;
        } else {
            St_callback_entry_t *last = head;
            while (last->next)
                last = last->next;
            // Fewer than buckets entries are in use and the overflow half has that many slots, so
            // a free one exists here.
            St_callback_entry_t *overflow = registry->entries + registry->buckets;
            St_callback_entry_t *const end = registry->entries + 2 * registry->buckets;
            while (overflow < end && overflow->callback)
                ++overflow;
            if (overflow < end) {
                overflow->next = nullptr;
                fill(overflow, user, id, callback);
                last->next = overflow;
                result = 0;
            }
        }
        if (result == 0)
            ++registry->used;
    }
    jx_mutex_unlock(registry->mutex);
    return result;
}

int jx_callbackmgr_unregister(St_callbackmgr_t *registry, void *user, int32_t id, jx_callback_fn callback)
{
    if (!usable(registry) || !callback)
        return 2;
    jx_mutex_lock(registry->mutex);
    int result = 0;
    St_callback_entry_t *head = bucketOf(registry, id);
    // An empty chain counts as already removed and gives 0; a chain that holds only other
    // registrations gives -1.
    if (registry->used > 0 && (head->callback || head->next)) {
        St_callback_entry_t *previous = nullptr;
        St_callback_entry_t *entry = findEntry(registry, user, id, callback, &previous);
        if (!entry) {
            result = -1;
        } else {
            // Unlink, never move: a waiter may sleep on any entry's event.
            entry->callback = nullptr;
            entry->user = nullptr;
            entry->id = 0;
            if (entry != head) {
                previous->next = entry->next;
                entry->next = nullptr;
            }
            --registry->used;
        }
    }
    jx_mutex_unlock(registry->mutex);
    return result;
}

int jx_callbackmgr_dispatch(St_callbackmgr_t *registry, int32_t id, const void *data, int32_t length)
{
    if (!usable(registry))
        return 2;
    jx_mutex_lock(registry->mutex);
    // Ids can share a chain (1 and 7 with 6 buckets), hence the id test. Signalling after the
    // callback lets the woken waiter find what the callback stored.
    for (St_callback_entry_t *entry = bucketOf(registry, id); entry; entry = entry->next) {
        if (entry->callback && entry->id == id) {
            entry->callback(entry->user, id, data, length);
            jx_event_signal(&entry->event);
        }
    }
    jx_mutex_unlock(registry->mutex);
    return 0;
}

int jx_callbackmgr_wait_for(St_callbackmgr_t *registry, void *user, int32_t id, jx_callback_fn callback, int32_t ms)
{
    if (!usable(registry) || !callback)
        return 2;
    jx_mutex_lock(registry->mutex);
    St_callback_entry_t *entry = findEntry(registry, user, id, callback, nullptr);
    // Released before sleeping, because dispatch needs this mutex to reach the signal. The entry
    // pointer stays valid since entries do not move, but the registration must last until the wait
    // ends.
    jx_mutex_unlock(registry->mutex);
    if (!entry)
        return -1;
    return jx_event_timedwait(&entry->event, ms);
}
