// The library's five calls over one process-wide decoder, the list of IDs seen and the queue of
// messages of the output ID.

#include "ostrevan.h"
#include "ostrevan_testing.h"
#include "streamdecoder.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

namespace {

// Messages of the output ID waiting to be fetched; the oldest go when it is full. A fixed ring,
// so that fetching allocates nothing but the payload it hands out.
class MessageRing
{
public:
    static constexpr int kCapacity = 32;

    void push(const ostrevan::Message &message)
    {
        if (m_count == kCapacity) {
            m_first = (m_first + 1) % kCapacity;
            --m_count;
        }
        Slot &slot = m_slots[(m_first + m_count) % kCapacity];
        slot.id = message.id;
        slot.length = std::min<std::size_t>(message.text.size(), OSTREVAN_TEXT_SIZE - 1);
        std::memcpy(slot.text, message.text.data(), slot.length);
        ++m_count;
    }
    bool empty() const { return m_count == 0; }
    int size() const { return m_count; }
    uint32_t frontId() const { return m_slots[m_first].id; }
    // Copies the oldest text into a new payload (NUL-terminated) and drops it from the ring.
    char *takeFront(std::size_t *length)
    {
        const Slot &slot = m_slots[m_first];
        char *payload = static_cast<char *>(::operator new(slot.length + 1));
        std::memcpy(payload, slot.text, slot.length);
        payload[slot.length] = '\0';
        *length = slot.length;
        m_first = (m_first + 1) % kCapacity;
        --m_count;
        return payload;
    }
    void clear()
    {
        m_first = 0;
        m_count = 0;
    }

private:
    struct Slot
    {
        uint32_t id = 0;
        std::size_t length = 0;
        char text[OSTREVAN_TEXT_SIZE];
    };
    Slot m_slots[kCapacity];
    int m_first = 0;
    int m_count = 0;
};

struct Library
{
    std::mutex mutex;
    ostrevan::StreamDecoder decoder;
    NV_GNSS_MSGID_T seen[OSTREVAN_MAX_IDS] = {};
    int seenCount = 0;
    MessageRing queue;
    NV_GNSS_MSGID_T outId = 0;
    std::vector<ostrevan::Message> decoded; // reused between calls
};

Library &library()
{
    static Library *instance = new Library; // lives as long as the process, used from any thread
    return *instance;
}

void noteSeen(Library &lib, NV_GNSS_MSGID_T id)
{
    if (std::find(lib.seen, lib.seen + lib.seenCount, id) != lib.seen + lib.seenCount)
        return;
    if (lib.seenCount < OSTREVAN_MAX_IDS)
        lib.seen[lib.seenCount++] = id;
}

} // namespace

extern "C" {

int GNSSPutData(const char *data, int length)
{
    Library &lib = library();
    std::lock_guard<std::mutex> lock(lib.mutex);
    if (data && length > 0) {
        lib.decoded.clear();
        lib.decoder.feed(data, std::size_t(length), lib.decoded);
        for (const ostrevan::Message &message : lib.decoded) {
            noteSeen(lib, message.id);
            if (lib.outId != 0 && message.id == lib.outId)
                lib.queue.push(message);
        }
        lib.decoded.clear();
    }
    return lib.queue.size();
}

int GNSSGetMsgs(NV_GNSS_MSGID_T *ids)
{
    if (!ids)
        return 0;
    Library &lib = library();
    std::lock_guard<std::mutex> lock(lib.mutex);
    const int count = lib.seenCount;
    std::copy(lib.seen, lib.seen + count, ids);
    lib.seenCount = 0;
    return count;
}

int GNSSGetMsg(GNSS_MSG_DATA_T *record, NV_GNSS_MSGID_T id)
{
    if (!record || id == 0)
        return 1;
    Library &lib = library();
    std::lock_guard<std::mutex> lock(lib.mutex);
    if (lib.queue.empty() || lib.queue.frontId() != id)
        return 1;
    std::size_t length = 0;
    char *payload = lib.queue.takeFront(&length);
    ::operator delete(record->data); // the record is reused: its previous message goes
    record->data = payload;
    record->msgId = id;
    record->reserved = uint32_t(length);
    return 0;
}

int structDataToStr(GNSS_MSG_DATA_T *record, char *text, int mode)
{
    (void)mode;
    if (!text)
        return -1;
    text[0] = '\0';
    if (!record || !record->data)
        return -1;
    std::size_t length = std::min<std::size_t>(record->reserved, OSTREVAN_TEXT_SIZE - 1);
    std::memcpy(text, record->data, length);
    text[length] = '\0';
    return int(length);
}

int GNSSSetOutMsgID(NV_GNSS_MSGID_T id)
{
    Library &lib = library();
    std::lock_guard<std::mutex> lock(lib.mutex);
    lib.outId = id;
    lib.queue.clear();
    return 0;
}

void ostrevanReset()
{
    Library &lib = library();
    std::lock_guard<std::mutex> lock(lib.mutex);
    lib.decoder.clear();
    lib.seenCount = 0;
    lib.queue.clear();
    lib.outId = 0;
}

} // extern "C"
