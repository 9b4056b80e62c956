// libFuzzer entry over the XMODEM-1K sender's state machine: the input is what a receiver (or the
// line, or the user) does. Bytes 0-1 give the image length (0..4095), byte 2 bit 0 skips the start
// request; then each byte is one event: 0xFE a time-out, 0xFD a stop, anything else a reply byte.
// At most 600 events are used: more only repeat what noise already does.
// Checked: every answer ends in a read or the end, packets are whole, nothing follows the end, the
// result is one the sender may give.

#include "xmodemsender.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const int length = ((data[0] << 8) | data[1]) & 0x0FFF;
    QByteArray image(length, '\0');
    for (int i = 0; i < length; ++i)
        image[i] = static_cast<char>(i * 31);
    XmodemSender sender(image.constData(), length, data[2] & 1, 10, 80);
    XmodemSender::Actions actions = sender.start();
    size_t pos = 3;
    for (;;) {
        check(!actions.isEmpty());
        const XmodemSender::Action &last = actions.last();
        check(last.kind == XmodemSender::Action::Read || last.kind == XmodemSender::Action::Finish);
        for (const XmodemSender::Action &a : actions) {
            if (a.kind == XmodemSender::Action::Send)
                check(a.bytes.size() == 1 || a.bytes.size() == 1028 || a.bytes.size() == 1029);
            if (a.kind == XmodemSender::Action::Progress)
                check(a.percent >= 10 && a.percent <= 80);
            if (&a != &last)
                check(a.kind != XmodemSender::Action::Read && a.kind != XmodemSender::Action::Finish);
        }
        if (last.kind == XmodemSender::Action::Finish) {
            const int r = last.result;
            check(r == -1 || r == -2 || r == -4 || r == -5 || r == -6 || (r % 1024 == 0 && r > length && r <= length + 1024));
            check(sender.onByte(0x06).isEmpty() && sender.onTimeout().isEmpty() && sender.onStop().isEmpty());
            return 0;
        }
        if (pos >= size || pos >= 603)
            return 0;
        const uint8_t event = data[pos++];
        if (event == 0xFE)
            actions = sender.onTimeout();
        else if (event == 0xFD)
            actions = sender.onStop();
        else
            actions = sender.onByte(event);
    }
}
