#pragma once
// Which tree groups a receiver family fills, and how the host must feed the module afterwards.

namespace familyplan {

// Connection hint returned by Tamberly::addItemToTree: 0 leave the feed as it is,
// 1 return to an automatic (GUI-thread) connection, 2 switch to a direct connection.
inline int connectionHint(int previousFamily, int newFamily)
{
    const bool decoderFamily = newFamily == 4 || newFamily == 5;
    if (previousFamily == 0 || previousFamily == 4 || previousFamily == 5)
        return decoderFamily ? 0 : 1;
    return decoderFamily ? 2 : 0;
}

inline bool isDecoderFamily(int family) { return family == 4 || family == 5; }

} // namespace familyplan
