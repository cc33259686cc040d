// The record manager: BTRCALL with the operations, key flags, key types and
// statuses the system uses. Each data file is one SQLite database; records
// are kept as the exact bytes of their layout.
#pragma once
#include "platform/rm/btrcodes.h"

#include <cstdint>

// operation, 256-byte position block, data buffer, data length (in: buffer
// capacity or record length; out: length returned), key buffer (for open and
// create the DOS path of the file), key length (the key buffer's size, 255
// at most: a key longer than that gives 21), key number.
//
// Begin transaction (19) starts one transaction over the one file this
// process writes next, until end transaction (20) commits it or abort (21)
// undoes it: it is atomic over that file only, so a write to another file
// while it holds one is refused with 41. Inside it writes are fast, and not
// durable before the end. The position block is not needed for them. A
// second begin gives 37, an end or abort without a begin 39. Closing a file
// inside a transaction commits what was written to that file.
//
// Close (1) commits the file's part of a transaction and brings its log
// into the file; when that fails it answers the status (18 for a full
// disk), the file is closed all the same and its log kept for the next open.
std::int16_t BTRCALL(std::uint16_t operation, void* posBlock, void* dataBuf,
                     std::uint16_t* dataLen, void* keyBuf, std::uint8_t keyLen,
                     std::int8_t keyNumber);

// Copies the data file from to the data file to (DOS paths) through
// SQLite's backup, so that the copy holds what from's log holds too. to is
// replaced only by a whole copy, its old log goes with it, and a file that
// is open (here or elsewhere) is not replaced (85). 0, 18 for a full disk,
// 12 when from is missing, or another status.
std::int16_t rmCopyDataFile(const char* from, const char* to);

// Tests only: limits every data file, open now or opened later, to n
// database pages, so that a full disk can be simulated (0 lifts the limit).
void rmSetMaxPageCountForTests(unsigned n);

// Tests only: after n more inserts, updates and deletes the next `count`
// writes (every write when count is negative) answer 18, as on a full disk.
// A negative n lifts it.
void rmFailWritesAfterForTests(long n, long count = -1);

// Tests only: the transactions ended with a commit so far in this process.
long rmCommitsForTests();
