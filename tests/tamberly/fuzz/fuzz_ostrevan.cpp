// libFuzzer target over the decoding library's stand-in (its five calls on any bytes, cut into any
// chunks) and the decoder-driven page's text forms (on the texts it hands out and on raw input).
// Input: byte 0 sets the chunk size, byte 1 the output ID; the rest is the stream.

#include "ostrevan.h"
#include "ostrevan_testing.h"
#include "pages/decodedforms.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

const NV_GNSS_MSGID_T kOutputIds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 35, 36, 41, 42, 43, 44, 45, 79, 80, 81, 82, 30};

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// Every form under every tree name that selects the ID, on a table laid out as the page lays it.
void showEverywhere(NV_GNSS_MSGID_T id, const QString &text)
{
    const QStringList names = decodedforms::nmeaNames() + decodedforms::fullNames();
    for (const QString &name : names) {
        if (decodedforms::messageId(name, false) != id)
            continue;
        const decodedforms::TableLayout layout = decodedforms::layoutFor(name);
        for (const char *system : {"GPS", "BDS", "GLO"}) {
            decodedforms::FormContext context;
            context.currentName = name;
            context.system = QLatin1String(system);
            context.rowCount = layout.headerFile ? 3 : 10;
            context.columnCount = layout.columns;
            const decodedforms::TableUpdate update = decodedforms::showText(id, text, context);
            const int rows = update.rowCount >= 0 ? update.rowCount : context.rowCount;
            if (decodedforms::formOf(id) == decodedforms::Form::Tgd
                || decodedforms::formOf(id) == decodedforms::Form::SignalInfo)
                check(rows <= decodedforms::kMaxTextRows);
            for (const decodedforms::CellWrite &cell : update.cells)
                check(cell.row >= 0 && cell.row < rows && cell.column >= 0 && cell.column < context.columnCount);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int chunk = 1 + data[0] * 16;
    const NV_GNSS_MSGID_T outId = kOutputIds[data[1] % (sizeof kOutputIds / sizeof kOutputIds[0])];
    const char *stream = reinterpret_cast<const char *>(data + 2);
    const int length = int(size - 2);

    ostrevanReset();
    GNSSSetOutMsgID(outId);
    NV_GNSS_MSGID_T ids[OSTREVAN_MAX_IDS + 8];
    char text[OSTREVAN_TEXT_SIZE + 16];
    GNSS_MSG_DATA_T record;
    std::memset(&record, 0, sizeof record);

    for (int pos = 0; pos < length; pos += chunk) {
        const int n = length - pos < chunk ? length - pos : chunk;
        const int count = GNSSPutData(stream + pos, n);
        check(count >= 0 && count <= 64);

        std::memset(ids, 0xAB, sizeof ids);
        const int seen = GNSSGetMsgs(ids);
        check(seen >= 0 && seen <= OSTREVAN_MAX_IDS);
        for (std::size_t i = OSTREVAN_MAX_IDS; i < sizeof ids / sizeof ids[0]; ++i)
            check(ids[i] == 0xABABABABu);

        for (int i = 0; i < count; ++i) {
            if (GNSSGetMsg(&record, outId) != 0)
                continue;
            std::memset(text, 0x5C, sizeof text);
            const int written = structDataToStr(&record, text, 0);
            check(written >= 0 && written < OSTREVAN_TEXT_SIZE && text[written] == '\0');
            for (std::size_t g = OSTREVAN_TEXT_SIZE; g < sizeof text; ++g)
                check(text[g] == 0x5C);
            showEverywhere(outId, QString::fromUtf8(text, written));
        }
    }
    ::operator delete(record.data);

    // The forms on raw input too: texts a replacing library might hand out.
    const QString raw = QString::fromUtf8(stream, length < OSTREVAN_TEXT_SIZE ? length : OSTREVAN_TEXT_SIZE - 1);
    showEverywhere(outId, raw);
    return 0;
}
