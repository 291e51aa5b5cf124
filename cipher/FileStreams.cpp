#include "cipher/FileStreams.h"

#include "platform/FileRead.h"

#include <algorithm>
#include <unistd.h>

namespace {

constexpr std::size_t BufferSize = 65536;

} // namespace

TInputStream::TInputStream(int fd)
    : Fd(fd), Buffer(new uint8_t[BufferSize]), Next(Buffer.get()), End(Buffer.get()) {}

TInputStream::~TInputStream() {
    Close();
}

std::size_t TInputStream::ReadSlow(uint8_t* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const std::size_t available = static_cast<std::size_t>(End - Next);
        if (available == 0) {
            if (AtEnd || ReadFailed || Fd < 0)
                break;
            const ssize_t n = platform::ReadFrom(Fd, Buffer.get(), BufferSize);
            if (n <= 0) {
                (n < 0 ? ReadFailed : AtEnd) = true;
                break;
            }
            Next = Buffer.get();
            End = Next + n;
            Position += n;
            continue;
        }
        const std::size_t take = std::min(available, count - done);
        std::memcpy(buffer + done, Next, take);
        Next += take;
        done += take;
    }
    return done;
}

off_t TInputStream::LengthFromStart() {
    const off_t length = ::lseek(Fd, 0, SEEK_END);
    if (length < 0 || ::lseek(Fd, 0, SEEK_SET) != 0)
        return -1;
    Next = End = Buffer.get();
    Position = 0;
    AtEnd = false;
    return length;
}

void TInputStream::Close() {
    platform::CloseFile(Fd);
    Fd = -1;
}

TOutputStream::TOutputStream()
    : Buffer(new uint8_t[BufferSize]), Next(Buffer.get()), Limit(Buffer.get() + BufferSize) {}

bool TOutputStream::Create(const std::string& name, const struct stat& source) {
    return File.Open(name, &source) == platform::TFileReplacement::orOpened;
}

bool TOutputStream::Flush() {
    if (!File.Write(Buffer.get(), static_cast<std::size_t>(Next - Buffer.get())))
        return false;
    Next = Buffer.get();
    return true;
}

std::size_t TOutputStream::WriteSlow(const uint8_t* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        if (Next == Limit && !Flush())
            break;
        const std::size_t take = std::min(static_cast<std::size_t>(Limit - Next), count - done);
        std::memcpy(Next, buffer + done, take);
        Next += take;
        done += take;
    }
    return done;
}

bool TOutputStream::Commit() {
    if (Flush())
        return File.Commit();
    File.Discard();
    return false;
}

void TOutputStream::Discard() {
    File.Discard();
}
