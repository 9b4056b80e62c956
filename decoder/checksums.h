#pragma once
// Receiver and RTCM checksums as plain functions with no toolkit dependency, so the cloud kit (which
// links no Qt) and the rest of the program share one implementation. Safe to call from any thread.

#include <cstdint>

// CRC-24Q of RTCM 3 (polynomial 0x1864CFB, MSB first, no reflection, no final inversion).
int crc24q(int initialValue, const unsigned char *bytes, int length);

// The receivers' CRC-32: reflected polynomial 0xEDB88320, initial value 0, no final inversion.
// (Not zlib's CRC-32, which starts from all ones and inverts at the end.)
uint32_t receiverCrc32(const char *bytes, int length);

// The standard CRC-32 (initial value all ones, final inversion), as used by firmware image checks.
uint32_t standardCrc32(const char *bytes, int length, uint32_t previous = 0);

// CRC-16/XMODEM (polynomial 0x1021, initial value 0, MSB first, no final inversion): the XMODEM
// transfer's block check and the firmware images' block-header check.
uint16_t crc16Xmodem(const char *bytes, int length);

// XOR of the bytes between '$' and '*' of an NMEA sentence.
uint8_t nmeaChecksum(const char *bytes, int length);
