// The container's two buffered file streams. The input reads a descriptor from the layer's
// OpenForRead through platform::ReadFrom; the output writes through the layer's
// TFileReplacement a new file beside its name and puts it in place only when it is committed, so
// that a failed run never damages a file of that name.
#pragma once

#include "platform/FileReplacement.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

class TInputStream {
public:
    explicit TInputStream(int fd);
    ~TInputStream();
    TInputStream(const TInputStream&) = delete;
    TInputStream& operator=(const TInputStream&) = delete;

    // Reads up to `count` bytes and gives the number read: fewer only at the end of the file or
    // after a failed read.
    std::size_t Read(void* buffer, std::size_t count) {
        if (count <= static_cast<std::size_t>(End - Next)) {
            std::memcpy(buffer, Next, count);
            Next += count;
            return count;
        }
        return ReadSlow(static_cast<uint8_t*>(buffer), count);
    }

    // True once a read has failed.
    bool Failed() const { return ReadFailed; }

    // Seeks to the end, takes the position and seeks back to the start: the file's length, or
    // -1 when a seek fails.
    off_t LengthFromStart();

    // Bytes handed out since the last seek to the start.
    off_t Consumed() const { return Position - (End - Next); }

    void Close();

private:
    std::size_t ReadSlow(uint8_t* buffer, std::size_t count);

    int Fd;
    std::unique_ptr<uint8_t[]> Buffer;
    const uint8_t* Next;
    const uint8_t* End;
    off_t Position = 0; // bytes read from the file into the buffer
    bool ReadFailed = false;
    bool AtEnd = false;
};

class TOutputStream {
public:
    TOutputStream();
    TOutputStream(const TOutputStream&) = delete;
    TOutputStream& operator=(const TOutputStream&) = delete;

    // Creates the new file for `name`, made from the file `source` (a symbolic link is followed
    // to its target where the kernel follows it). False when it cannot be created, when the
    // name holds something other than a writable regular file, or when it leads to the source.
    bool Create(const std::string& name, const struct stat& source);

    // Writes `count` bytes and gives the number written: fewer once a write has failed.
    std::size_t Write(const void* buffer, std::size_t count) {
        if (count <= static_cast<std::size_t>(Limit - Next)) {
            std::memcpy(Next, buffer, count);
            Next += count;
            return count;
        }
        return WriteSlow(static_cast<const uint8_t*>(buffer), count);
    }

    // Writes out the buffer, syncs the file to the disk, closes it and renames it over the name.
    // False when any of these fails; the new file is then removed.
    bool Commit();

    // Closes and removes the new file: the name keeps what it held before.
    void Discard();

private:
    std::size_t WriteSlow(const uint8_t* buffer, std::size_t count);
    bool Flush();

    platform::TFileReplacement File;
    std::unique_ptr<uint8_t[]> Buffer;
    uint8_t* Next;
    uint8_t* Limit;
};
